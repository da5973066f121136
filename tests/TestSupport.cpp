#include "tests/TestSupport.h"

#include "calculator/MainWindow.h"
#include "core/CalcFile.h"
#include "core/TextFiles.h"
#include "framework/Framework.h"
#include "startup/Startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextStream>

namespace {

const char* const homeVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};

} // namespace

TempHome::TempHome()
{
    oldHome_ = qgetenv("HOME");
    qputenv("HOME", dir_.path().toLocal8Bit());
    for (const char* name : homeVariables) {
        if (qstrcmp(name, "HOME") != 0)
            qunsetenv(name);
    }
}

TempHome::~TempHome()
{
    qputenv("HOME", oldHome_);
}

QString TempHome::DataFolder() const
{
    return dir_.path() + QStringLiteral("/.local/share/Quenbrook/Voya");
}

QString TempHome::PrefsPath() const
{
    // Named after the running executable, also before the application object exists.
    const QString program = QCoreApplication::instance()
                                ? QCoreApplication::applicationFilePath()
                                : QString::fromLocal8Bit(QTest::currentAppName());
    return DataFolder() + QLatin1Char('/') + QFileInfo(program).fileName() +
           QStringLiteral(".prefs");
}

void TempHome::WritePrefs(const QStringList& lines) const
{
    QDir().mkpath(DataFolder());
    QFile file(PrefsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& line : lines)
        file.write(line.toUtf8() + NativeLineEnd);
}

QStringList TempHome::PrefsLines() const
{
    return readLines(PrefsPath());
}

QString textOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return field->text();
    return QString();
}

QLabel* hoverForToolTip(QWidget* widget)
{
    const QPoint middle = widget->rect().center();
    QHelpEvent hover(QEvent::ToolTip, middle, widget->mapToGlobal(middle));
    QApplication::sendEvent(widget, &hover);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel") && window->isVisible())
            return qobject_cast<QLabel*>(window);
    }
    return nullptr;
}

bool drawsInBlue(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() - qMax(c.red(), c.green()) > 100)
                return true;
        }
    }
    return false;
}

void verifyToolTip(QWidget* widget, const QString& text)
{
    QLabel* tip = hoverForToolTip(widget);
    QVERIFY2(tip, qPrintable(widget->objectName()));
    QCOMPARE(tip->text().remove(QLatin1Char('\n')), text);
    QVERIFY2(!drawsInBlue(tip), qPrintable(widget->objectName()));
    const QRect shown(tip->mapToGlobal(QPoint(0, 0)), tip->size());
    QVERIFY2(widget->screen()->geometry().contains(shown),
             qPrintable(QStringLiteral("%1 shows its tooltip at %2,%3 %4x%5")
                            .arg(widget->objectName())
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())));
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line))
        lines << line;
    return lines;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

FileDialogAnswers::FileDialogAnswers()
{
    previous_ = DialogSeam::SetFileDialogRunner([this](QFileDialog& dialog) {
        const QStringList selected = dialog.selectedFiles();
        shown_ << ShownFileDialog{dialog.windowTitle(),
                                  dialog.acceptMode() == QFileDialog::AcceptSave,
                                  dialog.fileMode(),
                                  dialog.nameFilters(),
                                  dialog.directory().absolutePath(),
                                  selected.isEmpty() ? QString()
                                                     : QFileInfo(selected.first()).fileName(),
                                  dialog.parentWidget() != nullptr,
                                  dialog.windowModality()};
        return answers_.isEmpty() ? QString() : answers_.takeFirst();
    });
}

FileDialogAnswers::~FileDialogAnswers()
{
    DialogSeam::SetFileDialogRunner(previous_);
}

MessageBoxAnswers::MessageBoxAnswers()
{
    previous_ = DialogSeam::SetMessageBoxRunner([this](QMessageBox& box) -> QAbstractButton* {
        ShownMessage shown{box.icon(),
                           box.windowTitle(),
                           box.text(),
                           box.informativeText(),
                           {},
                           box.parentWidget(),
                           box.parentWidget() != nullptr,
                           box.windowModality()};
        for (QAbstractButton* button : box.buttons())
            shown.buttons << button->text();
        shown_ << shown;
        if (answers_.isEmpty())
            return nullptr;
        const QString caption = answers_.takeFirst();
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == caption)
                return button;
        }
        return nullptr;
    });
}

MessageBoxAnswers::~MessageBoxAnswers()
{
    DialogSeam::SetMessageBoxRunner(previous_);
}

OpenedUrls::OpenedUrls()
{
    for (const char* scheme : {"https", "http", "mailto"})
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

OpenedUrls::~OpenedUrls()
{
    for (const char* scheme : {"https", "http", "mailto"})
        QDesktopServices::unsetUrlHandler(scheme);
}

QList<QLineEdit*> fileOrder(const MainWindow& w)
{
    return {w.edPPL1(), w.edMPG1(),  w.edDist1(), w.edPPL2(),   w.edSpent2(), w.edDist2(),
            w.edMPG3(), w.edDist3(), w.edPPL4(),  w.edSpent4(), w.edMPG4()};
}

QStringList textsOf(const MainWindow& w)
{
    QStringList texts;
    for (const QLineEdit* field : fileOrder(w))
        texts << field->text();
    return texts;
}

QStringList resultsOf(const MainWindow& w)
{
    return {w.stResult1()->text(), w.stResult2()->text(), w.stResult3()->text(),
            w.stResult4()->text()};
}

QStringList padded(QStringList fields)
{
    while (fields.size() < CalcFile::FieldCount)
        fields << QString();
    return fields;
}

int runTests(QObject& tests, int argc, char** argv)
{
    static int count;
    count = argc;
    Runtime::Initialise(count, argv);
    RunStartupInitialisers();
    StartupSteps();
    // No test waits for a person: a box nobody answers is closed at once, a file dialog
    // nobody answers is cancelled.
    DialogSeam::SetMessageBoxRunner([](QMessageBox& box) -> QAbstractButton* {
        qWarning("unanswered message box: %s", qPrintable(box.text()));
        return nullptr;
    });
    DialogSeam::SetFileDialogRunner([](QFileDialog&) { return QString(); });
    const int failures = QTest::qExec(&tests, Runtime::Argc(), Runtime::Argv());
    Runtime::RunFinalisers();
    return failures;
}
