#include "framework/EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <functional>

namespace {

struct Command {
    const char* itemName;
    std::function<bool(const QLineEdit&)> enabled;
    std::function<void(QLineEdit&)> run;
};

bool editable(const QLineEdit& field)
{
    return !field.isReadOnly();
}

bool selectionShown(const QLineEdit& field)
{
    return field.hasSelectedText() && field.echoMode() == QLineEdit::Normal;
}

const std::array<Command, 6>& commands()
{
    static const std::array<Command, 6> table{{
        {"EditUndo", [](const QLineEdit& f) { return editable(f) && f.isUndoAvailable(); },
         [](QLineEdit& f) { f.undo(); }},
        {"EditCut", [](const QLineEdit& f) { return editable(f) && selectionShown(f); },
         [](QLineEdit& f) { f.cut(); }},
        {"EditCopy", [](const QLineEdit& f) { return selectionShown(f); },
         [](QLineEdit& f) { f.copy(); }},
        {"EditPaste",
         [](const QLineEdit& f) {
             return editable(f) && !QGuiApplication::clipboard()->text().isEmpty();
         },
         [](QLineEdit& f) { f.paste(); }},
        {"EditClear", [](const QLineEdit& f) { return editable(f) && f.hasSelectedText(); },
         [](QLineEdit& f) { f.del(); }},
        {"EditSelectAll", [](const QLineEdit& f) { return !f.text().isEmpty(); },
         [](QLineEdit& f) { f.selectAll(); }},
    }};
    return table;
}

// The items act on whichever field has the focus when one is chosen. Their states are
// worked out only when their menu is about to show: Paste's asks the clipboard, which on
// X11 is a round trip to the program that owns it, and no keystroke may wait for that.
// While the menu is closed, the focused field serves its own editing keys.
class EditItemServer : public QObject {
public:
    explicit EditItemServer(QMenuBar* bar)
        : QObject(bar)
    {
        setObjectName(QStringLiteral("StandardEditItems"));
        for (const Command& command : commands()) {
            QAction* item = bar->findChild<QAction*>(QLatin1String(command.itemName));
            if (!item)
                continue;
            items_.push_back({item, &command});
            connect(item, &QAction::triggered, this, [&command] {
                if (QLineEdit* field = focusedField())
                    command.run(*field);
            });
            if (auto* menu = qobject_cast<QMenu*>(item->parent()))
                connect(menu, &QMenu::aboutToShow, this, &EditItemServer::update,
                        Qt::UniqueConnection);
        }
    }

private:
    struct Item {
        QAction* action;
        const Command* command;
    };

    static QLineEdit* focusedField()
    {
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }

    void update()
    {
        const QLineEdit* field = focusedField();
        for (const Item& item : items_)
            item.action->setEnabled(field && item.command->enabled(*field));
    }

    QList<Item> items_;
};

} // namespace

void ServeStandardEditItems(QMenuBar* bar)
{
    if (!bar->findChild<QObject*>(QStringLiteral("StandardEditItems"), Qt::FindDirectChildrenOnly))
        new EditItemServer(bar);
}
