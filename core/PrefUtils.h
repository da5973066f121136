#pragma once

// The preferences file: one "key=value" line per setting in the application-data folder,
// named after the running executable. Reads and writes never report a failure.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QIODevice;

// Setting keys, each spelled once.
namespace PrefKey {
inline const QString X = QStringLiteral("X");
inline const QString Y = QStringLiteral("Y");
inline const QString LoadLast = QStringLiteral("LoadLast");
inline const QString FileName = QStringLiteral("FileName");
inline const QString Measurement = QStringLiteral("Measurement");
inline const QString TabIndex = QStringLiteral("TabIndex");
} // namespace PrefKey

// A setting that is on or off is stored as "True" or "False".
inline QString PrefBool(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// What the first run stores, in this order; the main window reads it when it opens.
struct PrefDefault {
    QString key;
    QString value;
};
inline const PrefDefault FirstRunPrefs[] = {
    {PrefKey::X, QString::number(-1)},          {PrefKey::Y, QString::number(-1)},
    {PrefKey::LoadLast, PrefBool(true)},        {PrefKey::FileName, QString()},
    {PrefKey::Measurement, QString::number(0)}, {PrefKey::TabIndex, QString::number(0)},
};

// Far more than any preferences the program writes; a larger file is neither read nor
// replaced.
inline constexpr qint64 MaxPrefsBytes = 1024 * 1024;

// The file's format apart from the file, which the functions below read and write.
namespace PrefsFormat {

// The lines of a file, without their line ends (LF, or CR LF); a line end after the last
// line is no further line. A byte-order mark at the very start is kept apart from them.
struct Content {
    QByteArray byteOrderMark;
    QList<QByteArray> lines;
};

// No value for a file larger than bound bytes; MaxPrefsBytes but where a test of the
// format wants a bound of its own.
std::optional<Content> Parse(const QByteArray& bytes, qint64 bound = MaxPrefsBytes);
// The same of what device holds; no value too when a read fails, since a rewrite of what
// was read before the failure would lose the lines after it.
std::optional<Content> Read(QIODevice& device, qint64 bound = MaxPrefsBytes);
// The value of the first line holding key: the text after its first "="; empty text when
// no line holds the key, the line has no "=", or its value is not UTF-8.
QString ValueOf(const Content& content, const QString& key);
// The file's bytes with the first line holding key set to value (or one such line
// appended), every other line as it was. No value when the file cannot hold it: a line end
// in the key or value, "=" in the key, or a file that would grow past bound bytes.
std::optional<QByteArray> WithValue(Content content, const QString& key, const QString& value,
                                    qint64 bound = MaxPrefsBytes);

} // namespace PrefsFormat

// The preferences file's name for an executable's file name: calc.Debug.exe gives
// calc.prefs.
QString PrefsFileNameOf(const QString& executableFileName);

// The value of the first line holding key, or empty text. A file that is not a regular
// file, or cannot be read whole, reads as empty.
QString GetPref(const QString& key);
// Sets the first line holding key (or appends one) and rewrites the whole file; what the
// file cannot hold is not stored, and a file that cannot be read whole is left alone.
// Whether the value was stored.
bool SetPref(const QString& key, const QString& value);
// The native path of the preferences file when it exists, otherwise empty text.
QString PrefsFilePath();

QString FileNameOfPath(const QString& path);
QString RemoveExtension(const QString& name);
QString PathSeparator();
// The 1-based position of the last occurrence of sought's first character, or 0.
int InStrRev(const QString& source, const QString& sought, bool ignoreCase);
QString SQLEscape(const QString& text);
