// Fuzz target for the preferences file: the input is the file as it lies on disk (some
// inputs grown to about the reader's bound). Every key it holds, and the program's own,
// must read as the first line with that key says, and one write must change that one line,
// or add one, and leave every other line as it was; a file the reader refuses, and a write
// the file cannot hold, must leave the file exactly as it is.

#include "AppUtils.h"
#include "FuzzCheck.h"
#include "PrefUtils.h"
#include "TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

std::unique_ptr<QTemporaryDir> home;
QString prefsPath;

constexpr qsizetype LineEndSize = sizeof NativeLineEnd - 1;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly), "the preferences file can be read back");
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input can be written");
    Require(file.write(bytes) == bytes.size(), "the input is written whole");
}

// The lines of the file as the format defines them: split at LF, a CR before the LF is part
// of the line end, a line end after the last line is no further line. No value when the
// file is larger than the reader takes.
std::optional<QList<QByteArray>> linesOf(const QByteArray& bytes)
{
    if (bytes.size() > MaxPrefsBytes)
        return std::nullopt;
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << line;
        start = next;
    }
    return lines;
}

QByteArray keyOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? line : line.left(equals);
}

// The value the first line with key holds; a line without "=" holds an empty one.
QString expectedValue(const QList<QByteArray>& lines, const QByteArray& key)
{
    for (const QByteArray& line : lines) {
        if (keyOf(line) == key) {
            const qsizetype equals = line.indexOf('=');
            return equals < 0 ? QString() : QString::fromUtf8(line.mid(equals + 1));
        }
    }
    return {};
}

// The bytes a file of these lines takes: a line whose text ends in CR needs a full CR LF
// after it to keep that CR.
qint64 writtenSize(const QList<QByteArray>& lines)
{
    qint64 size = 0;
    for (const QByteArray& line : lines)
        size += line.size() + (line.endsWith('\r') ? 2 : LineEndSize);
    return size;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    // A home of its own, so that nothing outside it is read or written; test mode keeps
    // the data folder apart where the system does not take it from HOME.
    home = std::make_unique<QTemporaryDir>();
    Require(home->isValid(), "a temporary home can be made");
    qputenv("HOME", QFile::encodeName(home->path()));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    QStandardPaths::setTestModeEnabled(true);
    // The preferences are named after the running executable. The application object
    // lives as long as the process: Qt cannot take it down after its own globals.
    static int appArgc = 1;
    new QCoreApplication(appArgc, *argv);
    const std::optional<QString> folder = AppDataFolder();
    Require(folder.has_value(), "the application-data folder can be made");
    prefsPath = *folder + QLatin1Char('/') +
                PrefsFileNameOf(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    // One input in sixteen is followed by a long line that brings the file to within a few
    // bytes of the reader's bound, on either side of it, so that writes meet the bound.
    QByteArray file = input;
    const bool padded = ChoiceOf(input, 3) % 16 == 0;
    if (padded) {
        if (!file.isEmpty() && !file.endsWith('\n'))
            file += '\n';
        const qsizetype target = MaxPrefsBytes - 32 + ChoiceOf(input, 4) % 64;
        const QByteArray start = "Pad=";
        const qsizetype fill = target - file.size() - start.size() - 1;
        if (fill > 0)
            file += start + QByteArray(fill, 'p') + '\n';
    }

    writeFile(prefsPath, file);
    Require(PrefsFilePath() == QDir::toNativeSeparators(prefsPath),
            "an existing file is found, whatever it holds");

    const std::optional<QList<QByteArray>> lines = linesOf(file);

    // The keys to read: the program's own, one that is nowhere, and the file's (the first
    // and last ones when there are many, since every read goes through the whole file).
    const QStringList ownKeys = {
        PrefKey::X,           PrefKey::Y,        PrefKey::LoadLast,          PrefKey::FileName,
        PrefKey::Measurement, PrefKey::TabIndex, QStringLiteral("NoSuchKey")};
    QList<QByteArray> fileKeys;
    if (lines) {
        QSet<QByteArray> seen;
        for (const QByteArray& line : *lines) {
            const QByteArray key = keyOf(line);
            if (!seen.contains(key)) {
                seen.insert(key);
                fileKeys << key;
            }
        }
    }
    const qsizetype firstKeys = padded ? 2 : 48;
    const qsizetype lastKeys = padded ? 1 : 16;
    // Fewer reads of a file as long as the bound: each goes through a MiB.
    QStringList keys = padded ? ownKeys.mid(3, 2) : ownKeys;
    for (qsizetype i = 0; i < fileKeys.size(); ++i) {
        if (i < firstKeys || i >= fileKeys.size() - lastKeys)
            keys << QString::fromUtf8(fileKeys.at(i));
    }

    for (const QString& key : keys) {
        const QString expected = lines ? expectedValue(*lines, key.toUtf8()) : QString();
        const QString got = GetPref(key);
        Require(got == expected, "a key reads as its first line says",
                QStringLiteral("key %1: got %2, expected %3")
                    .arg(Shown(key.toUtf8()), Shown(got.toUtf8()), Shown(expected.toUtf8())));
    }

    // One write, of a key and a value that the input picks.
    const QString key = keys.at(ChoiceOf(input, 1) % keys.size());
    const QStringList values = {
        QString(),
        QStringLiteral("True"),
        QStringLiteral("-1"),
        QStringLiteral("/home/me/a=b/trip=1.voyacal"),
        QStringLiteral("Z\u00fcrich \u20ac"),
        QStringLiteral("ends in CR\r"),
        QStringLiteral("two\nlines"),
        lines && !lines->isEmpty() ? QString::fromUtf8(lines->first()) : QString(),
        QString::fromUtf8(input),
    };
    const QString value = values.at(ChoiceOf(input, 2) % values.size());
    SetPref(key, value);

    const QByteArray after = readFile(prefsPath);
    const QString detail =
        QStringLiteral("set %1 to %2").arg(Shown(key.toUtf8()), Shown(value.toUtf8()));
    if (!lines) {
        Require(after == file, "a file too large to read is left as it is", detail);
        return 0;
    }

    QList<QByteArray> expected = *lines;
    const QByteArray wanted = key.toUtf8();
    const QByteArray line = wanted + '=' + value.toUtf8();
    qsizetype i = 0;
    while (i < expected.size() && keyOf(expected.at(i)) != wanted)
        ++i;
    if (i < expected.size())
        expected[i] = line;
    else
        expected << line;

    // A value with a line end would make lines of its own; a file past the bound would not
    // be read again. Either is not written.
    if (value.contains(QLatin1Char('\n')) || writtenSize(expected) > MaxPrefsBytes) {
        Require(after == file, "a write the file cannot hold leaves it as it is", detail);
        return 0;
    }
    const std::optional<QList<QByteArray>> afterLines = linesOf(after);
    Require(afterLines.has_value(), "a rewritten file can still be read", detail);
    Require(*afterLines == expected, "a write changes one line, or adds one, and no other",
            detail + QStringLiteral(", file became %1").arg(Shown(after)));
    Require(GetPref(key) == value, "the value written reads back", detail);
    return 0;
}
