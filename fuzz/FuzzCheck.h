#pragma once

// What the fuzz targets share: a broken invariant aborts, so that libFuzzer keeps the input
// and the replay test fails on it.

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

// detail, a callable that says more, is called only when the invariant is broken: the
// checks run for every input, and describing one costs far more than checking it.
template <typename Detail> void Require(bool holds, const char* what, Detail&& detail)
{
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    const QString said = detail();
    if (!said.isEmpty())
        std::fprintf(stderr, "  %s\n", said.toUtf8().constData());
    std::abort();
}

inline void Require(bool holds, const char* what)
{
    Require(holds, what, [] { return QString(); });
}

// A number that every byte of the input moves, so that mutations reach every choice made
// with it.
inline unsigned ChoiceOf(const QByteArray& bytes, unsigned salt)
{
    unsigned sum = salt;
    for (const char c : bytes)
        sum = sum * 31 + static_cast<unsigned char>(c);
    return sum;
}

// A byte string as a C-like literal, short enough to read in a report.
inline QString Shown(const QByteArray& bytes)
{
    QString text = QStringLiteral("\"");
    for (qsizetype i = 0; i < bytes.size() && i < 200; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes.at(i));
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
            text += QLatin1Char(char(c));
        else
            text += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    if (bytes.size() > 200)
        text += QStringLiteral("...(%1 bytes)").arg(bytes.size());
    return text + QLatin1Char('"');
}
