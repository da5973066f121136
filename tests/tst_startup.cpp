// The whole start-up and shut-down, run in this process as the program runs it: each
// case calls ProgramEntry, which makes and ends its own application object.

#include "calculator/MainWindow.h"
#include "shell/App.h"
#include "startup/Startup.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryFile>
#include <QTimer>

#include <functional>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Runs once the event loop of the next ProgramEntry runs.
std::function<void()> whenRunning;

void scheduleWhenRunning()
{
    if (whenRunning)
        QTimer::singleShot(0, [] { std::exchange(whenRunning, nullptr)(); });
}

int runProgram()
{
    static char name[] = "voya";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    return ProgramEntry(argc, argv);
}

// A plain file where the company folder should be: no data folder can be made.
void blockDataFolder(const TempHome& home)
{
    QDir().mkpath(home.Path() + "/.local/share");
    QFile blocker(home.Path() + "/.local/share/Quenbrook");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
}

#ifdef Q_OS_UNIX
// What the process writes to its standard error while this lives.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        if (file_.open()) {
            saved_ = dup(STDERR_FILENO);
            dup2(file_.handle(), STDERR_FILENO);
        }
    }
    ~StandardErrorCapture() { restore(); }
    QString Text()
    {
        restore();
        file_.seek(0);
        return QString::fromLocal8Bit(file_.readAll());
    }

private:
    void restore()
    {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }
    QTemporaryFile file_;
    int saved_ = -1;
};
#endif

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qAddPreRoutine(scheduleWhenRunning); }
    void firstStartWritesDefaultsAndExitEndsTheProgram();
    void laterStartWritesNothing();
    void blockedDataFolderWarnsAndEnds();
    void failureBeforeTheLoopIsReported();
    void escapedFailureIsReportedAndEndsTheProgram();
    void failureWhileReportingOneIsWrittenOut();
};

void TestStartup::firstStartWritesDefaultsAndExitEndsTheProgram()
{
    TempHome home;
    MessageBoxAnswers answers;
    bool ran = false;
    QStringList prefsWhileRunning;
    QPointer<MainWindow> window;
    QPoint place;
    whenRunning = [&] {
        ran = true;
        prefsWhileRunning = home.PrefsLines();
        window = Shared::MainWindow();
        place = window->pos();
        QVERIFY(window->isVisible());
        QVERIFY(!Shared::miReset()->isVisible());
        QVERIFY(!Shared::miReset()->isEnabled());
        QCOMPARE(window->menuWidget(), Shared::App()->MenuBar());
        window->FileQuit()->trigger();
        QVERIFY(window.isNull() || !window->isVisible()); // closed, so its close handler ran
    };
    QCOMPARE(runProgram(), 0);
    QVERIFY(ran);
    QCOMPARE(prefsWhileRunning, QStringList({"X=-1", "Y=-1", "LoadLast=True",
                                             "FileName=", "Measurement=0", "TabIndex=0"}));
    // Exit went through the window's close handler, which stored its settings.
    QCOMPARE(home.PrefsLines(),
             QStringList({"X=" + QString::number(place.x()), "Y=" + QString::number(place.y()),
                          "LoadLast=True", "FileName=", "Measurement=0", "TabIndex=0"}));
    QVERIFY(answers.Shown().isEmpty());
}

void TestStartup::laterStartWritesNothing()
{
    TempHome home;
    home.WritePrefs({"LoadLast=False"});
    whenRunning = [] { Shared::MainWindow()->FileQuit()->trigger(); };
    QCOMPARE(runProgram(), 0);
    QCOMPARE(home.PrefsLines().first(), QStringLiteral("LoadLast=False"));
}

void TestStartup::blockedDataFolderWarnsAndEnds()
{
    TempHome home;
    blockDataFolder(home);

    MessageBoxAnswers answers;
    answers.Queue("OK");
    bool loopRan = false;
    whenRunning = [&] { loopRan = true; };
    bool resetHidden = false, resetDisabled = false;
    // The reset item is read when the run is finalised, after the open handler's end.
    DialogSeam::MessageBoxRunner previous =
        DialogSeam::SetMessageBoxRunner([&](QMessageBox& box) -> QAbstractButton* {
            Runtime::AddFinaliser([&] {
                resetHidden = !Shared::miReset()->isVisible();
                resetDisabled = !Shared::miReset()->isEnabled();
            });
            return previous(box);
        });

    QCOMPARE(runProgram(), 0);
    DialogSeam::SetMessageBoxRunner(previous);

    QVERIFY(!loopRan);
    QCOMPARE(answers.Shown().size(), 1);
    const ShownMessage& warning = answers.Shown().first();
    QCOMPARE(warning.text, QStringLiteral("Unable to create app data folder."));
    QCOMPARE(warning.title, QStringLiteral("Voya"));
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.buttons, QStringList{"OK"});
    QVERIFY(!warning.hadParent);
    QCOMPARE(warning.modality, Qt::ApplicationModal);
    QVERIFY(resetHidden);
    QVERIFY(resetDisabled);
    QVERIFY(QFileInfo(home.Path() + "/.local/share/Quenbrook").isFile());
}

void TestStartup::failureBeforeTheLoopIsReported()
{
    // The open handler's warning fails: the failure leaves the run before its event loop.
    TempHome home;
    blockDataFolder(home);
    MessageBoxAnswers answers;
    answers.Queue("OK");
    answers.Queue("OK");
    bool failed = false;
    DialogSeam::MessageBoxRunner previous =
        DialogSeam::SetMessageBoxRunner([&](QMessageBox& box) -> QAbstractButton* {
            QAbstractButton* answer = previous(box);
            if (!std::exchange(failed, true))
                throw std::runtime_error("box failed");
            return answer;
        });
    const int code = runProgram();
    DialogSeam::SetMessageBoxRunner(previous);

    QCOMPARE(code, 1);
    QCOMPARE(answers.Shown().size(), 2);
    QCOMPARE(answers.Shown()[0].text, QStringLiteral("Unable to create app data folder."));
    QCOMPARE(answers.Shown()[1].icon, QMessageBox::Critical);
    QCOMPARE(answers.Shown()[1].informativeText, QStringLiteral("box failed"));
}

void TestStartup::escapedFailureIsReportedAndEndsTheProgram()
{
    TempHome home;
    MessageBoxAnswers answers;
    answers.Queue("OK");
    whenRunning = [] { throw std::runtime_error("the handler failed"); };
    QCOMPARE(runProgram(), 1);
    QCOMPARE(answers.Shown().size(), 1);
    QCOMPARE(answers.Shown().first().icon, QMessageBox::Critical);
    // The executable is named "voya"; the dialog is titled like every other one.
    QCOMPARE(answers.Shown().first().title, QStringLiteral("Voya"));
    QCOMPARE(answers.Shown().first().informativeText, QStringLiteral("the handler failed"));
}

void TestStartup::failureWhileReportingOneIsWrittenOut()
{
#ifdef Q_OS_UNIX
    TempHome home;
    MessageBoxAnswers answers;
    answers.Queue("OK");
    bool posted = false;
    // While the report is up, its own event loop runs another handler, which fails too.
    DialogSeam::MessageBoxRunner previous =
        DialogSeam::SetMessageBoxRunner([&](QMessageBox& box) -> QAbstractButton* {
            if (!std::exchange(posted, true)) {
                QMetaObject::invokeMethod(
                    qApp, [] { throw std::runtime_error("second failure"); }, Qt::QueuedConnection);
                QCoreApplication::processEvents();
            }
            return previous(box);
        });
    whenRunning = [] { throw std::runtime_error("first failure"); };
    StandardErrorCapture errors;
    const int code = runProgram();
    const QString written = errors.Text();
    DialogSeam::SetMessageBoxRunner(previous);

    QCOMPARE(code, 1);
    QCOMPARE(answers.Shown().size(), 1);
    QCOMPARE(answers.Shown().first().informativeText, QStringLiteral("first failure"));
    QVERIFY2(written.contains(QStringLiteral("Unhandled failure: second failure")),
             qPrintable(written));
#else
    QSKIP("standard error is captured on Unix only");
#endif
}

QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
