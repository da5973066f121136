#include "core/PrefUtils.h"

#include "core/AppDataFolder.h"
#include "core/TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace {

QString prefsFileName()
{
    return PrefsFileNameOf(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

std::optional<QString> prefsFile(const QString& fileName)
{
    const std::optional<QString> folder = AppDataFolder();
    if (!folder)
        return std::nullopt;
    return *folder + QLatin1Char('/') + fileName;
}

// The file's lines; none for a file that does not exist yet, and no value when the file
// cannot be read whole or is larger than the format takes.
std::optional<PrefsFormat::Content> readPrefs(const QString& path)
{
    if (!QFileInfo::exists(path))
        return PrefsFormat::Content();
    QFile file(path);
    return OpenRegularFile(file) ? PrefsFormat::Read(file) : std::nullopt;
}

// A line's key is the text before its first "=", its value everything after it, so values
// may hold "=" themselves. A line without "=" is all key and has no value.
QByteArrayView keyOf(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? line : line.first(equals);
}

const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

} // namespace

namespace PrefsFormat {

std::optional<Content> Parse(const QByteArray& bytes, qint64 bound)
{
    if (bytes.size() > bound)
        return std::nullopt;
    Content content;
    QByteArrayView text(bytes);
    // Some editors put a byte-order mark before the first key.
    if (text.startsWith(ByteOrderMark)) {
        content.byteOrderMark = ByteOrderMark;
        text = text.sliced(ByteOrderMark.size());
    }
    // Every line as bytes, so that a rewrite gives back every line it does not change
    // exactly as it was, whatever it holds. A line end after the last line is no further
    // line.
    content.lines.reserve(text.count('\n') + 1);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        QByteArray line = text.sliced(start, end - start).toByteArray();
        if (line.endsWith('\r'))
            line.chop(1);
        content.lines << line;
        start = next;
    }
    return content;
}

std::optional<Content> Read(QIODevice& device, qint64 bound)
{
    const std::optional<QByteArray> bytes = ReadAtMost(device, bound);
    return bytes ? Parse(*bytes, bound) : std::nullopt;
}

QString ValueOf(const Content& content, const QString& key)
{
    const QByteArray wanted = key.toUtf8();
    for (const QByteArray& line : content.lines) {
        if (keyOf(line) != wanted)
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            return {};
        // A value that is not UTF-8 is no text the program wrote: read as decoded, a file
        // path would name another file.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        QString value = decoder(QByteArrayView(line).sliced(equals + 1));
        return decoder.hasError() ? QString() : value;
    }
    return {};
}

std::optional<QByteArray> WithValue(Content content, const QString& key, const QString& value,
                                    qint64 bound)
{
    // The file has no escaping: a line end in a value would make lines of its own, and a
    // key holding "=" could never be found again. Neither is stored.
    if (value.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\n')) ||
        key.contains(QLatin1Char('=')))
        return std::nullopt;

    const QByteArray wanted = key.toUtf8();
    const QByteArray line = wanted + '=' + value.toUtf8();
    QList<QByteArray>& lines = content.lines;
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [&](const QByteArray& l) { return keyOf(l) == wanted; });
    if (first != lines.end())
        *first = line;
    else
        lines << line;

    QByteArray bytes = content.byteOrderMark;
    for (const QByteArray& l : lines) {
        bytes.append(l);
        // A line whose text ends in CR keeps it only behind a full CR LF, which the reader
        // takes as the line end.
        bytes.append(l.endsWith('\r') ? "\r\n" : NativeLineEnd);
    }
    // A file the reader would refuse would lose every setting.
    if (bytes.size() > bound)
        return std::nullopt;
    return bytes;
}

} // namespace PrefsFormat

QString PrefsFileNameOf(const QString& executableFileName)
{
    QString base = executableFileName;
    base.remove(QStringLiteral(".EXE"));
    base.remove(QStringLiteral(".exe"));
    base.remove(QStringLiteral(".Debug"));
    return base + QStringLiteral(".prefs");
}

QString GetPref(const QString& key)
{
    const std::optional<QString> path = prefsFile(prefsFileName());
    const std::optional<PrefsFormat::Content> content = path ? readPrefs(*path) : std::nullopt;
    return content ? PrefsFormat::ValueOf(*content, key) : QString();
}

bool SetPref(const QString& key, const QString& value)
{
    const std::optional<QString> path = prefsFile(prefsFileName());
    // A file that cannot be read whole, or is not a regular file, is left exactly as it is.
    const std::optional<PrefsFormat::Content> content = path ? readPrefs(*path) : std::nullopt;
    if (!content)
        return false;
    const std::optional<QByteArray> rewritten = PrefsFormat::WithValue(*content, key, value);
    // A failed write leaves the previous settings intact.
    return rewritten && WriteWholeFile(*path, *rewritten);
}

QString PrefsFilePath()
{
    const std::optional<QString> path = prefsFile(prefsFileName());
    if (!path || !QFileInfo::exists(*path))
        return {};
    return QDir::toNativeSeparators(*path);
}

QString FileNameOfPath(const QString& path)
{
    const QStringList fields = path.split(PathSeparator());
    if (fields.size() <= 1)
        return path;
    return fields.last();
}

QString RemoveExtension(const QString& name)
{
    const int p = InStrRev(name, QStringLiteral("."), false);
    if (p <= 1)
        return name;
    return name.left(p - 1);
}

QString PathSeparator()
{
    return QString(QDir::separator());
}

int InStrRev(const QString& source, const QString& sought, bool ignoreCase)
{
    if (sought.isEmpty())
        return 0;
    const QChar wanted = ignoreCase ? sought.at(0).toUpper() : sought.at(0);
    for (qsizetype n = source.size(); n >= 1; --n) {
        const QChar c = ignoreCase ? source.at(n - 1).toUpper() : source.at(n - 1);
        if (c == wanted)
            return int(n);
    }
    return 0;
}

QString SQLEscape(const QString& text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
}
