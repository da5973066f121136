#pragma once

// Every modal message box and file dialog of the program is shown through here. The
// program shows Qt's dialogs; a test installs a runner that inspects the real dialog
// and answers it, so that no test waits for a person.

#include <QString>

#include <functional>

class QAbstractButton;
class QFileDialog;
class QMessageBox;

namespace DialogSeam {

// Shows the box modally and returns the button that closed it, or nullptr when it was
// closed another way (Escape, the close box).
using MessageBoxRunner = std::function<QAbstractButton*(QMessageBox&)>;
// Shows the dialog modally and returns the chosen file's path, or empty when cancelled.
using FileDialogRunner = std::function<QString(QFileDialog&)>;

QAbstractButton* RunMessageBox(QMessageBox& box);
QString RunFileDialog(QFileDialog& dialog);

// An empty runner restores the real dialogs. Each returns the runner it replaces.
MessageBoxRunner SetMessageBoxRunner(MessageBoxRunner runner);
FileDialogRunner SetFileDialogRunner(FileDialogRunner runner);

} // namespace DialogSeam
