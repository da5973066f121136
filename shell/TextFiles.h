#pragma once

// What the program's text files and clipboard texts share: the platform's line end, and
// writing a file whole.

#include <QByteArray>
#include <QString>

#ifdef Q_OS_WIN
inline constexpr char NativeLineEnd[] = "\r\n";
#else
inline constexpr char NativeLineEnd[] = "\n";
#endif

// Writes bytes to a temporary file that then replaces path, so that a failed or
// interrupted write leaves what was there. False when the file could not be written.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);
