#include "calculator/MainWindow.h"
#include "framework/Framework.h"
#include "shell/App.h"
#include "shell/MenuBar1.h"
#include "tests/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTabBar>

#include <functional>
#include <memory>

namespace {

struct Control {
    const char* name;
    const char* kind;
    int page; // 0: on the window; n: page n of the tab panel
    int left, top, width, height;
    const char* text;
};

const Control controls[] = {
    {"pmMeasurement", "QComboBox", 0, 18, 311, 132, 20, u8""},
    {"cbLoadLast", "QCheckBox", 0, 15, 343, 263, 20, u8"Load last saved file when app starts"},
    {"btnLoad", "QPushButton", 0, 94, 375, 80, 20, u8"Load"},
    {"btnSave", "QPushButton", 0, 186, 375, 80, 20, u8"Save as"},
    {"btnNew", "QPushButton", 0, 324, 375, 67, 20, u8"Clear"},
    {"stFileName", "QLabel", 0, 20, 282, 450, 20, u8"<filename>"},
    {"btnConversions", "QPushButton", 0, 348, 311, 122, 20, u8"Conversions..."},
    {"TabPanel1", "QTabWidget", 0, 18, 14, 452, 256, u8""},
    {"StaticText12", "QLabel", 1, 37, 62, 340, 20,
     u8"Calculate how much a journey will actually cost"},
    {"StaticText18", "QLabel", 1, 37, 161, 98, 20, u8"Distance miles"},
    {"edDist1", "QLineEdit", 1, 147, 160, 66, 22, u8""},
    {"StaticText17", "QLabel", 1, 37, 126, 98, 20, u8"MPG"},
    {"edMPG1", "QLineEdit", 1, 147, 126, 66, 22, u8""},
    {"edPPL1", "QLineEdit", 1, 147, 94, 66, 22, u8""},
    {"StaticText4", "QLabel", 1, 37, 94, 98, 20, u8"Cost per litre"},
    {"stResult1", "ElidingLabel", 1, 37, 202, 412, 49, u8"stResult1"},
    {"StaticText13", "QLabel", 2, 37, 62, 174, 20, u8"Calculate real-life MPG"},
    {"edDist2", "QLineEdit", 2, 147, 160, 66, 22, u8""},
    {"StaticText21", "QLabel", 2, 37, 161, 98, 20, u8"Distance miles"},
    {"StaticText22", "QLabel", 2, 37, 127, 82, 20, u8"Spent"},
    {"CurSym1", "QLabel", 2, 122, 127, 13, 20, u8"£"},
    {"edSpent2", "QLineEdit", 2, 147, 126, 66, 22, u8""},
    {"edPPL2", "QLineEdit", 2, 147, 94, 66, 22, u8""},
    {"StaticText5", "QLabel", 2, 37, 94, 98, 20, u8"Cost per litre"},
    {"stResult2", "ElidingLabel", 2, 37, 201, 412, 50, u8"stResult2"},
    {"stResult3", "ElidingLabel", 3, 34, 168, 417, 70, u8"stResult3"},
    {"edDist3", "QLineEdit", 3, 147, 126, 66, 22, u8""},
    {"StaticText23", "QLabel", 3, 34, 129, 98, 20, u8"Distance miles"},
    {"StaticText24", "QLabel", 3, 37, 94, 98, 20, u8"MPG"},
    {"edMPG3", "QLineEdit", 3, 147, 94, 66, 22, u8""},
    {"StaticText14", "QLabel", 3, 37, 62, 394, 20,
     u8"Calculate how much fuel you'll need for a given journey"},
    {"edMPG4", "QLineEdit", 4, 147, 160, 66, 22, u8""},
    {"stResult4", "ElidingLabel", 4, 37, 200, 413, 53, u8"stResult4"},
    {"StaticText27", "QLabel", 4, 37, 161, 98, 20, u8"MPG (optional)"},
    {"StaticText26", "QLabel", 4, 37, 127, 82, 20, u8"Spent"},
    {"CurSym2", "QLabel", 4, 122, 127, 13, 20, u8"£"},
    {"edSpent4", "QLineEdit", 4, 147, 126, 66, 22, u8""},
    {"edPPL4", "QLineEdit", 4, 147, 94, 66, 22, u8""},
    {"StaticText25", "QLabel", 4, 37, 95, 98, 20, u8"Cost per litre"},
    {"StaticText15", "QLabel", 4, 37, 62, 403, 20,
     u8"Calculate how many gallons/litres you get for a given cost"},
    {"StaticText28", "QLabel", 1, 225, 95, 199, 20, u8"e.g: 97, 98.9 or 107 (pence, cents etc)"},
    {"btnCopy", "QPushButton", 0, 403, 375, 67, 20, u8"Copy"},
    {"btnNew1", "QPushButton", 0, 15, 375, 67, 20, u8"New"},
    {"stFileName1", "QLabel", 0, 315, 346, 155, 17, u8"All results are approximations."},
};

} // namespace

class TestMainWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Shared::App()->ClearQuitRequest(); }
    void controlsWhereTheLayoutPutsThem();
    void stateRightAfterBuilding();
    void windowSizeAndMenuBar();
    void focusOrder_data();
    void focusOrder();
    void fieldsAreNamedByTheirLabels();
    void menuAccessors();
    void sharedInstance();
    void eventsImplemented();
};

void TestMainWindowLayout::controlsWhereTheLayoutPutsThem()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* content = window.centralWidget();
    // The 44 controls and the tab panel's own parts: its page stack and four pages, and its
    // tab bar with two scroll buttons.
    QCOMPARE(content->findChildren<QWidget*>().size(), 52);
    for (int page = 0; page < 4; ++page) {
        window.TabPanel1()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        for (const Control& c : controls) {
            if (c.page != 0 && c.page != page + 1)
                continue;
            auto* widget = content->findChild<QWidget*>(c.name);
            QVERIFY2(widget, c.name);
            QCOMPARE(widget->metaObject()->className(), c.kind);
            const QRect where(widget->mapTo(content, QPoint(0, 0)), widget->size());
            QCOMPARE(where, QRect(c.left, c.top, c.width, c.height));
            QVERIFY2(widget->isVisible(), c.name);
            QVERIFY2(widget->isEnabled(), c.name);
            if (c.page != 0)
                QCOMPARE(widget->parentWidget(), window.TabPanel1()->widget(c.page - 1));
            QCOMPARE(textOf(widget), QString::fromUtf8(c.text));
        }
    }
    // The results in blue on several lines from the top left, the two notes in a smaller
    // size; the other labels in the palette's ordinary text colour and the system font.
    const QColor ordinaryText = QApplication::palette().color(QPalette::WindowText);
    const QFont systemFont = QApplication::font();
    for (QLabel* label : content->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        const bool isResult = name.startsWith(QStringLiteral("stResult"));
        QCOMPARE(label->palette().color(label->foregroundRole()),
                 isResult ? QColor(0, 0, 255) : ordinaryText);
        QCOMPARE(label->wordWrap(), isResult);
        if (isResult)
            QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        if (name == QStringLiteral("StaticText28") || name == QStringLiteral("stFileName1"))
            QCOMPARE(label->font().pixelSize(), 10);
        else if (!label->font().bold())
            QCOMPARE(label->font(), systemFont);
    }
}

void TestMainWindowLayout::stateRightAfterBuilding()
{
    MainWindow window;
    QVERIFY(window.UK());
    QCOMPARE(window.CurSym(), QString());
    QCOMPARE(window.FileName(), QString());
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(window.pmMeasurement()->count(), 2);
    QCOMPARE(window.pmMeasurement()->itemText(0), QStringLiteral("Imperial (UK)"));
    QCOMPARE(window.pmMeasurement()->itemText(1), QStringLiteral("Metric (US)"));
    QCOMPARE(window.pmMeasurement()->currentIndex(), 0);
    const QStringList tabs{"Journey cost", "MPG", "Fuel per journey", "Fuel per cost"};
    for (int i = 0; i < tabs.size(); ++i)
        QCOMPARE(window.TabPanel1()->tabText(i), tabs[i]);
    QCOMPARE(window.TabPanel1()->currentIndex(), 0);
    QVERIFY(!window.cbLoadLast()->isChecked());
    QVERIFY(window.btnCopy()->isEnabled());
    QCOMPARE(window.stResult1()->text(), QStringLiteral("stResult1"));
    QCOMPARE(window.stResult4()->text(), QStringLiteral("stResult4"));
    QCOMPARE(window.stFileName()->text(), QStringLiteral("<filename>"));
    QCOMPARE(window.CurSym1()->text(), QStringLiteral("£"));
    QCOMPARE(window.CurSym2()->text(), QStringLiteral("£"));
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        if (field->parentWidget()->inherits("QComboBox"))
            continue;
        QCOMPARE(field->text(), QString());
        QVERIFY(field->maxLength() > 32767); // no length limit
    }
    QCOMPARE(window.btnNew()->toolTip(), QStringLiteral("Clear all fields"));
    QCOMPARE(window.btnCopy()->toolTip(), QStringLiteral("Copy result to clipboard"));
    QCOMPARE(window.btnNew1()->toolTip(), QStringLiteral("Clear filename and all fields"));
    QVERIFY(window.StaticText12()->font().bold());
    QVERIFY(window.stResult1()->wordWrap());
    QVERIFY(window.stFileName1()->alignment() & Qt::AlignRight);
    // A name like "<filename>" is shown as written, never read as markup.
    QCOMPARE(window.stFileName()->textFormat(), Qt::PlainText);
}

void TestMainWindowLayout::windowSizeAndMenuBar()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.centralWidget()->size(), QSize(490, 415));
    QCOMPARE(window.menuWidget(), static_cast<QWidget*>(Shared::MenuBar1()));
    QCOMPARE(window.centralWidget()->y(), window.menuWidget()->height());
    QCOMPARE(window.minimumSize(), window.maximumSize()); // not resizable
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
}

void TestMainWindowLayout::focusOrder_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("order");
    const QStringList head{"pmMeasurement", "cbLoadLast",     "btnLoad",  "btnSave",
                           "btnNew",        "btnConversions", "TabPanel1"};
    const QStringList tail{"btnCopy", "btnNew1", "pmMeasurement"};
    QTest::newRow("Journey cost") << 0 << head + QStringList{"edPPL1", "edMPG1", "edDist1"} + tail;
    QTest::newRow("MPG") << 1 << head + QStringList{"edPPL2", "edSpent2", "edDist2"} + tail;
    QTest::newRow("Fuel per journey") << 2 << head + QStringList{"edMPG3", "edDist3"} + tail;
    QTest::newRow("Fuel per cost")
        << 3 << head + QStringList{"edPPL4", "edSpent4", "edMPG4"} + tail;
}

void TestMainWindowLayout::focusOrder()
{
    QFETCH(int, tab);
    QFETCH(QStringList, order);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.TabPanel1()->setCurrentIndex(tab);
    window.pmMeasurement()->setFocus();
    // The tab panel takes the focus on its tab bar.
    auto focused = [] {
        QWidget* widget = QApplication::focusWidget();
        return qobject_cast<QTabBar*>(widget) ? widget->parentWidget()->objectName()
                                              : widget->objectName();
    };
    QStringList visited{focused()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focused();
    }
    QCOMPARE(visited, order);
}

void TestMainWindowLayout::fieldsAreNamedByTheirLabels()
{
    MainWindow window;
    const std::pair<QLineEdit*, const char*> fields[] = {
        {window.edPPL1(), "Cost per litre"},
        {window.edMPG1(), "MPG"},
        {window.edDist1(), "Distance miles"},
        {window.edPPL2(), "Cost per litre"},
        {window.edSpent2(), "Spent"},
        {window.edDist2(), "Distance miles"},
        {window.edMPG3(), "MPG"},
        {window.edDist3(), "Distance miles"},
        {window.edPPL4(), "Cost per litre"},
        {window.edSpent4(), "Spent"},
        {window.edMPG4(), "MPG (optional)"},
    };
    for (const auto& [field, label] : fields) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8(label));
    }
}

void TestMainWindowLayout::menuAccessors()
{
    MainWindow window;
    const std::pair<const char*, std::function<QObject*()>> entries[] = {
        {"HelpMenu", [&] { return window.HelpMenu(); }},
        {"HelpWebsite", [&] { return window.HelpWebsite(); }},
        {"HelpHelp", [&] { return window.HelpHelp(); }},
        {"HelpAbout", [&] { return window.HelpAbout(); }},
        {"EditMenu", [&] { return window.EditMenu(); }},
        {"EditSelectAll", [&] { return window.EditSelectAll(); }},
        {"UntitledMenu0", [&] { return window.UntitledMenu0(); }},
        {"EditClear", [&] { return window.EditClear(); }},
        {"EditPaste", [&] { return window.EditPaste(); }},
        {"EditCopy", [&] { return window.EditCopy(); }},
        {"EditCut", [&] { return window.EditCut(); }},
        {"UntitledMenu1", [&] { return window.UntitledMenu1(); }},
        {"EditUndo", [&] { return window.EditUndo(); }},
        {"FileMenu", [&] { return window.FileMenu(); }},
        {"FileQuit", [&] { return window.FileQuit(); }},
        {"miReset", [&] { return window.miReset(); }},
    };
    for (const auto& [name, accessor] : entries) {
        QObject* entry = accessor();
        QVERIFY2(entry, name);
        QCOMPARE(entry->objectName(), QString::fromLatin1(name));
        QCOMPARE(entry, Shared::MenuBar1()->findChild<QObject*>(name));
    }
    QVERIFY(window.HelpMenu() != nullptr);
    QCOMPARE(window.HelpMenu()->title(), QStringLiteral("Help"));
    QCOMPARE(window.HelpHelp()->text(), QStringLiteral("Help"));
}

void TestMainWindowLayout::sharedInstance()
{
    TempHome home;
    QPointer<MainWindow> first = Shared::MainWindow();
    QCOMPARE(Shared::MainWindow(), first.data());
    QVERIFY(first->isVisible());
    QVERIFY(first->close());
    QVERIFY(Shared::App()->QuitRequested()); // closing the main window ends the application
    QTRY_VERIFY(first.isNull());
    MainWindow* second = Shared::MainWindow();
    QVERIFY(second);
    QVERIFY(second->close());
}

void TestMainWindowLayout::eventsImplemented()
{
    QVERIFY(MainWindow::IsEventImplemented("Open"));
    QVERIFY(MainWindow::IsEventImplemented("Close"));
    QVERIFY(MainWindow::IsEventImplemented("Activate"));
    QVERIFY(!MainWindow::IsEventImplemented("KeyDown"));
    QVERIFY(!MainWindow::IsEventImplemented("Resize"));
}

VOYA_TEST_MAIN(TestMainWindowLayout)
#include "tst_mainwindow_layout.moc"
