#include "core/CalcFile.h"

#include "core/TextFiles.h"

#include <QFile>

namespace CalcFile {

QByteArray LineOf(const QStringList& fields)
{
    return fields.join(QLatin1Char('\t')).toUtf8() + NativeLineEnd;
}

bool Write(const QString& path, const QStringList& fields)
{
    return WriteWholeFile(path, LineOf(fields));
}

std::optional<QStringList> FieldsOf(QByteArrayView line)
{
    QStringList fields;
    if (line.isEmpty())
        return fields;
    // Only as far as the fields the format has: the memory a line takes then follows its
    // length, not the number of TABs in it.
    for (qsizetype start = 0;;) {
        const qsizetype tab = line.indexOf('\t', start);
        const qsizetype end = tab < 0 ? line.size() : tab;
        QString field = QString::fromUtf8(line.sliced(start, end - start));
        // An input field would cut it, and closing would write the cut text back.
        if (field.size() > MaxFieldLength)
            return std::nullopt;
        fields << std::move(field);
        if (tab < 0 || fields.size() == FieldCount)
            return fields;
        start = tab + 1;
    }
}

std::optional<QStringList> ReadFields(QIODevice& device)
{
    // CR LF ends a line on Windows, LF elsewhere, and CR alone in older Mac editors.
    const std::optional<QByteArray> line = ReadAtMost(device, MaxLineBytes, "\r\n");
    return line ? FieldsOf(*line) : std::nullopt;
}

std::optional<QStringList> ReadFields(const QString& path)
{
    QFile file(path);
    return OpenRegularFile(file) ? ReadFields(file) : std::nullopt;
}

void KeepStorable(QString& text, int& cursor)
{
    for (qsizetype i = text.size(); i-- > 0;) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            text.remove(i, 1);
            if (i < cursor)
                --cursor;
        }
    }
}

} // namespace CalcFile
