#include "framework/DialogSeam.h"

#include <QFileDialog>
#include <QMessageBox>

#include <utility>

namespace {

DialogSeam::MessageBoxRunner& messageBoxRunner()
{
    static DialogSeam::MessageBoxRunner runner;
    return runner;
}

DialogSeam::FileDialogRunner& fileDialogRunner()
{
    static DialogSeam::FileDialogRunner runner;
    return runner;
}

} // namespace

namespace DialogSeam {

QAbstractButton* RunMessageBox(QMessageBox& box)
{
    if (messageBoxRunner())
        return messageBoxRunner()(box);
    box.exec();
    return box.clickedButton();
}

QString RunFileDialog(QFileDialog& dialog)
{
    if (fileDialogRunner())
        return fileDialogRunner()(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

MessageBoxRunner SetMessageBoxRunner(MessageBoxRunner runner)
{
    return std::exchange(messageBoxRunner(), std::move(runner));
}

FileDialogRunner SetFileDialogRunner(FileDialogRunner runner)
{
    return std::exchange(fileDialogRunner(), std::move(runner));
}

} // namespace DialogSeam
