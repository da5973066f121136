#include "PrefUtils.h"

#include "AppUtils.h"
#include "TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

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

// The file's lines as bytes, without their line ends, so that a rewrite gives back every
// line it does not change exactly as it was, whatever it holds. No value when the file
// cannot be read whole.
std::optional<QList<QByteArray>> readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read in small pieces: a read of the whole bound at once would reserve a MiB for a
    // file of a few lines.
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = file.read(16 * 1024);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > MaxPrefsBytes)
            return std::nullopt;
    }
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QList<QByteArray> lines = bytes.split('\n');
    if (bytes.isEmpty() || bytes.endsWith('\n'))
        lines.removeLast(); // a line end after the last line is no further line
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// A line's key is the text before its first "=", its value everything after it, so values
// may hold "=" themselves. A line without "=" is all key and has no value.
QByteArray keyOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? line : line.left(equals);
}

std::optional<QByteArray> valueOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return std::nullopt;
    return line.mid(equals + 1);
}

} // namespace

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
    if (!path || !QFileInfo::exists(*path))
        return {};
    const std::optional<QList<QByteArray>> lines = readLines(*path);
    if (!lines)
        return {};
    const QByteArray wanted = key.toUtf8();
    for (const QByteArray& line : *lines) {
        if (keyOf(line) == wanted)
            return QString::fromUtf8(valueOf(line).value_or(QByteArray()));
    }
    return {};
}

void SetPref(const QString& key, const QString& value)
{
    const std::optional<QString> path = prefsFile(prefsFileName());
    if (!path)
        return;
    // The file has no escaping: a line end in a value would make lines of its own, and a
    // key holding "=" could never be found again. Neither is stored.
    if (value.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\n')) ||
        key.contains(QLatin1Char('=')))
        return;

    QList<QByteArray> lines;
    if (QFileInfo::exists(*path)) {
        // A file that cannot be read whole is left exactly as it is.
        std::optional<QList<QByteArray>> existing = readLines(*path);
        if (!existing)
            return;
        lines = std::move(*existing);
    }

    const QByteArray wanted = key.toUtf8();
    const QByteArray line = wanted + '=' + value.toUtf8();
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [&](const QByteArray& l) { return keyOf(l) == wanted; });
    if (first != lines.end())
        *first = line;
    else
        lines << line;

    QByteArray bytes;
    for (const QByteArray& l : lines) {
        // A line whose text ends in CR keeps it only behind a full CR LF, which the reader
        // takes as the line end.
        bytes += l + (l.endsWith('\r') ? "\r\n" : NativeLineEnd);
    }
    // A file the reader would refuse would lose every setting.
    if (bytes.size() > MaxPrefsBytes)
        return;

    // A failed write leaves the previous settings intact.
    WriteWholeFile(*path, bytes);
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
