#pragma once

// What every window of the program runs on, beside Qt itself: the process's start and end
// (finalisers, the exit code), an application object with Open and Close events and a
// quit that also holds before the event loop runs, the one place where a failure that
// escapes a handler is reported, a registry of which window classes handle which events,
// and the quit menu item.

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QSet>
#include <QString>

#include <QSize>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

class QMenuBar;

// Raised when an object that must exist (the application, a window, a control) is missing.
class NilObjectException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FrameworkApplication : public QApplication {
    Q_OBJECT

public:
    FrameworkApplication(int& argc, char** argv);
    ~FrameworkApplication() override;

    // The running application object, or none before it is made and after it is gone.
    static FrameworkApplication* Running();

    // Version data, given once at creation. Only the first three numbers are shown, so
    // only they are kept.
    void SetVersion(int major, int minor, int fix, int nonRelease, int stage,
                    const QString& longVersion, const QString& shortVersion,
                    const QString& packageInfo);
    int MajorVersion() const { return major_; }
    int MinorVersion() const { return minor_; }
    int FixVersion() const { return fix_; }

    // The program's name, which titles the report of a failure nothing caught.
    void SetProductName(const QString& name) { productName_ = name; }
    QString ProductName() const { return productName_; }

    // The application-wide menu bar; a window that shows it borrows it.
    // Installing it also lets the framework serve the bar's standard Edit items.
    void SetMenuBar(QMenuBar* bar);
    QMenuBar* MenuBar() const { return menuBar_; }

    // Asks the application to quit. Unlike QCoreApplication::exit this also holds when
    // asked before the event loop runs: the loop is then never entered.
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    void ClearQuitRequest() { quitRequested_ = false; }

    // What the standard quit item does: closes every window first (modal ones before the
    // windows they are shown over), so their close handlers run, then quits. SIGTERM, SIGHUP
    // and SIGINT do the same, from the event loop.
    void QuitFromMenu();

    // Raises Open, then calls openDefaultWindow unless a quit was asked for, then runs
    // the event loop unless a quit was asked for; raises Close last. Returns the exit code.
    int Run(const std::function<void()>& openDefaultWindow);

    // The Open event on its own, for hosts that run their own loop.
    void RaiseOpen() { Event_Open(); }

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    virtual void Event_Open() {}
    virtual void Event_Close() {}

private:
    int major_ = 0, minor_ = 0, fix_ = 0;
    QString productName_;
    QMenuBar* menuBar_ = nullptr;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool inEventLoop_ = false;
};

// The quit item: it quits through QuitFromMenu; the menu bar only names and places it.
class QuitMenuItem : public QAction {
    Q_OBJECT

public:
    explicit QuitMenuItem(QObject* parent = nullptr);
};

namespace Runtime {

// Process entry and exit.
void Initialise(int& argc, char** argv);
int& Argc();
char** Argv();
void AddFinaliser(std::function<void()> finaliser);
void RunFinalisers();
void SetExitCode(int code);
int ExitCode();

// Runs code and hands back what it threw instead of letting it propagate.
std::exception_ptr Try(const std::function<void()>& code);

// The default handling of a failure nothing caught: tells the user and marks the run
// as failed (exit code 1).
void HandleUnhandledException(std::exception_ptr failure);

// Runs a handler that Qt calls (a slot, an event entry point) so that nothing unwinds
// through Qt: a failure that escapes it goes to HandleUnhandledException.
void RunHandler(const std::function<void()>& handler);

// The main screen's available width and height (the screen less what the system keeps,
// such as a task bar). A test may stand in a size of its own; none restores the screen's.
QSize AvailableScreenSize();
void OverrideAvailableScreenSize(std::optional<QSize> size);

// Run-time class descriptions: which events a class handles by name. Registering a class
// again replaces its description.
void RegisterClass(const QString& className, const QSet<QString>& events);
bool ClassImplementsEvent(const QString& className, const QString& eventName);

} // namespace Runtime

// The handler to connect in a signal's place: it runs through Runtime::RunHandler. The
// signal's arguments are not passed on.
//
//     connect(button, &QPushButton::clicked, this, Guarded([this] { btnOk_Action(button); }));
template <typename Handler> auto Guarded(Handler handler)
{
    return [handler = std::move(handler)] { Runtime::RunHandler(handler); };
}
