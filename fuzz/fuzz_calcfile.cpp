// Fuzz target for the calculation file's format, in memory. Read as a file, the input must
// give exactly the first 11 TAB-separated texts of its first line (which ends at the first
// CR or LF) and nothing of what follows; a first line too long for the reader, an endless
// one included, a line with a text longer than an input field holds, and a line whose
// reading fails before it ends, must be refused rather than read on or cut. Split into the
// main window's 11 inputs (at the byte 0x1F, with what the input fields keep out removed),
// it must be written and read back as the same 11 texts. The files themselves (opening,
// replacing them) have tests of their own.

#include "core/CalcFile.h"
#include "fuzz/FuzzCheck.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

QString shownFields(const QStringList& fields)
{
    QStringList shown;
    for (const QString& field : fields)
        shown << Shown(field.toUtf8());
    return QLatin1Char('[') + shown.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Hands its bytes out in pieces of sizes that a number picks, so that the reader meets the
// ends of its reads at every place in a line: before, inside and after a line end. After
// the last byte it ends, or fails as a disk that cannot be read does.
class Pieces : public QIODevice {
public:
    Pieces(const QByteArray& bytes, unsigned choice, bool fails)
        : bytes_(bytes)
        , choice_(choice)
        , fails_(fails)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        if (at_ == bytes_.size())
            return fails_ ? -1 : 0;
        choice_ = choice_ * 1103515245u + 12345u;
        const qint64 piece =
            std::min<qint64>({size, 1 + (choice_ >> 16) % 23, bytes_.size() - at_});
        std::memcpy(data, bytes_.constData() + at_, size_t(piece));
        at_ += piece;
        return piece;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qsizetype at_ = 0;
    unsigned choice_;
    bool fails_;
};

std::optional<QStringList> readFrom(const QByteArray& bytes, unsigned choice = 0,
                                    bool fails = false)
{
    if (choice == 0) {
        QBuffer buffer;
        buffer.setData(bytes);
        Require(buffer.open(QIODevice::ReadOnly), "a buffer opens");
        return CalcFile::ReadFields(buffer);
    }
    Pieces pieces(bytes, choice, fails);
    return CalcFile::ReadFields(pieces);
}

void checkRead(const QByteArray& input, unsigned choice, bool fails = false)
{
    const std::optional<QStringList> fields = readFrom(input, choice, fails);

    // The first line ends at the first CR or LF: CR LF, LF and an older Mac's CR alike.
    qsizetype end = input.indexOf('\n');
    const qsizetype cr = input.indexOf('\r');
    if (cr >= 0 && (end < 0 || cr < end))
        end = cr;
    const QByteArray first = end < 0 ? input : input.left(end);
    if (first.size() > CalcFile::MaxLineBytes) {
        Require(!fields.has_value(), "a first line longer than the bound is refused");
        return;
    }
    // What was read before the failure may be only part of the line.
    if (fails && end < 0) {
        Require(!fields.has_value(), "a read that fails before the line ends is refused");
        return;
    }
    const QString text = QString::fromUtf8(first);
    const QStringList parts =
        text.isEmpty() ? QStringList() : text.split(QLatin1Char('\t')).mid(0, CalcFile::FieldCount);
    for (const QString& part : parts) {
        if (part.size() > CalcFile::MaxFieldLength) {
            Require(!fields.has_value(), "a text longer than an input field holds is refused");
            return;
        }
    }
    Require(fields.has_value(), "a file with a first line within the bounds can be read");
    Require(*fields == parts, "the fields are the first 11 texts of the first line", [&] {
        return QStringLiteral("read %1, expected %2").arg(shownFields(*fields), shownFields(parts));
    });
}

// A device that never ends, and never ends its line: /dev/zero, say.
class Endless : public QIODevice {
public:
    Endless() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        std::memset(data, '0', size_t(size));
        return size;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// Lines at and past the reader's bound, and one that never ends: the reader must stop at
// the bound. The same for every input, so checked once.
void checkLongLines()
{
    QByteArray longest;
    const QByteArray field = QByteArray(CalcFile::MaxFieldLength - 1, '7') + '\t';
    while (longest.size() < CalcFile::MaxLineBytes)
        longest += field;
    longest.truncate(CalcFile::MaxLineBytes);
    const std::optional<QStringList> read = readFrom(longest + "\n8");
    Require(read && read->size() == CalcFile::FieldCount &&
                read->first().size() == CalcFile::MaxFieldLength - 1,
            "a first line as long as the bound is read");
    Require(!readFrom(longest + '7').has_value(), "a first line longer than the bound is refused");
    Endless endless;
    Require(!CalcFile::ReadFields(endless).has_value(), "an endless line is refused");
}

// What an input field can hold of a text, as typing or pasting would leave it (the fields'
// validator keeps out what KeepStorable removes).
QString fieldText(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.size() > CalcFile::MaxFieldLength) {
        text.truncate(CalcFile::MaxFieldLength);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    int position = int(text.size());
    CalcFile::KeepStorable(text, position);
    Require(position == text.size(), "the cursor stays at the end of the mended text");
    Require(!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) &&
                !text.contains(QLatin1Char('\r')),
            "no TAB or line end is left in a field", [&] { return Shown(text.toUtf8()); });
    return text;
}

void checkRoundTrip(const QByteArray& input)
{
    const QList<QByteArray> parts = input.split('\x1f');
    QStringList fields;
    for (int i = 0; i < CalcFile::FieldCount; ++i)
        fields << (i < parts.size() ? fieldText(parts.at(i)) : QString());

    const std::optional<QStringList> read = readFrom(CalcFile::LineOf(fields));
    Require(read.has_value(), "what the writer writes can be read");
    Require(*read == fields, "the 11 inputs read back exactly as they were written", [&] {
        return QStringLiteral("wrote %1, read %2").arg(shownFields(fields), shownFields(*read));
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    checkLongLines();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    // Read whole, as from a file, in pieces, as a reader of pieces meets it, and from a
    // device that fails after the input.
    checkRead(input, 0);
    checkRead(input, ChoiceOf(input, 1) | 1);
    checkRead(input, ChoiceOf(input, 5) | 1, true);
    checkRoundTrip(input);
    return 0;
}
