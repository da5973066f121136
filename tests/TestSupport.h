#pragma once

// What the tests share: a main that starts the application the way the program does (up
// to, not including, its Open event and event loop), a throwaway home folder, and
// answers for the message boxes and file dialogs the code under test shows.

#include "framework/DialogSeam.h"

#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

// A fresh, empty home folder for the life of the object; the per-user data and config
// folders follow it.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString Path() const { return dir_.path(); }
    // Quenbrook/Voya in the data folder, where the preferences file lives.
    QString DataFolder() const;
    QString PrefsPath() const;
    // Writes the preferences file as the given lines.
    void WritePrefs(const QStringList& lines) const;
    QStringList PrefsLines() const;

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
};

// One message box as it was shown.
struct ShownMessage {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QString informativeText;
    QStringList buttons;
    QPointer<QWidget> parent;
    bool hadParent;
    Qt::WindowModality modality;
};

// Answers every message box shown while it lives by pressing the button with the next
// queued caption; with nothing queued, the box is closed without a button (as Escape or
// the close box would).
class MessageBoxAnswers {
public:
    MessageBoxAnswers();
    ~MessageBoxAnswers();
    void Queue(const QString& caption) { answers_ << caption; }
    const QList<ShownMessage>& Shown() const { return shown_; }

private:
    QStringList answers_;
    QList<ShownMessage> shown_;
    DialogSeam::MessageBoxRunner previous_;
};

// One file dialog as it was shown.
struct ShownFileDialog {
    QString title;
    bool save;
    QFileDialog::FileMode fileMode;
    QStringList nameFilters;
    QString directory;
    QString suggestedName; // the file name a save dialog offers
    bool hadParent;
    Qt::WindowModality modality;
};

// Answers every file dialog shown while it lives with the next queued path; with nothing
// queued, the dialog is cancelled.
class FileDialogAnswers {
public:
    FileDialogAnswers();
    ~FileDialogAnswers();
    void Queue(const QString& path) { answers_ << path; }
    const QList<ShownFileDialog>& Shown() const { return shown_; }

private:
    QStringList answers_;
    QList<ShownFileDialog> shown_;
    DialogSeam::FileDialogRunner previous_;
};

// Catches every web and mail address handed to the system's handler while it lives.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    OpenedUrls();
    ~OpenedUrls() override;
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

// The text a label, a button or a text field shows; empty for any other widget.
QString textOf(QWidget* widget);

class QLabel;

// Rests the pointer on the widget's middle as far as Qt's tooltips go (the tooltip event a
// hover raises) and returns the tooltip shown then, or none.
QLabel* hoverForToolTip(QWidget* widget);
// Whether any pixel of the widget as drawn is plainly blue.
bool drawsInBlue(QWidget* widget);
// Hovers the widget and checks the tooltip shown: the whole text (perhaps broken into
// lines), in the platform's tooltip look rather than in the widget's blue, and wholly on
// the screen.
void verifyToolTip(QWidget* widget, const QString& text);

QStringList readLines(const QString& path);
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

class MainWindow;
class QLineEdit;

// The main window's 11 input fields in the order of a calculation file, their texts, the
// four result labels' texts, and a list of field texts filled up to all 11.
QList<QLineEdit*> fileOrder(const MainWindow& window);
QStringList textsOf(const MainWindow& window);
QStringList resultsOf(const MainWindow& window);
QStringList padded(QStringList fields);

int runTests(QObject& tests, int argc, char** argv);

#define VOYA_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TestClass tests;                                                                           \
        return runTests(tests, argc, argv);                                                        \
    }
