#include "shell/MenuBar1.h"

#include "framework/Framework.h"

#include <QKeySequence>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace {

struct ItemSpec {
    const char* name;
    const char* caption;
    const char* shortcut; // nullptr for a separator, which gets none
};

// Every entry is made the same way: name, caption, visible, shortcut. An entry is enabled
// as Qt makes it; the Edit items' states are worked out as their menu opens
// (framework/EditCommands.h).
void setUp(QAction* item, const ItemSpec& spec)
{
    item->setObjectName(QLatin1String(spec.name));
    // The caption "-" only marks a separator: as its text it would be drawn as a section
    // label beside the line.
    if (qstrcmp(spec.caption, "-") == 0)
        item->setSeparator(true);
    else
        item->setText(QString::fromUtf8(spec.caption));
    item->setVisible(true);
    if (spec.shortcut)
        item->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
}

QMenu* appendMenu(QMenuBar* bar, const char* name, const char* caption)
{
    auto* menu = new QMenu(bar);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    menu->setTitle(QString::fromUtf8(caption));
    bar->addMenu(menu);
    return menu;
}

// Items are appended to their menu, looked up by its name afresh for each one.
void addItem(QMenuBar* bar, const char* menuName, QAction* item, const ItemSpec& spec)
{
    auto* menu = bar->findChild<QMenu*>(QLatin1String(menuName), Qt::FindDirectChildrenOnly);
    item->setParent(menu);
    setUp(item, spec);
    menu->addAction(item);
}

void addItem(QMenuBar* bar, const char* menuName, const ItemSpec& spec)
{
    addItem(bar, menuName, new QAction(nullptr), spec);
}

} // namespace

MenuBar1::MenuBar1() = default;

void MenuBar1::Constructor()
{
    Untitled0();
    Untitled1();
    Untitled2();
}

void MenuBar1::Untitled0()
{
    appendMenu(this, "FileMenu", "&File");
    addItem(this, "FileMenu", {"miReset", "Reset permissions for this app", ""});
    addItem(this, "FileMenu", new QuitMenuItem, {"FileQuit", "E&xit", ""});
}

void MenuBar1::Untitled1()
{
    appendMenu(this, "EditMenu", "&Edit");
    addItem(this, "EditMenu", {"EditUndo", "&Undo", "Ctrl+Z"});
    addItem(this, "EditMenu", {"UntitledMenu1", "-", nullptr});
    addItem(this, "EditMenu", {"EditCut", "Cu&t", "Ctrl+X"});
    addItem(this, "EditMenu", {"EditCopy", "&Copy", "Ctrl+C"});
    addItem(this, "EditMenu", {"EditPaste", "&Paste", "Ctrl+V"});
    addItem(this, "EditMenu", {"EditClear", "&Delete", ""});
    addItem(this, "EditMenu", {"UntitledMenu0", "-", nullptr});
    addItem(this, "EditMenu", {"EditSelectAll", "Select &All", "Ctrl+A"});
}

void MenuBar1::Untitled2()
{
    appendMenu(this, "HelpMenu", "Help");
    addItem(this, "HelpMenu", {"HelpAbout", "About", ""});
    addItem(this, "HelpMenu", {"HelpHelp", "Help", ""});
    addItem(this, "HelpMenu", {"HelpWebsite", "Website", ""});
}

namespace Shared {

::MenuBar1* MenuBar1()
{
    static QPointer<::MenuBar1> kept;
    if (!kept) {
        auto built = std::make_unique<::MenuBar1>();
        built->Constructor();
        // Kept only once fully built; the runtime releases it at the very end.
        kept = built.release();
        Runtime::AddFinaliser([bar = kept.data()] { delete bar; });
    }
    return kept;
}

} // namespace Shared
