#include "startup/Startup.h"

#include "calculator/MainWindow.h"
#include "conversions/ConversionsWindow.h"
#include "core/CalcFileType.h"
#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "shell/AppUtils.h"
#include "shell/MenuBar1.h"
#include "shell/SiteInfo.h"
#include "startup/Version.h"

#include <QPointer>
#include <QWidget>

int ProgramEntry(int& argc, char** argv)
{
    Runtime::Initialise(argc, argv);
    RunStartupInitialisers();
    AppMain();
    Runtime::RunFinalisers();
    return Runtime::ExitCode();
}

void RunStartupInitialisers()
{
    Runtime::RegisterClass(QStringLiteral("App.App"),
                           {QStringLiteral("Open"), QStringLiteral("Close")});
    MainWindow::RegisterClass();
    ConversionsWindow::RegisterClass();
    Runtime::RegisterClass(QStringLiteral("MenuBar1.MenuBar1"), {});
    SandboxedBuild = false;
    Runtime::RegisterClass(QStringLiteral("SSFolderitem.SSFolderitem"), {});
    AboutWindow::RegisterClass();
}

void AppMain()
{
    const std::exception_ptr failure = Runtime::Try([] {
        StartupSteps();
        const int code = Shared::App()->Run(OpenDefaultWindow);
        // A failure already reported keeps its exit code.
        if (Runtime::ExitCode() == 0)
            Runtime::SetExitCode(code);
    });
    if (failure)
        Runtime::HandleUnhandledException(failure);
}

void StartupSteps()
{
    // Qt follows the system's light or dark appearance, and prepares its own classes and
    // plug-ins when the application object is made; what is left is the system's own.
    InitFileTypes();
    CreateApp();
}

void InitFileTypes()
{
    InitCalcFileType();
}

void CreateApp()
{
    auto* app = new App(Runtime::Argc(), Runtime::Argv());
    Runtime::AddFinaliser([app] {
        // Windows left open (after a failure, say) go before the application does; a
        // window with a parent goes with its parent.
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->parentWidget())
                windows << window;
        }
        qDeleteAll(windows);
        delete app;
    });
    app->Constructor();
    // A final release (stage 3), no pre-release (0).
    app->SetVersion(Version::Major, Version::Minor, Version::Fix, 0, 3, QString(), QString(),
                    QString());
    app->SetProductName(QString::fromLatin1(SiteInfo::ProductName));
    if (!QGuiApplication::primaryScreen())
        throw NilObjectException("No display is available.");
    app->SetMenuBar(Shared::MenuBar1());
}

void OpenDefaultWindow()
{
    Shared::MainWindow();
}
