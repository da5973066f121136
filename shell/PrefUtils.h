#pragma once

// The preferences file: one "key=value" line per setting in the application-data folder,
// named after the running executable. Reads and writes never report a failure.

#include <QString>

// Setting keys, each spelled once.
namespace PrefKey {
inline const QString X = QStringLiteral("X");
inline const QString Y = QStringLiteral("Y");
inline const QString LoadLast = QStringLiteral("LoadLast");
inline const QString FileName = QStringLiteral("FileName");
inline const QString Measurement = QStringLiteral("Measurement");
inline const QString TabIndex = QStringLiteral("TabIndex");
} // namespace PrefKey

// Far more than any preferences the program writes; a larger file is neither read nor
// replaced.
inline constexpr qint64 MaxPrefsBytes = 1024 * 1024;

// The preferences file's name for an executable's file name: calc.Debug.exe gives
// calc.prefs.
QString PrefsFileNameOf(const QString& executableFileName);

// The value of the first line holding key, or empty text.
QString GetPref(const QString& key);
// Sets the first line holding key (or appends one) and rewrites the whole file. What the
// file cannot hold is not stored: a line end in the key or value, "=" in the key, or a
// file that would grow past MaxPrefsBytes.
void SetPref(const QString& key, const QString& value);
// The native path of the preferences file when it exists, otherwise empty text.
QString PrefsFilePath();

QString FileNameOfPath(const QString& path);
QString RemoveExtension(const QString& name);
QString PathSeparator();
// The 1-based position of the last occurrence of sought's first character, or 0.
int InStrRev(const QString& source, const QString& sought, bool ignoreCase);
QString SQLEscape(const QString& text);
