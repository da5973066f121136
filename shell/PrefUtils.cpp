#include "PrefUtils.h"

#include "AppUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <optional>
#include <vector>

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

struct Entry {
    QString key;
    std::optional<QString> value; // none for a line without "=", kept as it was
};

// A value is everything after the line's first "=", so values may hold "=" themselves.
Entry parseLine(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {line, std::nullopt};
    return {line.left(equals), line.mid(equals + 1)};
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
    if (!path)
        return {};
    QFile file(*path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const Entry entry = parseLine(line);
        if (entry.key == key)
            return entry.value.value_or(QString());
    }
    return {};
}

void SetPref(const QString& key, const QString& value)
{
    const std::optional<QString> path = prefsFile(prefsFileName());
    if (!path)
        return;

    std::vector<Entry> entries;
    QFile existing(*path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        QTextStream in(&existing);
        QString line;
        while (in.readLineInto(&line))
            entries.push_back(parseLine(line));
        existing.close();
    }

    bool found = false;
    for (Entry& entry : entries) {
        if (entry.key == key) {
            entry.value = value;
            found = true;
            break;
        }
    }
    if (!found)
        entries.push_back({key, value});

    // Written whole to a temporary file that then replaces the old one, so a failed
    // write leaves the previous settings intact.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&file);
    for (const Entry& entry : entries) {
        out << entry.key;
        if (entry.value)
            out << '=' << *entry.value;
        out << '\n';
    }
    out.flush();
    if (out.status() != QTextStream::Ok)
        file.cancelWriting();
    file.commit();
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
