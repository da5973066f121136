// Fuzz target for the calculation file. Read as a file, the input must give exactly the
// TAB-separated texts of its first line and nothing of what follows; a first line too long
// for the reader, an endless one included, must be refused rather than read on. Split into
// the main window's 11 inputs (at the byte 0x1F, with what the input fields keep out
// removed), it must be written and read back as the same 11 texts.

#include "CalcFile.h"
#include "FuzzCheck.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

std::unique_ptr<QTemporaryDir> folder;
QString readPath;
QString writtenPath;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input can be written");
    Require(file.write(bytes) == bytes.size(), "the input is written whole");
}

QString shownFields(const QStringList& fields)
{
    QStringList shown;
    for (const QString& field : fields)
        shown << Shown(field.toUtf8());
    return QLatin1Char('[') + shown.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void checkRead(const QByteArray& input)
{
    writeFile(readPath, input);
    const std::optional<QStringList> fields = CalcFile::ReadFields(readPath);

    const qsizetype end = input.indexOf('\n');
    QByteArray first = end < 0 ? input : input.left(end);
    if (first.size() > CalcFile::MaxLineBytes) {
        Require(!fields.has_value(), "a first line longer than the bound is refused");
        return;
    }
    Require(fields.has_value(), "a file with a first line within the bound can be read");
    if (first.endsWith('\r'))
        first.chop(1);
    const QString text = QString::fromUtf8(first);
    if (text.isEmpty()) {
        Require(fields->isEmpty(), "an empty first line gives no fields", shownFields(*fields));
        return;
    }
    Require(fields->size() == text.count(QLatin1Char('\t')) + 1,
            "one field per TAB-separated part of the first line", shownFields(*fields));
    Require(fields->join(QLatin1Char('\t')) == text,
            "the fields are the first line's text, no more and no less", shownFields(*fields));
}

// Lines at and past the reader's bound, and one that never ends: the reader must stop at
// the bound. The same for every input, so checked once.
void checkLongLines()
{
    const QString path = folder->filePath(QStringLiteral("long.voyacal"));
    writeFile(path, QByteArray(CalcFile::MaxLineBytes, '7') + "\n8");
    const std::optional<QStringList> longest = CalcFile::ReadFields(path);
    Require(longest && longest->size() == 1 && longest->first().size() == CalcFile::MaxLineBytes,
            "a first line as long as the bound is read");
    writeFile(path, QByteArray(CalcFile::MaxLineBytes + 1, '7'));
    Require(!CalcFile::ReadFields(path).has_value(),
            "a first line longer than the bound is refused");
    QFile::remove(path);
#ifdef Q_OS_UNIX
    Require(!CalcFile::ReadFields(QStringLiteral("/dev/zero")).has_value(),
            "an endless line is refused");
#endif
}

// What an input field can hold of a text, as typing or pasting would leave it.
QString fieldText(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.size() > CalcFile::MaxFieldLength) {
        text.truncate(CalcFile::MaxFieldLength);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    FieldTextValidator validator;
    int position = int(text.size());
    Require(validator.validate(text, position) == QValidator::Acceptable,
            "the input fields' validator accepts every text it has mended");
    Require(position == text.size(), "the cursor stays at the end of the mended text");
    Require(!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) &&
                !text.contains(QLatin1Char('\r')),
            "no TAB or line end is left in a field", Shown(text.toUtf8()));
    return text;
}

void checkRoundTrip(const QByteArray& input)
{
    const QList<QByteArray> parts = input.split('\x1f');
    QStringList fields;
    for (int i = 0; i < CalcFile::FieldCount; ++i)
        fields << (i < parts.size() ? fieldText(parts.at(i)) : QString());

    Require(CalcFile::Write(writtenPath, fields), "the writer writes into a folder it may");
    const std::optional<QStringList> read = CalcFile::ReadFields(writtenPath);
    Require(read.has_value(), "what the writer wrote can be read");
    Require(*read == fields, "the 11 inputs read back exactly as they were written",
            QStringLiteral("wrote %1, read %2").arg(shownFields(fields), shownFields(*read)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = std::make_unique<QTemporaryDir>();
    Require(folder->isValid(), "a temporary folder can be made");
    readPath = folder->filePath(QStringLiteral("read.voyacal"));
    writtenPath = folder->filePath(QStringLiteral("written.voyacal"));
    checkLongLines();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    checkRead(input);
    // The same after a run of text that puts the input where a reader that reads in pieces
    // of 64 KiB would cut it, and around there.
    checkRead(QByteArray(64 * 1024 - int(ChoiceOf(input, 1) % 64), 'x') + input);
    checkRoundTrip(input);
    return 0;
}
