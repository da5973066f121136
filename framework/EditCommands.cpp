#include "framework/EditCommands.h"

#include "framework/Framework.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>

#include <array>
#include <functional>
#include <optional>

namespace {

// What an item's state is decided from: the field, and whether it holds a selection for
// the user (which it may not show while the menu bar has the focus).
struct Target {
    const QLineEdit& field;
    bool hasSelection;
};

struct Command {
    const char* itemName;
    std::function<bool(const Target&)> enabled;
    std::function<void(QLineEdit&)> run;
};

bool editable(const Target& target)
{
    return !target.field.isReadOnly();
}

bool selectionShown(const Target& target)
{
    return target.hasSelection && target.field.echoMode() == QLineEdit::Normal;
}

const std::array<Command, 6>& commands()
{
    static const std::array<Command, 6> table{{
        {"EditUndo", [](const Target& t) { return editable(t) && t.field.isUndoAvailable(); },
         [](QLineEdit& f) { f.undo(); }},
        {"EditCut", [](const Target& t) { return editable(t) && selectionShown(t); },
         [](QLineEdit& f) { f.cut(); }},
        {"EditCopy", [](const Target& t) { return selectionShown(t); },
         [](QLineEdit& f) { f.copy(); }},
        // Enabled for every editable field: only the program that owns the clipboard knows
        // what it holds, and asking it is a round trip it may never answer. The clipboard is
        // read once Paste is chosen.
        {"EditPaste", [](const Target& t) { return editable(t); }, [](QLineEdit& f) { f.paste(); }},
        {"EditClear", [](const Target& t) { return editable(t) && t.hasSelection; },
         [](QLineEdit& f) { f.del(); }},
        {"EditSelectAll", [](const Target& t) { return !t.field.text().isEmpty(); },
         [](QLineEdit& f) { f.selectAll(); }},
    }};
    return table;
}

// A field's selection: the end it was started from and the end the cursor is at.
struct Selection {
    QPointer<QLineEdit> field;
    QString text;
    int anchor;
    int cursor;
};

// The items act on the field the user was in when the menu opened, on the selection they
// made there. Their states are worked out only when their menu is about to show, so that
// typing never waits for them; while the menu is closed, the focused field serves its own
// editing keys.
//
// A menu bar opened from the keyboard (Alt+E, or Alt on its own, or Escape from one of its
// menus) takes the focus, and a QLineEdit drops its selection when the menu bar takes it:
// the item chosen next would act on no selection. So the selection is held while the menu
// bar has the focus, and given back when the bar hands the focus back to the field, which
// it does before the chosen item runs.
class EditItemServer : public QObject {
public:
    explicit EditItemServer(QMenuBar* bar)
        : QObject(bar)
    {
        setObjectName(QStringLiteral("StandardEditItems"));
        QSet<QMenu*> menus;
        for (const Command& command : commands()) {
            QAction* item = bar->findChild<QAction*>(QLatin1String(command.itemName));
            if (!item)
                continue;
            items_.push_back({item, &command});
            connect(item, &QAction::triggered, this, Guarded([this, &command] { run(command); }));
            if (auto* menu = qobject_cast<QMenu*>(item->parent()))
                menus.insert(menu);
        }
        for (QMenu* menu : std::as_const(menus))
            connect(menu, &QMenu::aboutToShow, this, Guarded([this] { update(); }));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (auto* field = qobject_cast<QLineEdit*>(now))
                field->installEventFilter(this);
            if (!qobject_cast<QMenuBar*>(now))
                held_.reset();
        });
    }

protected:
    // Installed on every field that has had the focus.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto reason = [event] { return static_cast<QFocusEvent*>(event)->reason(); };
        if (event->type() == QEvent::FocusOut && reason() == Qt::MenuBarFocusReason)
            hold(static_cast<QLineEdit*>(watched));
        else if (event->type() == QEvent::FocusIn && reason() == Qt::MenuBarFocusReason)
            giveBack(static_cast<QLineEdit*>(watched));
        return false;
    }

private:
    struct Item {
        QAction* action;
        const Command* command;
    };

    void hold(QLineEdit* field)
    {
        const int cursor = field->cursorPosition();
        const int start = field->selectionStart();
        const int anchor = start < 0 ? cursor : cursor == start ? field->selectionEnd() : start;
        held_ = Selection{field, field->text(), anchor, cursor};
    }

    // Whether a selection of field's is held that can be given back: its text is unchanged.
    bool holdsSelectionOf(const QLineEdit* field) const
    {
        return held_ && held_->field == field && held_->anchor != held_->cursor &&
               field->text() == held_->text;
    }

    void giveBack(QLineEdit* field)
    {
        if (holdsSelectionOf(field))
            field->setSelection(held_->anchor, held_->cursor - held_->anchor);
        held_.reset();
    }

    // The focused field, or the one whose selection is held while the menu bar has the
    // focus.
    QLineEdit* targetField() const
    {
        QWidget* focused = QApplication::focusWidget();
        if (auto* field = qobject_cast<QLineEdit*>(focused))
            return field;
        return qobject_cast<QMenuBar*>(focused) && held_ ? held_->field.data() : nullptr;
    }

    void update()
    {
        QLineEdit* field = targetField();
        const bool selection = field && (field->hasSelectedText() || holdsSelectionOf(field));
        for (const Item& item : items_)
            item.action->setEnabled(field && item.command->enabled({*field, selection}));
    }

    void run(const Command& command)
    {
        QLineEdit* field = targetField();
        if (!field)
            return;
        giveBack(field);
        command.run(*field);
    }

    QList<Item> items_;
    std::optional<Selection> held_;
};

} // namespace

void ServeStandardEditItems(QMenuBar* bar)
{
    if (!bar->findChild<QObject*>(QStringLiteral("StandardEditItems"), Qt::FindDirectChildrenOnly))
        new EditItemServer(bar);
}
