#include "CalcFile.h"

#include "TextFiles.h"

#include <QFile>

namespace CalcFile {

bool Write(const QString& path, const QStringList& fields)
{
    return WriteWholeFile(path, fields.join(QLatin1Char('\t')).toUtf8() + NativeLineEnd);
}

std::optional<QStringList> ReadFields(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;

    QByteArray line;
    constexpr qint64 chunkSize = 64 * 1024;
    for (;;) {
        const QByteArray chunk = file.read(chunkSize);
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return std::nullopt;
            break; // the end of a file without a line end
        }
        const qsizetype end = chunk.indexOf('\n');
        line += end < 0 ? chunk : chunk.left(end);
        if (line.size() > MaxLineBytes)
            return std::nullopt;
        if (end >= 0)
            break;
    }
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty())
        return QStringList();
    return QString::fromUtf8(line).split(QLatin1Char('\t'));
}

} // namespace CalcFile

QValidator::State FieldTextValidator::validate(QString& input, int& position) const
{
    for (qsizetype i = input.size(); i-- > 0;) {
        const QChar c = input.at(i);
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            input.remove(i, 1);
            if (i < position)
                --position;
        }
    }
    return Acceptable;
}
