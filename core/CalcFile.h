#pragma once

// The calculation file: one line holding the texts of the main window's 11 input fields,
// separated by TAB characters, then a line end, in UTF-8. Nothing else is in it.

#include <QByteArrayView>
#include <QStringList>

class QIODevice;

#include <optional>

namespace CalcFile {

inline constexpr int FieldCount = 11;
// How long one input may be, and so how long a line the writer can write.
inline constexpr int MaxFieldLength = 100000;
// How long a first line the reader takes before it calls the file unreadable: far above
// what the writer can write, far below what would exhaust memory.
inline constexpr qint64 MaxLineBytes = 16 * 1024 * 1024;

// The file's one line: the fields joined by TABs, then the line end.
QByteArray LineOf(const QStringList& fields);
// Writes the line whole to a temporary file that then replaces path, so that a failed
// write leaves what was there. False when the file could not be written whole.
bool Write(const QString& path, const QStringList& fields);

// The first FieldCount TAB-separated fields of a line (none for an empty line; the fields
// after them are dropped), or no value when one of them is longer than an input field
// holds.
std::optional<QStringList> FieldsOf(QByteArrayView line);
// The fields of the first line read from device, which ends at the first CR or LF; no
// value when a read fails or that line is longer than any the writer writes (or a field
// is, as FieldsOf says).
std::optional<QStringList> ReadFields(QIODevice& device);
// The same of the file at path; no value too when it is not a regular file or cannot be
// read.
std::optional<QStringList> ReadFields(const QString& path);

// Removes from a field's text what the file cannot hold, TAB and line ends, keeping the
// cursor at the same place in what is left.
void KeepStorable(QString& text, int& cursor);

} // namespace CalcFile
