#pragma once

// The calculation file: one line holding the texts of the main window's 11 input fields,
// separated by TAB characters, then a line end, in UTF-8. Nothing else is in it.

#include <QStringList>
#include <QValidator>

#include <optional>

namespace CalcFile {

inline constexpr int FieldCount = 11;
// How long one input may be, and so how long a line the writer can write.
inline constexpr int MaxFieldLength = 100000;
// How long a first line the reader takes before it calls the file unreadable: far above
// what the writer can write, far below what would exhaust memory.
inline constexpr qint64 MaxLineBytes = 16 * 1024 * 1024;

// Writes the line whole to a temporary file that then replaces path, so that a failed
// write leaves what was there. False when the file could not be written.
bool Write(const QString& path, const QStringList& fields);

// The TAB-separated fields of the file's first line (none for an empty line), or no
// value when the file cannot be read or its first line is longer than any the writer
// writes.
std::optional<QStringList> ReadFields(const QString& path);

} // namespace CalcFile

// Keeps TAB and line ends out of an input field, typed or pasted: the file could not
// hold them.
class FieldTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};
