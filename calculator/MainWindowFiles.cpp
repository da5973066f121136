#include "calculator/MainWindow.h"

#include "core/CalcFile.h"
#include "core/CalcFileType.h"
#include "core/PrefUtils.h"
#include "framework/DialogSeam.h"
#include "shell/AppUtils.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace {

// The name the window shows for a file: without its folder and its last extension.
QString shownName(const QString& path)
{
    return RemoveExtension(FileNameOfPath(QDir::toNativeSeparators(path)));
}

// The documents folder, or the home folder on an account that has none.
void startLastFolder()
{
    if (!LastFolder.isEmpty())
        return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    LastFolder =
        !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString parentFolder(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

QList<QLineEdit*> MainWindow::InputFields() const
{
    // The order of the fields in a calculation file.
    return {ui_.edPPL1, ui_.edMPG1,  ui_.edDist1, ui_.edPPL2,   ui_.edSpent2, ui_.edDist2,
            ui_.edMPG3, ui_.edDist3, ui_.edPPL4,  ui_.edSpent4, ui_.edMPG4};
}

void MainWindow::ClearAll(bool forgetFile)
{
    for (QLineEdit* field : InputFields())
        field->setText(QString());
    for (ElidingLabel* result : {ui_.stResult1, ui_.stResult2, ui_.stResult3, ui_.stResult4})
        result->setText(QString());
    if (forgetFile) {
        fileName_.clear();
        ui_.stFileName->setText(QStringLiteral("No file loaded."));
    }
    HandleCopyButton();
}

bool MainWindow::SaveFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    QStringList fields;
    for (const QLineEdit* field : InputFields())
        fields << field->text();
    // The open file changes only once it holds the whole line.
    if (!CalcFile::Write(path, fields))
        return false;
    fileName_ = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    ui_.stFileName->setText(shownName(fileName_));
    return true;
}

bool MainWindow::LoadFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QString nativePath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // Read whole before anything changes, so that a file that cannot be read changes
    // nothing, and is never named as the open file that closing writes to. Whatever fails
    // while reading, memory included, makes a file that cannot be read.
    std::optional<QStringList> fields;
    try {
        fields = CalcFile::ReadFields(path);
    } catch (...) {
        fields.reset();
    }
    if (!fields) {
        if (!fileName_.isEmpty() &&
            QFileInfo(QDir::fromNativeSeparators(fileName_)) == QFileInfo(path)) {
            fileName_.clear();
            ui_.stFileName->setText(QStringLiteral("No file loaded."));
        }
        return false;
    }

    ClearAll(true);
    fileName_ = nativePath;
    ui_.stFileName->setText(shownName(fileName_));
    const QList<QLineEdit*> inputs = InputFields();
    for (qsizetype i = 0; i < fields->size() && i < inputs.size(); ++i)
        inputs[i]->setText(fields->at(i));
    CalcResult1();
    CalcResult2();
    CalcResult3();
    CalcResult4();
    return true;
}

void MainWindow::btnLoad_Action(QPushButton*)
{
    // Nothing that fails here is the user's concern, nor may it end the program.
    try {
        LoadChosenFile();
    } catch (...) {
    }
}

void MainWindow::LoadChosenFile()
{
    QFileDialog dialog(this, QStringLiteral("Load fuel calculation"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(CalcFileType().DialogFilter());
    startLastFolder();
    dialog.setDirectory(LastFolder);
    dialog.setWindowModality(Qt::WindowModal);
    const QString chosen = DialogSeam::RunFileDialog(dialog);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return;
    LoadFile(chosen);
    LastFolder = parentFolder(chosen);
}

void MainWindow::btnSave_Action(QPushButton*)
{
    QFileDialog dialog(this, QStringLiteral("Save fuel calculation"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QStringLiteral("Voya - ") +
                      QLocale().toString(QDate::currentDate(), QLocale::LongFormat) +
                      QStringLiteral(".voyacal"));
    dialog.setNameFilter(CalcFileType().DialogFilter());
    startLastFolder();
    dialog.setDirectory(LastFolder);
    dialog.setWindowModality(Qt::WindowModal);
    const QString chosen = DialogSeam::RunFileDialog(dialog);
    if (chosen.isEmpty())
        return;
    LastFolder = parentFolder(chosen);
    // A file that cannot be written whole is reported like one that cannot be made; the
    // file that was there is left as it was.
    if (!SaveFile(chosen))
        ShowWarning(QStringLiteral("Unable to create the file."), QString(), nullptr);
}

void MainWindow::btnNew_Action(QPushButton*)
{
    ClearAll(false);
}

void MainWindow::btnNew1_Action(QPushButton*)
{
    ClearAll(true);
}
