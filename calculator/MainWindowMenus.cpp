#include "calculator/MainWindow.h"

#include "framework/Framework.h"
#include "shell/AboutWindow.h"
#include "shell/AppUtils.h"
#include "shell/SSBMStore.h"
#include "shell/SiteInfo.h"

#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

// Menu entries.

namespace {

template <typename T> T* menuEntry(const QMainWindow* window, const char* name)
{
    QWidget* bar = window->menuWidget();
    return bar ? bar->findChild<T*>(QLatin1String(name)) : nullptr;
}

} // namespace

QMenu* MainWindow::HelpMenu() const
{
    return menuEntry<QMenu>(this, "HelpMenu");
}
QAction* MainWindow::HelpWebsite() const
{
    return menuEntry<QAction>(this, "HelpWebsite");
}
QAction* MainWindow::HelpHelp() const
{
    return menuEntry<QAction>(this, "HelpHelp");
}
QAction* MainWindow::HelpAbout() const
{
    return menuEntry<QAction>(this, "HelpAbout");
}
QMenu* MainWindow::EditMenu() const
{
    return menuEntry<QMenu>(this, "EditMenu");
}
QAction* MainWindow::EditSelectAll() const
{
    return menuEntry<QAction>(this, "EditSelectAll");
}
QAction* MainWindow::UntitledMenu0() const
{
    return menuEntry<QAction>(this, "UntitledMenu0");
}
QAction* MainWindow::EditClear() const
{
    return menuEntry<QAction>(this, "EditClear");
}
QAction* MainWindow::EditPaste() const
{
    return menuEntry<QAction>(this, "EditPaste");
}
QAction* MainWindow::EditCopy() const
{
    return menuEntry<QAction>(this, "EditCopy");
}
QAction* MainWindow::EditCut() const
{
    return menuEntry<QAction>(this, "EditCut");
}
QAction* MainWindow::UntitledMenu1() const
{
    return menuEntry<QAction>(this, "UntitledMenu1");
}
QAction* MainWindow::EditUndo() const
{
    return menuEntry<QAction>(this, "EditUndo");
}
QMenu* MainWindow::FileMenu() const
{
    return menuEntry<QMenu>(this, "FileMenu");
}
QuitMenuItem* MainWindow::FileQuit() const
{
    return menuEntry<QuitMenuItem>(this, "FileQuit");
}
QAction* MainWindow::miReset() const
{
    return menuEntry<QAction>(this, "miReset");
}

void MainWindow::AddMenuHandlers(QObject* target)
{
    auto* window = qobject_cast<MainWindow*>(target);
    if (!window)
        throw NilObjectException("Menu handlers need a main window.");
    RegisterMenuHandler(QStringLiteral("HelpHelp"),
                        [window] { return window->_HelpHelp_Action(); });
    RegisterMenuHandler(QStringLiteral("HelpAbout"),
                        [window] { return window->_HelpAbout_Action(); });
    RegisterMenuHandler(QStringLiteral("HelpWebsite"),
                        [window] { return window->_HelpWebsite_Action(); });
    RegisterMenuHandler(QStringLiteral("miReset"), [window] { return window->_miReset_Action(); });
}

void MainWindow::RegisterMenuHandler(const QString& itemName, std::function<bool()> handler)
{
    menuHandlers_.insert(itemName, std::move(handler));
    if (QAction* item = menuEntry<QAction>(this, qPrintable(itemName))) {
        // A choice is dispatched to the handler registered under the item's name.
        const auto dispatch = [this, itemName] {
            if (const auto handler = menuHandlers_.value(itemName))
                handler();
        };
        connect(item, &QAction::triggered, this, Guarded(dispatch));
    }
}

bool MainWindow::_HelpHelp_Action()
{
    OpenProductPage();
    return true;
}

bool MainWindow::_HelpAbout_Action()
{
    // Returns once the About window has closed; closing it also ends it.
    Shared::AboutWindow()->exec();
    return true;
}

bool MainWindow::_HelpWebsite_Action()
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(SiteInfo::Website)));
    return true;
}

bool MainWindow::_miReset_Action()
{
    // Asked of the whole application; the outcome is told in this window.
    if (AskYesNo(QStringLiteral("Are you sure you want to reset permissions?"), QString(),
                 nullptr)) {
        if (ResetSSBM()) {
            ShowInfo(QStringLiteral("Ok, permissions have been reset."), QString(), this);
        } else {
            ShowWarning(QStringLiteral("There was a problem resetting permissions."),
                        QStringLiteral("Try quitting this app, starting it again, and "
                                       "resetting permissions again."),
                        this);
        }
    }
    return true;
}
