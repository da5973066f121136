#include "App.h"

#include "AppUtils.h"
#include "PrefUtils.h"
#include "SSBMStore.h"
#include "Startup.h"

#include <QAction>

App::App(int& argc, char** argv)
    : FrameworkApplication(argc, argv)
{
}

void App::Event_Open()
{
    if (PrefsFilePath().isEmpty()) {
        // First run: the main window reads these defaults when it opens.
        SetPref(PrefKey::X, QString::number(-1));
        SetPref(PrefKey::Y, QString::number(-1));
        SetPref(PrefKey::LoadLast, QStringLiteral("True"));
        SetPref(PrefKey::FileName, QString());
        SetPref(PrefKey::Measurement, QString::number(0));
        SetPref(PrefKey::TabIndex, QString::number(0));
    }

    if (!CheckAppDataFolder()) {
        ShowWarning(QStringLiteral("Unable to create app data folder."), QString(), nullptr);
        Quit(0);
    }

    Shared::miReset()->setVisible(false);
    Shared::miReset()->setEnabled(false);
}

void App::Event_Close()
{
    CloseSSBM();
}

namespace Shared {

::App* App()
{
    return qobject_cast<::App*>(QCoreApplication::instance());
}

} // namespace Shared
