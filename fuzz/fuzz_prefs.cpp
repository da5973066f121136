// Fuzz target for the preferences file's format, in memory: the input is a file's bytes
// (some inputs grown to about the format's size bound, taken small here). Every key it holds, and
// the program's own, must read as the first line with that key says, and one write must change that
// one line, or add one, and leave every other line (and a leading byte-order mark) as it
// was; a file too large to read, and a write the file cannot hold, must store nothing.
// The files themselves (finding, reading, replacing them) have tests of their own.

#include "core/PrefUtils.h"
#include "core/TextFiles.h"
#include "fuzz/FuzzCheck.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

constexpr qsizetype LineEndSize = sizeof NativeLineEnd - 1;
// The format's size bound, small here so that inputs meet it often and cheaply; the
// program's own bound has tests of its own.
constexpr qint64 Bound = 1024;
const QByteArray Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// A file as the format defines it: an optional byte-order mark, then lines split at LF, a
// CR before the LF being part of the line end, a line end after the last line being no
// further line. No value when the file is larger than the format takes. The lines are
// views of the bytes they were read from.
struct Model {
    bool mark = false;
    QList<QByteArrayView> lines;
};

std::optional<Model> modelOf(const QByteArray& bytes)
{
    if (bytes.size() > Bound)
        return std::nullopt;
    Model model;
    model.mark = bytes.startsWith(Mark);
    qsizetype start = model.mark ? Mark.size() : 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        model.lines << line;
        start = next;
    }
    return model;
}

QByteArrayView keyOf(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? line : line.first(equals);
}

// The value a line holds: empty for a line without "=", and for a value that is not UTF-8.
QString valueOf(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString value = decoder(line.sliced(equals + 1));
    return decoder.hasError() ? QString() : value;
}

// The bytes a file of these lines takes: a line whose text ends in CR needs a full CR LF
// after it to keep that CR.
qint64 writtenSize(const Model& model)
{
    qint64 size = model.mark ? Mark.size() : 0;
    for (const QByteArrayView line : model.lines)
        size += line.size() + (line.endsWith('\r') ? 2 : LineEndSize);
    return size;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    // One input in sixteen is followed by a long line that brings the file to within a few
    // bytes of the format's bound, on either side of it, so that writes meet the bound.
    QByteArray file = input;
    const bool padded = ChoiceOf(input, 3) % 16 == 0;
    if (padded) {
        if (!file.isEmpty() && !file.endsWith('\n'))
            file += '\n';
        const qsizetype target = Bound - 32 + ChoiceOf(input, 4) % 64;
        const QByteArray start = "Pad=";
        const qsizetype fill = target - file.size() - start.size() - 1;
        if (fill > 0)
            file += start + QByteArray(fill, 'p') + '\n';
    }

    const std::optional<Model> model = modelOf(file);
    const std::optional<PrefsFormat::Content> content = PrefsFormat::Parse(file, Bound);
    Require(content.has_value() == model.has_value(), "a file is read when it is within the bound");
    if (!content)
        return 0;
    Require(std::equal(content->lines.begin(), content->lines.end(), model->lines.begin(),
                       model->lines.end()) &&
                content->byteOrderMark.isEmpty() != model->mark,
            "a file reads as its lines, the byte-order mark apart");

    // The keys to read: the program's own, one that is nowhere, and the file's (the first
    // and last ones when there are many).
    QStringList keys = {
        PrefKey::X,           PrefKey::Y,        PrefKey::LoadLast,          PrefKey::FileName,
        PrefKey::Measurement, PrefKey::TabIndex, QStringLiteral("NoSuchKey")};
    // Each key of the file in order, with its first line.
    QList<QByteArrayView> fileKeys;
    QHash<QByteArrayView, QByteArrayView> firstLines;
    for (const QByteArrayView line : model->lines) {
        const QByteArrayView key = keyOf(line);
        if (!firstLines.contains(key)) {
            firstLines.insert(key, line);
            fileKeys << key;
        }
    }
    for (qsizetype i = 0; i < fileKeys.size(); ++i) {
        if (i < 48 || i >= fileKeys.size() - 16)
            keys << QString::fromUtf8(fileKeys.at(i));
    }
    for (const QString& key : keys) {
        const auto first = firstLines.constFind(key.toUtf8());
        const QString expected = first == firstLines.cend() ? QString() : valueOf(*first);
        const QString got = PrefsFormat::ValueOf(*content, key);
        Require(got == expected, "a key reads as its first line says", [&] {
            return QStringLiteral("key %1: got %2, expected %3")
                .arg(Shown(key.toUtf8()), Shown(got.toUtf8()), Shown(expected.toUtf8()));
        });
    }

    // One write, of a key and a value that the input picks.
    const QString key = keys.at(ChoiceOf(input, 1) % keys.size());
    const auto valueAt = [&](unsigned choice) -> QString {
        switch (choice % 9) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("True");
        case 2:
            return QStringLiteral("-1");
        case 3:
            return QStringLiteral("/home/me/a=b/trip=1.voyacal");
        case 4:
            return QStringLiteral("Z\u00fcrich \u20ac");
        case 5:
            return QStringLiteral("ends in CR\r");
        case 6:
            return QStringLiteral("two\nlines");
        case 7:
            return model->lines.isEmpty() ? QString() : QString::fromUtf8(model->lines.first());
        default:
            return QString::fromUtf8(input);
        }
    };
    const QString value = valueAt(ChoiceOf(input, 2));
    const std::optional<QByteArray> after = PrefsFormat::WithValue(*content, key, value, Bound);
    const auto detail = [&] {
        return QStringLiteral("set %1 to %2").arg(Shown(key.toUtf8()), Shown(value.toUtf8()));
    };

    Model expected = *model;
    const QByteArray wanted = key.toUtf8();
    const QByteArray line = wanted + '=' + value.toUtf8();
    qsizetype i = 0;
    while (i < expected.lines.size() && keyOf(expected.lines.at(i)) != wanted)
        ++i;
    if (i < expected.lines.size())
        expected.lines[i] = line;
    else
        expected.lines << line;

    // A value with a line end would make lines of its own; a file past the bound would not
    // be read again. Neither is written.
    if (value.contains(QLatin1Char('\n')) || writtenSize(expected) > Bound) {
        Require(!after.has_value(), "a write the file cannot hold stores nothing", detail);
        return 0;
    }
    Require(after.has_value(), "a write the file can hold is stored", detail);
    const std::optional<Model> afterModel = modelOf(*after);
    Require(afterModel.has_value(), "a rewritten file can still be read", detail);
    Require(afterModel->lines == expected.lines && afterModel->mark == expected.mark,
            "a write changes one line, or adds one, and no other",
            [&] { return detail() + QStringLiteral(", file became %1").arg(Shown(*after)); });
    const std::optional<PrefsFormat::Content> reread = PrefsFormat::Parse(*after, Bound);
    Require(reread && PrefsFormat::ValueOf(*reread, key) == value, "the value written reads back",
            detail);
    return 0;
}
