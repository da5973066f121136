#pragma once

// What the program's text files and clipboard texts share: the platform's line end,
// opening a file for reading only when it is a regular file, reading it within a bound, and
// writing a file whole.

#include <QByteArray>
#include <QString>

#include <optional>

#include <QIODevice>

class QFile;

#ifdef Q_OS_WIN
inline constexpr char NativeLineEnd[] = "\r\n";
#else
inline constexpr char NativeLineEnd[] = "\n";
#endif

// Opens file (for reading unless told otherwise) when its path names a regular file.
// Anything else (a FIFO, a device, a socket, a folder) is a file that cannot be read: it
// is decided before opening, since opening a FIFO blocks until a writer comes and a device
// may never end.
bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// What device holds, up to (not including) the first of the bytes in ends, else to its
// end; no value when that is more than bound bytes, which are all that is ever held, or
// when a read fails (gives -1; the end gives 0).
std::optional<QByteArray> ReadAtMost(QIODevice& device, qint64 bound, QByteArrayView ends = {});

// Writes bytes to a temporary file that then replaces path, so that a failed or
// interrupted write leaves what was there. Only a regular file is ever replaced. Where no
// temporary file can be made beside it (a folder that takes no new file, a name as long as
// the file system allows), the file is written in place, and a failed write puts the old
// bytes back. False when the file could not be written whole.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);
