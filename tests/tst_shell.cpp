#include "core/AppDataFolder.h"
#include "shell/App.h"
#include "shell/AppUtils.h"
#include "shell/MenuBar1.h"
#include "shell/SSBMStore.h"
#include "shell/SSFolderitem.h"
#include "shell/SiteInfo.h"
#include "startup/Startup.h"
#include "tests/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

struct Entry {
    const char* menu;
    const char* name;
    const char* caption;
    const char* shortcut;
};

} // namespace

namespace {

// An Edit item as the Edit menu shows it: the states are worked out as the menu opens,
// from the field that has the focus.
QAction* editItemAsMenuOpens(const char* name)
{
    auto* menu = Shared::MenuBar1()->findChild<QMenu*>("EditMenu");
    menu->popup(QPoint());
    menu->hide();
    return Shared::MenuBar1()->findChild<QAction*>(name);
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void versionString_data();
    void versionString();
    void messageDialogs_data();
    void messageDialogs();
    void askYesNoIsTrueOnlyForYes_data();
    void askYesNoIsTrueOnlyForYes();
    void realBoxEscapeAnswersNo();
    void appDataFolder();
    void productPage();
    void bookmarkStoreIsInert();
    void menuBarIsSharedAndBuiltOnce();
    void menuEntries();
    void separatorsAreBareLines();
    void resetItemHiddenAfterOpen();
    void editItemsActOnFocusedField();
    void editItemsEnableThemselves();
};

void TestShell::versionString_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("fix");
    QTest::addColumn<QString>("text");
    QTest::newRow("this version") << 4 << 1 << "1.04.1";
    QTest::newRow("no fix") << 4 << 0 << "1.04";
    QTest::newRow("two-digit minor") << 10 << 1 << "1.10.1";
    QTest::newRow("negative fix") << 4 << -2 << "1.04.-2";
}

void TestShell::versionString()
{
    QFETCH(int, minor);
    QFETCH(int, fix);
    QFETCH(QString, text);
    App* app = Shared::App();
    const int was[] = {app->MajorVersion(), app->MinorVersion(), app->FixVersion()};
    app->SetVersion(1, minor, fix, 0, 3, {}, {}, {});
    const QString version = VersionString();
    app->SetVersion(was[0], was[1], was[2], 0, 3, {}, {}, {});
    QCOMPARE(version, text);
}

void TestShell::messageDialogs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("ask, no parent")
        << 0 << false << int(QMessageBox::Question) << QStringList{"Yes", "No"};
    QTest::newRow("ask, parent") << 0 << true << int(QMessageBox::Question)
                                 << QStringList{"Yes", "No"};
    QTest::newRow("warning, no parent")
        << 1 << false << int(QMessageBox::Warning) << QStringList{"OK"};
    QTest::newRow("warning, parent") << 1 << true << int(QMessageBox::Warning) << QStringList{"OK"};
    QTest::newRow("info, no parent")
        << 2 << false << int(QMessageBox::Information) << QStringList{"OK"};
    QTest::newRow("info, parent") << 2 << true << int(QMessageBox::Information)
                                  << QStringList{"OK"};
}

void TestShell::messageDialogs()
{
    QFETCH(int, kind);
    QFETCH(bool, withParent);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QWidget parent;
    MessageBoxAnswers answers;
    QWidget* owner = withParent ? &parent : nullptr;
    if (kind == 0)
        AskYesNo("Question?", "More words.", owner);
    else if (kind == 1)
        ShowWarning("Careful.", "", owner);
    else
        ShowInfo("Done.", "", owner);

    QCOMPARE(answers.Shown().size(), 1);
    const ShownMessage& shown = answers.Shown().first();
    QCOMPARE(shown.title, QStringLiteral("Voya"));
    QCOMPARE(int(shown.icon), icon);
    QCOMPARE(shown.buttons, buttons);
    QCOMPARE(shown.hadParent, withParent);
    QCOMPARE(shown.modality, withParent ? Qt::WindowModal : Qt::ApplicationModal);
    QCOMPARE(shown.informativeText, kind == 0 ? QStringLiteral("More words.") : QString());
}

void TestShell::askYesNoIsTrueOnlyForYes_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("result");
    QTest::newRow("yes") << "Yes" << true;
    QTest::newRow("no") << "No" << false;
    QTest::newRow("closed another way") << "" << false;
}

void TestShell::askYesNoIsTrueOnlyForYes()
{
    QFETCH(QString, answer);
    QFETCH(bool, result);
    MessageBoxAnswers answers;
    if (!answer.isEmpty())
        answers.Queue(answer);
    QCOMPARE(AskYesNo("Sure?", "", nullptr), result);
}

void TestShell::realBoxEscapeAnswersNo()
{
    // The real box, run modally, closed by Escape as a person would.
    const DialogSeam::MessageBoxRunner previous = DialogSeam::SetMessageBoxRunner({});
    QTimer::singleShot(50, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Escape);
    });
    const bool result = AskYesNo("Sure?", "", nullptr);
    DialogSeam::SetMessageBoxRunner(previous);
    QVERIFY(!result);
}

void TestShell::appDataFolder()
{
    TempHome home;
    // A fresh home lacks even the parent folders.
    QVERIFY(!QDir(home.Path() + "/.local").exists());
    QCOMPARE(AppDataFolder(), std::optional<QString>(home.DataFolder()));
    QVERIFY(QDir(home.DataFolder()).exists());
    // Existing folders are no failure, and removed ones are made again.
    QVERIFY(CheckAppDataFolder());
    QVERIFY(QDir(home.DataFolder()).removeRecursively());
    QVERIFY(CheckAppDataFolder());
    QVERIFY(QDir(home.DataFolder()).exists());
    QVERIFY(QDir(home.Path() + "/.local/share/Quenbrook").removeRecursively());
    QVERIFY(CheckAppDataFolder());
    QVERIFY(QDir(home.DataFolder()).exists());
}

void TestShell::productPage()
{
    OpenedUrls opened;
    OpenProductPage();
    QCOMPARE(opened.urls, QList<QUrl>{QUrl(SiteInfo::ProductPage)});
}

void TestShell::bookmarkStoreIsInert()
{
    QVERIFY(ResetSSBM());
    QVERIFY(ResetSSBM());
    QVERIFY(OpenSSBM());
    CloseSSBM();
    const QFileInfo file(QDir::tempPath());
    QVERIFY(SaveBookmark(file, "mark"));
    QCOMPARE(LoadBookmark(file), QString());

    SSFolderitem item;
    QVERIFY(item.SecurityScoped);
    QCOMPARE(item.CFURL, nullptr);
    QVERIFY(!item.StartAccess());
    item.SetBookmark("mark");
    QCOMPARE(item.Bookmark(), QString());
    QVERIFY(!SSFolderitem::FromBookmark(QByteArray()));
    QVERIFY(!SSFolderitem::FromBookmark("data"));
}

void TestShell::menuBarIsSharedAndBuiltOnce()
{
    QCOMPARE(Shared::MenuBar1(), Shared::MenuBar1());
    QCOMPARE(static_cast<QMenuBar*>(Shared::MenuBar1()), Shared::App()->MenuBar());
}

void TestShell::menuEntries()
{
    const Entry entries[] = {
        {"FileMenu", "miReset", "Reset permissions for this app", ""},
        {"FileMenu", "FileQuit", "E&xit", ""},
        {"EditMenu", "EditUndo", "&Undo", "Ctrl+Z"},
        {"EditMenu", "UntitledMenu1", "-", ""},
        {"EditMenu", "EditCut", "Cu&t", "Ctrl+X"},
        {"EditMenu", "EditCopy", "&Copy", "Ctrl+C"},
        {"EditMenu", "EditPaste", "&Paste", "Ctrl+V"},
        {"EditMenu", "EditClear", "&Delete", ""},
        {"EditMenu", "UntitledMenu0", "-", ""},
        {"EditMenu", "EditSelectAll", "Select &All", "Ctrl+A"},
        {"HelpMenu", "HelpAbout", "About", ""},
        {"HelpMenu", "HelpHelp", "Help", ""},
        {"HelpMenu", "HelpWebsite", "Website", ""},
    };
    MenuBar1* bar = Shared::MenuBar1();
    QStringList menus;
    for (QAction* action : bar->actions())
        menus << action->objectName() + ":" + action->text();
    QCOMPARE(menus, QStringList({"FileMenu:&File", "EditMenu:&Edit", "HelpMenu:Help"}));

    QHash<QString, QStringList> order;
    for (const Entry& entry : entries) {
        QAction* item = bar->findChild<QAction*>(entry.name);
        QVERIFY2(item, entry.name);
        const bool separator = qstrcmp(entry.caption, "-") == 0;
        QCOMPARE(item->isSeparator(), separator);
        QCOMPARE(item->text(), separator ? QString() : QString::fromUtf8(entry.caption));
        QCOMPARE(item->shortcut(), QKeySequence(QString::fromLatin1(entry.shortcut)));
        order[entry.menu] << entry.name;
    }
    for (auto it = order.cbegin(); it != order.cend(); ++it) {
        auto* menu = bar->findChild<QMenu*>(it.key());
        QVERIFY(menu);
        QStringList names;
        for (QAction* action : menu->actions())
            names << action->objectName();
        QCOMPARE(names, it.value());
    }
    QVERIFY(qobject_cast<QuitMenuItem*>(bar->findChild<QAction*>("FileQuit")));
    QCOMPARE(bar->findChild<QAction*>("FileQuit")->menuRole(), QAction::QuitRole);
}

void TestShell::separatorsAreBareLines()
{
    auto* edit = Shared::MenuBar1()->findChild<QMenu*>("EditMenu");
    QVERIFY(edit);
    // The same entries, with separators made the plain way.
    QMenu plain;
    int separators = 0;
    for (QAction* action : edit->actions()) {
        if (action->isSeparator()) {
            plain.addSeparator();
            ++separators;
        } else {
            plain.addAction(action->text())->setShortcut(action->shortcut());
        }
    }
    QCOMPARE(separators, 2);
    for (QMenu* menu : {edit, &plain}) {
        menu->popup(QPoint(20, 20));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
    }
    QCOMPARE(edit->height(), plain.height());
    edit->hide();
    plain.hide();
}

void TestShell::resetItemHiddenAfterOpen()
{
    TempHome home;
    Shared::miReset()->setVisible(true);
    Shared::miReset()->setEnabled(true);
    Shared::App()->RaiseOpen();
    QVERIFY(!Shared::miReset()->isVisible());
    QVERIFY(!Shared::miReset()->isEnabled());
    QCOMPARE(Shared::miReset(), Shared::MenuBar1()->findChild<QAction*>("miReset"));
}

void TestShell::editItemsActOnFocusedField()
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTest::keyClicks(field, "150");
    other->setText("untouched");

    // Chosen as the user does: the Edit menu opens first.
    auto item = [](const char* name) { return editItemAsMenuOpens(name); };
    item("EditSelectAll")->trigger();
    QCOMPARE(field->selectedText(), QStringLiteral("150"));
    item("EditCopy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("150"));
    item("EditCut")->trigger();
    QCOMPARE(field->text(), QString());
    item("EditUndo")->trigger();
    QCOMPARE(field->text(), QStringLiteral("150"));
    field->setCursorPosition(3);
    QGuiApplication::clipboard()->setText("9");
    item("EditPaste")->trigger();
    QCOMPARE(field->text(), QStringLiteral("1509"));
    field->setSelection(0, 2);
    item("EditClear")->trigger();
    QCOMPARE(field->text(), QStringLiteral("09"));
    QCOMPARE(other->text(), QStringLiteral("untouched"));
}

void TestShell::editItemsEnableThemselves()
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* readOnly = new QLineEdit("fixed", &window);
    readOnly->setReadOnly(true);
    auto* button = new QPushButton("OK", &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QGuiApplication::clipboard()->setText("x");
    auto enabled = [](const char* name) { return editItemAsMenuOpens(name)->isEnabled(); };

    field->setFocus();
    QVERIFY(!enabled("EditUndo"));
    QVERIFY(!enabled("EditCopy"));
    QVERIFY(!enabled("EditSelectAll"));
    QVERIFY(enabled("EditPaste"));
    QTest::keyClicks(field, "12");
    QVERIFY(enabled("EditSelectAll"));
    QVERIFY(enabled("EditUndo"));
    QVERIFY(!enabled("EditClear"));
    QVERIFY(!enabled("EditCut"));
    QVERIFY(!enabled("EditCopy"));
    field->selectAll();
    QVERIFY(enabled("EditCopy"));
    QVERIFY(enabled("EditCut"));
    QVERIFY(enabled("EditClear"));

    readOnly->setFocus();
    readOnly->selectAll();
    QVERIFY(enabled("EditCopy"));
    QVERIFY(!enabled("EditCut"));
    QVERIFY(!enabled("EditPaste"));
    QVERIFY(!enabled("EditClear"));

    // Paste never asks the clipboard what it holds: that would wait on another program.
    field->setFocus();
    QGuiApplication::clipboard()->clear();
    QVERIFY(enabled("EditPaste"));

    button->setFocus();
    for (const char* name :
         {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
        QVERIFY2(!enabled(name), name);
}

VOYA_TEST_MAIN(TestShell)
#include "tst_shell.moc"
