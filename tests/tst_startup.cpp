// The whole start-up and shut-down, run in this process as the program runs it: each
// case calls ProgramEntry, which makes and ends its own application object.

#include "calculator/MainWindow.h"
#include "shell/App.h"
#include "startup/Startup.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QTimer>

#include <functional>
#include <stdexcept>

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

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qAddPreRoutine(scheduleWhenRunning); }
    void firstStartWritesDefaultsAndExitEndsTheProgram();
    void laterStartWritesNothing();
    void blockedDataFolderWarnsAndEnds();
    void escapedFailureIsReportedAndEndsTheProgram();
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
    // A plain file where the company folder should be: no folder can be made.
    QDir().mkpath(home.Path() + "/.local/share");
    QFile blocker(home.Path() + "/.local/share/Quenbrook");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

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

QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
