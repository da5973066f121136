#include "calculator/MainWindow.h"
#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "shell/AppUtils.h"
#include "shell/MenuBar1.h"
#include "shell/SiteInfo.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// Takes every web address and opens none.
class RefusingHandler : public QObject {
public:
    RefusingHandler()
    {
        // A method it lacks: every open is refused.
        QDesktopServices::setUrlHandler("https", this, "refuse");
    }
    ~RefusingHandler() override { QDesktopServices::unsetUrlHandler("https"); }
};

// What the About window showed while it was up.
struct AboutSeen {
    QPointer<AboutWindow> window;
    bool modal = false;
    QStringList texts;
};

// Looks at the About window once it is up, then presses its "OK".
void closeAboutWhenShown(AboutSeen& seen)
{
    QTimer::singleShot(0, [&seen] {
        seen.window = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
        if (!seen.window)
            return;
        seen.modal = seen.window->isModal() && seen.window->isVisible();
        for (QLabel* label : seen.window->findChildren<QLabel*>())
            seen.texts << label->text();
        QTest::mouseClick(seen.window->btnOk(), Qt::LeftButton);
    });
}

// How an Edit item is chosen: from the keyboard (Alt+E, then the item's letter), from the
// keyboard with Alt pressed and released on its own first, or with the mouse.
enum class Path { Keyboard, AltAlone, Mouse };

// Opens the Edit menu of the window's menu bar the way the path says.
QMenu* openEditMenu(MainWindow& window, Path path)
{
    QMenu* menu = window.EditMenu();
    QWidget* focused = QApplication::focusWidget();
    switch (path) {
    case Path::Keyboard:
        QTest::keyClick(focused, Qt::Key_E, Qt::AltModifier);
        break;
    case Path::AltAlone:
        QTest::keyClick(focused, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(window.menuWidget(), Qt::Key_E);
        break;
    case Path::Mouse: {
        auto* bar = qobject_cast<QMenuBar*>(window.menuWidget());
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        break;
    }
    }
    return QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

// Chooses the item from the open Edit menu: its letter, or a click on it.
void chooseEditItem(QMenu& menu, QAction& item, Path path)
{
    if (path == Path::Mouse) {
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&item).center());
        return;
    }
    const QString caption = item.text();
    const qsizetype mark = caption.indexOf(QLatin1Char('&'));
    QTest::keyClick(&menu, caption.at(mark + 1).toLower().toLatin1());
}

} // namespace

class TestMainWindowMenus : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Shared::App()->ClearQuitRequest(); }
    void helpOpensProductPageAndWebsite();
    void refusedProductPageIsQuiet();
    void aboutShownModallyAndAfresh();
    void resetAsksAndReports_data();
    void resetAsksAndReports();
    void resetServedFromItsItem();
    void editItemsActOnTheSelectionHoweverChosen_data();
    void editItemsActOnTheSelectionHoweverChosen();
    void escapeLeavesTheSelection_data();
    void escapeLeavesTheSelection();
};

void TestMainWindowMenus::helpOpensProductPageAndWebsite()
{
    MainWindow window;
    OpenedUrls opened;
    window.HelpHelp()->trigger();
    window.HelpWebsite()->trigger();
    QCOMPARE(opened.urls, QList<QUrl>({QUrl(SiteInfo::ProductPage), QUrl(SiteInfo::Website)}));
    QVERIFY(opened.urls[0] != opened.urls[1]);
    QVERIFY(window._HelpHelp_Action());
    QVERIFY(window._HelpWebsite_Action());
    QCOMPARE(opened.urls.size(), 4);
    // The web site is the one the About window shows and opens.
    AboutWindow* about = Shared::AboutWindow();
    QCOMPARE(QUrl(about->stURL()->text()), opened.urls[1]);
    delete about;
}

void TestMainWindowMenus::refusedProductPageIsQuiet()
{
    MainWindow window;
    RefusingHandler refusing;
    MessageBoxAnswers answers;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method"));
    QVERIFY(window._HelpHelp_Action());
    QVERIFY(answers.Shown().isEmpty());
}

void TestMainWindowMenus::aboutShownModallyAndAfresh()
{
    MainWindow window;
    AboutSeen first, second;
    closeAboutWhenShown(first);
    window.HelpAbout()->trigger();
    QVERIFY(first.window.isNull()); // closed and gone when the choice returns
    QVERIFY(first.modal);
    QVERIFY(first.texts.contains("Voya"));
    QVERIFY(first.texts.contains("Version 1.04.1"));

    closeAboutWhenShown(second);
    QVERIFY(window._HelpAbout_Action());
    QVERIFY(second.modal);
    QVERIFY(second.window.isNull());
    QCOMPARE(second.texts, first.texts);
}

void TestMainWindowMenus::resetAsksAndReports_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("yes") << "Yes";
    QTest::newRow("no") << "No";
    QTest::newRow("closed") << "";
}

void TestMainWindowMenus::resetAsksAndReports()
{
    QFETCH(QString, answer);
    MainWindow window;
    MessageBoxAnswers answers;
    if (!answer.isEmpty())
        answers.Queue(answer);
    QVERIFY(window._miReset_Action());

    QCOMPARE(answers.Shown().size(), answer == "Yes" ? 2 : 1);
    const ShownMessage& question = answers.Shown()[0];
    QCOMPARE(question.text, QStringLiteral("Are you sure you want to reset permissions?"));
    QCOMPARE(question.informativeText, QString());
    QCOMPARE(int(question.icon), int(QMessageBox::Question));
    QCOMPARE(question.buttons, QStringList({"Yes", "No"}));
    QVERIFY(!question.hadParent);
    QCOMPARE(question.modality, Qt::ApplicationModal);
    if (answer != "Yes")
        return;
    const ShownMessage& outcome = answers.Shown()[1];
    QCOMPARE(outcome.text, QStringLiteral("Ok, permissions have been reset."));
    QCOMPARE(outcome.informativeText, QString());
    QCOMPARE(int(outcome.icon), int(QMessageBox::Information));
    QCOMPARE(outcome.buttons, QStringList({"OK"}));
    QCOMPARE(outcome.parent.data(), &window);
    QCOMPARE(outcome.modality, Qt::WindowModal);
}

void TestMainWindowMenus::resetServedFromItsItem()
{
    MainWindow window;
    MessageBoxAnswers answers;
    QAction* item = window.miReset();
    const bool wasEnabled = item->isEnabled();
    // Hidden and disabled at start; a choice of it still reaches the handler.
    item->setEnabled(true);
    answers.Queue("Yes");
    item->trigger();
    item->setEnabled(wasEnabled);
    QCOMPARE(answers.Shown().size(), 2);
    QCOMPARE(answers.Shown()[1].text, QStringLiteral("Ok, permissions have been reset."));
}

void TestMainWindowMenus::editItemsActOnTheSelectionHoweverChosen_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("result");
    // The distance of "Fuel per journey" at 45 MPG; the clipboard holds "150" before.
    struct Row {
        const char* name;
        const char* item;
        const char* typed;
        int start, length;
        const char* text;
        const char* selected;
        const char* clipboard;
        const char* result;
    };
    const Row rows[] = {
        {"Delete", "EditClear", "12345", 3, 2, "123", "", "150",
         "You will need 2.73 gallons of fuel (12.43 litres)"},
        {"Paste", "EditPaste", "99", 0, 2, "150", "", "150",
         "You will need 3.33 gallons of fuel (15.15 litres)"},
        {"Copy", "EditCopy", "150", 0, 3, "150", "150", "150",
         "You will need 3.33 gallons of fuel (15.15 litres)"},
        {"Cut", "EditCut", "1505", 3, 1, "150", "", "5",
         "You will need 3.33 gallons of fuel (15.15 litres)"},
        {"Undo", "EditUndo", "150", 1, 2, "", "", "150", ""},
        {"Select All", "EditSelectAll", "150", 1, 0, "150", "150", "150",
         "You will need 3.33 gallons of fuel (15.15 litres)"},
    };
    const std::pair<const char*, Path> paths[] = {
        {"Alt+E", Path::Keyboard}, {"Alt, E", Path::AltAlone}, {"mouse", Path::Mouse}};
    for (const Row& row : rows) {
        for (const auto& [pathName, path] : paths) {
            QTest::addRow("%s, %s", row.name, pathName)
                << int(path) << row.item << row.typed << row.start << row.length << row.text
                << row.selected << row.clipboard << row.result;
        }
    }
}

void TestMainWindowMenus::editItemsActOnTheSelectionHoweverChosen()
{
    QFETCH(int, path);
    QFETCH(QString, itemName);
    QFETCH(QString, typed);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, clipboard);
    QFETCH(QString, result);
    TempHome home;
    MainWindow window;
    window.Event_Open();
    window.TabPanel1()->setCurrentIndex(2);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClicks(window.edMPG3(), "45");
    QLineEdit* field = window.edDist3();
    field->setFocus();
    QTest::keyClicks(field, typed);
    field->setSelection(selectionStart, selectionLength);
    QGuiApplication::clipboard()->setText("150");

    QMenu* menu = openEditMenu(window, Path(path));
    QVERIFY(menu);
    QAction* item = menu->findChild<QAction*>(itemName);
    QVERIFY(item);
    // Shown enabled exactly when it has something to act on.
    QVERIFY(item->isEnabled());
    chooseEditItem(*menu, *item, Path(path));
    QTRY_VERIFY(!menu->isVisible());

    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->text(), text);
    QCOMPARE(field->selectedText(), selected);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(window.stResult3()->text(), result);
}

void TestMainWindowMenus::escapeLeavesTheSelection_data()
{
    QTest::addColumn<int>("path");
    QTest::newRow("Alt+E") << int(Path::Keyboard);
    QTest::newRow("Alt, E") << int(Path::AltAlone);
    QTest::newRow("mouse") << int(Path::Mouse);
}

void TestMainWindowMenus::escapeLeavesTheSelection()
{
    QFETCH(int, path);
    TempHome home;
    MainWindow window;
    window.Event_Open();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit* field = window.edPPL1();
    field->setFocus();
    QTest::keyClicks(field, "12345");
    field->setSelection(5, -2);

    QMenu* menu = openEditMenu(window, Path(path));
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    // From the keyboard the menu bar keeps the focus until a second Escape.
    if (QApplication::focusWidget() != field)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->text(), QStringLiteral("12345"));
    QCOMPARE(field->selectedText(), QStringLiteral("45"));
    QCOMPARE(field->cursorPosition(), 3);
    // Typing goes on where the user left off: over the selection.
    QTest::keyClicks(field, "9");
    QCOMPARE(field->text(), QStringLiteral("1239"));
}

VOYA_TEST_MAIN(TestMainWindowMenus)
#include "tst_mainwindow_menus.moc"
