#include "framework/Framework.h"

#include "framework/DialogSeam.h"
#include "framework/EditCommands.h"
#include "framework/TerminationSignals.h"

#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <utility>
#include <vector>

FrameworkApplication::FrameworkApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Quitting is the system's decision (its main window quits when it closes), never
    // a side effect of the last window going away.
    setQuitOnLastWindowClosed(false);
    // The system ending the program ends it as the quit item does.
    QuitOnTerminationSignals(this, [this] { QuitFromMenu(); });
}

FrameworkApplication::~FrameworkApplication() = default;

FrameworkApplication* FrameworkApplication::Running()
{
    return qobject_cast<FrameworkApplication*>(QCoreApplication::instance());
}

void FrameworkApplication::SetVersion(int major, int minor, int fix, int, int, const QString&,
                                      const QString&, const QString&)
{
    major_ = major;
    minor_ = minor;
    fix_ = fix;
}

void FrameworkApplication::SetMenuBar(QMenuBar* bar)
{
    menuBar_ = bar;
    if (bar)
        ServeStandardEditItems(bar);
}

void FrameworkApplication::Quit(int exitCode)
{
    quitRequested_ = true;
    exitCode_ = exitCode;
    if (inEventLoop_)
        exit(exitCode);
}

void FrameworkApplication::QuitFromMenu()
{
    closeAllWindows();
    // A window that refused to close cancels the quit.
    for (QWidget* window : topLevelWidgets()) {
        if (window->isVisible() && window->isWindow())
            return;
    }
    Quit(0);
}

int FrameworkApplication::Run(const std::function<void()>& openDefaultWindow)
{
    Event_Open();
    if (!quitRequested_)
        openDefaultWindow();
    if (!quitRequested_) {
        inEventLoop_ = true;
        const int code = exec();
        inEventLoop_ = false;
        if (!quitRequested_)
            exitCode_ = code;
    }
    Event_Close();
    return exitCode_;
}

bool FrameworkApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Runtime::HandleUnhandledException(std::current_exception());
        return false;
    }
}

QuitMenuItem::QuitMenuItem(QObject* parent)
    : QAction(parent)
{
    setMenuRole(QAction::QuitRole);
    connect(this, &QAction::triggered, this, Guarded([] {
                if (FrameworkApplication* app = FrameworkApplication::Running())
                    app->QuitFromMenu();
            }));
}

namespace Runtime {

namespace {

struct State {
    int* argc = nullptr;
    char** argv = nullptr;
    int exitCode = 0;
    std::vector<std::function<void()>> finalisers;
    QHash<QString, QSet<QString>> classes;
    bool handlingFailure = false;
    std::optional<QSize> availableScreenSize;
};

State& state()
{
    static State s;
    return s;
}

QString describe(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unknown failure.");
    }
}

} // namespace

void Initialise(int& argc, char** argv)
{
    state().argc = &argc;
    state().argv = argv;
    state().exitCode = 0;
}

int& Argc()
{
    return *state().argc;
}

char** Argv()
{
    return state().argv;
}

void AddFinaliser(std::function<void()> finaliser)
{
    state().finalisers.push_back(std::move(finaliser));
}

void RunFinalisers()
{
    auto& finalisers = state().finalisers;
    while (!finalisers.empty()) {
        auto last = std::move(finalisers.back());
        finalisers.pop_back();
        last();
    }
}

void SetExitCode(int code)
{
    state().exitCode = code;
}

int ExitCode()
{
    return state().exitCode;
}

std::exception_ptr Try(const std::function<void()>& code)
{
    try {
        code();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void HandleUnhandledException(std::exception_ptr failure)
{
    SetExitCode(1);
    FrameworkApplication* app = FrameworkApplication::Running();
    const QString what = describe(failure);
    if (!app || state().handlingFailure) {
        std::fprintf(stderr, "Unhandled failure: %s\n", qPrintable(what));
    } else {
        state().handlingFailure = true;
        QMessageBox box;
        box.setIcon(QMessageBox::Critical);
        // Titled like the program's own dialogs; the display name is the executable's.
        box.setWindowTitle(app->ProductName());
        box.setText(QObject::tr("An unexpected error occurred, and the application will close."));
        box.setInformativeText(what);
        box.addButton(QObject::tr("OK"), QMessageBox::AcceptRole);
        DialogSeam::RunMessageBox(box);
        state().handlingFailure = false;
    }
    if (app)
        app->Quit(1);
}

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        HandleUnhandledException(std::current_exception());
    }
}

QSize AvailableScreenSize()
{
    if (state().availableScreenSize)
        return *state().availableScreenSize;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

void OverrideAvailableScreenSize(std::optional<QSize> size)
{
    state().availableScreenSize = size;
}

void RegisterClass(const QString& className, const QSet<QString>& events)
{
    state().classes.insert(className, events);
}

bool ClassImplementsEvent(const QString& className, const QString& eventName)
{
    return state().classes.value(className).contains(eventName);
}

} // namespace Runtime
