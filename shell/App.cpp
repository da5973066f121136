#include "shell/App.h"

#include "core/AppDataFolder.h"
#include "core/PrefUtils.h"
#include "shell/AppUtils.h"
#include "shell/SSBMStore.h"

#include <QAction>
#include <QMenuBar>

#include <optional>

App::App(int& argc, char** argv)
    : FrameworkApplication(argc, argv)
{
}

void App::Event_Open()
{
    if (PrefsFilePath().isEmpty()) {
        // First run: the main window reads these defaults when it opens.
        for (const PrefDefault& setting : FirstRunPrefs)
            SetPref(setting.key, setting.value);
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

QAction* miReset()
{
    ::App* app = App();
    if (!app || !app->MenuBar())
        throw NilObjectException("There is no application menu bar.");
    return app->MenuBar()->findChild<QAction*>(QStringLiteral("miReset"));
}

QPixmap App48()
{
    static bool initialised = false;
    static std::optional<QPixmap> cache;
    if (!initialised) {
        initialised = true;
        cache.reset();
        // Pixmaps must go before the application object does.
        Runtime::AddFinaliser([] {
            cache.reset();
            initialised = false;
        });
    }
    if (!cache) {
        QPixmap picture(QCoreApplication::applicationDirPath() + QStringLiteral("/App48.png"));
        if (!picture.isNull())
            cache = picture;
    }
    return cache.value_or(QPixmap());
}

} // namespace Shared
