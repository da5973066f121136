// The main window's opening from stored preferences, its closing, and its placement.

#include "calculator/MainWindow.h"
#include "core/CalcFile.h"
#include "core/TextFiles.h"
#include "framework/Framework.h"
#include "shell/App.h"
#include "shell/AppUtils.h"
#include "tests/TestSupport.h"

#include <QDir>

#include <memory>

namespace {

const QSize screen(1919, 1079);

} // namespace

class TestOpening : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storedSettings_data();
    void storedSettings();
    void placement_data();
    void placement();
    void settingAppliedEvenWhenAlreadySelected();
    void reloadsTheLastFile();
    void storedFileGoneIsWrittenAtClose();
    void storedFileUnreadableIsNeverOverwritten();
    void storedFileNameNotUtf8NamesNoFile();
    void closingStoresTheSettings_data();
    void closingStoresTheSettings();
    void closingWithTheBoxClearedKeepsTheStoredFile();
    void clearThenCloseEmptiesTheOpenFile();
    void title();

private:
    MainWindow* open(const QStringList& prefs);
    void close();

    std::unique_ptr<TempHome> home_;
    QPointer<MainWindow> window_;
};

void TestOpening::init()
{
    home_ = std::make_unique<TempHome>();
    Runtime::OverrideAvailableScreenSize(screen);
}

void TestOpening::cleanup()
{
    delete window_;
    Runtime::OverrideAvailableScreenSize(std::nullopt);
    Shared::App()->ClearQuitRequest();
    home_.reset();
}

MainWindow* TestOpening::open(const QStringList& prefs)
{
    if (!prefs.isEmpty())
        home_->WritePrefs(prefs);
    window_ = Shared::MainWindow();
    return window_;
}

void TestOpening::close()
{
    QVERIFY(window_->close());
    QVERIFY(Shared::App()->QuitRequested());
}

void TestOpening::storedSettings_data()
{
    QTest::addColumn<QStringList>("prefs");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("measurement");
    QTest::addColumn<bool>("loadLast");
    QTest::newRow("first run") << QStringList{"X=-1",      "Y=-1",          "LoadLast=True",
                                              "FileName=", "Measurement=0", "TabIndex=0"}
                               << 0 << 0 << true;
    QTest::newRow("nothing stored") << QStringList{} << 0 << 0 << false;
    QTest::newRow("last tab, US") << QStringList{"TabIndex=3", "Measurement=1"} << 3 << 1 << false;
    QTest::newRow("fractional tab") << QStringList{"TabIndex=3.7"} << 3 << 0 << false;
    QTest::newRow("tab past the last") << QStringList{"TabIndex=4"} << 0 << 0 << false;
    QTest::newRow("negative tab") << QStringList{"TabIndex=-1"} << 0 << 0 << false;
    QTest::newRow("huge tab") << QStringList{"TabIndex=1e300"} << 0 << 0 << false;
    QTest::newRow("setting past the last") << QStringList{"Measurement=2"} << 0 << 0 << false;
    QTest::newRow("setting not a number") << QStringList{"Measurement=US"} << 0 << 0 << false;
    QTest::newRow("box cleared") << QStringList{"LoadLast=False"} << 0 << 0 << false;
    QTest::newRow("box, other case") << QStringList{"LoadLast=true"} << 0 << 0 << false;
}

void TestOpening::storedSettings()
{
    QFETCH(QStringList, prefs);
    QFETCH(int, tab);
    QFETCH(int, measurement);
    QFETCH(bool, loadLast);
    MainWindow* window = open(prefs);
    QCOMPARE(window->TabPanel1()->currentIndex(), tab);
    QCOMPARE(window->pmMeasurement()->currentIndex(), measurement);
    QCOMPARE(window->UK(), measurement == 0);
    const QString symbol = measurement == 0 ? QStringLiteral("£") : QStringLiteral("$");
    QCOMPARE(window->CurSym(), symbol);
    QCOMPARE(window->CurSym1()->text(), symbol);
    QCOMPARE(window->CurSym2()->text(), symbol);
    QCOMPARE(window->cbLoadLast()->isChecked(), loadLast);
    QVERIFY(window->cbLoadLast()->isEnabled());
    QCOMPARE(window->stFileName()->text(), QStringLiteral("No file loaded."));
    QCOMPARE(window->stResult1()->text(), QString());
    QVERIFY(!window->btnCopy()->isEnabled());
}

void TestOpening::placement_data()
{
    QTest::addColumn<QStringList>("prefs");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // The window shows 490 by 434 here (its content and a menu bar 19 high): centred on 1919
    // by 1079 it is at 959.5 - 245 and 539.5 - 217, each truncated.
    QTest::newRow("first run") << QStringList{"X=-1", "Y=-1"} << screen << 714 << 322;
    QTest::newRow("nothing stored") << QStringList{} << screen << 714 << 322;
    QTest::newRow("where it was left") << QStringList{"X=100", "Y=50"} << screen << 100 << 50;
    QTest::newRow("not a number") << QStringList{"X=abc", "Y=abc"} << screen << 0 << 0;
    QTest::newRow("fraction") << QStringList{"X=12.9", "Y=7.5"} << screen << 12 << 7;
    QTest::newRow("small negative fraction") << QStringList{"X=-0.5", "Y=-0.9"} << screen << 0 << 0;
    QTest::newRow("at the available edge")
        << QStringList{"X=1919", "Y=1079"} << screen << 1919 << 1079;
    QTest::newRow("past the available edge")
        << QStringList{"X=1920", "Y=1080"} << screen << 714 << 322;
    QTest::newRow("far away") << QStringList{"X=1e300", "Y=-1e300"} << screen << 714 << 322;
    QTest::newRow("screen smaller than the window")
        << QStringList{"X=-1", "Y=-1"} << QSize(400, 300) << -45 << -67;
    // 199.5 - 245 and 149.5 - 217: truncated toward zero, not down, and not worked in whole
    // halves (199 - 245).
    QTest::newRow("screen smaller than the window, odd sizes")
        << QStringList{"X=-1", "Y=-1"} << QSize(399, 299) << -45 << -67;
}

void TestOpening::placement()
{
    QFETCH(QStringList, prefs);
    QFETCH(QSize, available);
    QFETCH(int, left);
    QFETCH(int, top);
    Runtime::OverrideAvailableScreenSize(available);
    MainWindow* window = open(prefs);
    // Centred by the size it shows: the content area and the menu bar above it.
    QVERIFY(window->menuWidget()->isVisible());
    QCOMPARE(window->height(), window->centralWidget()->height() + window->menuWidget()->height());
    QCOMPARE(window->size(), QSize(490, 434));
    QCOMPARE(window->x(), left);
    QCOMPARE(window->y(), top);
}

void TestOpening::settingAppliedEvenWhenAlreadySelected()
{
    const QString path = home_->Path() + "/trip.voyacal";
    writeBytes(path, "150\t5\t100\n");
    MainWindow* window =
        open({"LoadLast=True", "FileName=" + QDir::toNativeSeparators(path), "Measurement=0"});
    // The file was loaded before the setting was applied; the symbol is there all the same.
    QVERIFY(window->stResult1()->text().startsWith("The journey would cost you £136.36"));
    QCOMPARE(window->CurSym1()->text(), QStringLiteral("£"));
}

void TestOpening::reloadsTheLastFile()
{
    // A name beyond ASCII, stored in the preferences file as UTF-8.
    const QString path = home_->Path() + "/Weekly run to Köln.voyacal";
    writeBytes(path, "150\t5\t100\t150\t60\t400\n");
    MainWindow* window = open({"LoadLast=True", "FileName=" + QDir::toNativeSeparators(path),
                               "TabIndex=1", "Measurement=1"});
    QCOMPARE(window->FileName(), QDir::toNativeSeparators(path));
    QCOMPARE(window->stFileName()->text(), QStringLiteral("Weekly run to Köln"));
    QCOMPARE(window->edPPL1()->text(), QStringLiteral("150"));
    QCOMPARE(window->edDist2()->text(), QStringLiteral("400"));
    QVERIFY(window->stResult2()->text().startsWith("You'll average 37.85 MPG"));
    QVERIFY(window->btnCopy()->isEnabled());

    // With the box cleared the stored file is not loaded.
    delete window_;
    MainWindow* again = open({"LoadLast=False", "FileName=" + QDir::toNativeSeparators(path)});
    QCOMPARE(again->FileName(), QString());
    QCOMPARE(again->edPPL1()->text(), QString());
}

void TestOpening::storedFileGoneIsWrittenAtClose()
{
    const QString path = home_->Path() + "/gone.voyacal";
    MainWindow* window = open({"LoadLast=True", "FileName=" + QDir::toNativeSeparators(path)});
    QCOMPARE(window->stFileName()->text(), QStringLiteral("No file loaded."));
    QCOMPARE(window->edPPL1()->text(), QString());
    QCOMPARE(window->FileName(), QDir::toNativeSeparators(path));
    QTest::keyClicks(window->edPPL1(), "150");
    close();
    QCOMPARE(readBytes(path), QByteArray("150") + QByteArray(10, '\t') + NativeLineEnd);
    QVERIFY(home_->PrefsLines().contains("FileName=" + QDir::toNativeSeparators(path)));
}

void TestOpening::storedFileUnreadableIsNeverOverwritten()
{
    const QString path = home_->Path() + "/huge.voyacal";
    const QByteArray content(CalcFile::MaxLineBytes + 1, '7');
    writeBytes(path, content);
    MainWindow* window = open({"LoadLast=True", "FileName=" + QDir::toNativeSeparators(path)});
    QCOMPARE(window->FileName(), QString());
    QCOMPARE(window->stFileName()->text(), QStringLiteral("No file loaded."));
    QTest::keyClicks(window->edPPL1(), "150");
    close();
    QCOMPARE(QFileInfo(path).size(), content.size());
    QCOMPARE(readBytes(path), content);
    QVERIFY(home_->PrefsLines().contains("FileName="));
}

void TestOpening::storedFileNameNotUtf8NamesNoFile()
{
    // Read with replacement characters, the name would be one the user never gave.
    QDir().mkpath(home_->DataFolder());
    writeBytes(home_->PrefsPath(), "LoadLast=True\nFileName=" + QFile::encodeName(home_->Path()) +
                                       "/trip\xff\xfe.voyacal\n");
    MainWindow* window = open({});
    QCOMPARE(window->FileName(), QString());
    QCOMPARE(window->stFileName()->text(), QStringLiteral("No file loaded."));
    QTest::keyClicks(window->edPPL1(), "150");
    close();
    QCOMPARE(QDir(home_->Path()).entryList({"*.voyacal"}, QDir::Files), QStringList());
    QVERIFY(home_->PrefsLines().contains("FileName="));
}

void TestOpening::closingStoresTheSettings_data()
{
    QTest::addColumn<QStringList>("prefs");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("measurement");
    QTest::addColumn<bool>("loadLast");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("every key stored before")
        << QStringList{"X=-1", "Y=-1", "LoadLast=True", "FileName=", "Measurement=0", "TabIndex=0"}
        << 2 << 1 << false << QStringList{"X=123",     "Y=45",          "LoadLast=False",
                                          "FileName=", "Measurement=1", "TabIndex=2"};
    // The missing keys are added in the order the closing stores them.
    QTest::newRow("only the box stored")
        << QStringList{"LoadLast=True"} << 0 << 0 << true
        << QStringList{"LoadLast=True", "X=123",     "Y=45",
                       "TabIndex=0",    "FileName=", "Measurement=0"};
    QTest::newRow("nothing stored before")
        << QStringList{} << 0 << 0 << false
        << QStringList{"X=123", "Y=45", "TabIndex=0", "LoadLast=False", "Measurement=0"};
}

void TestOpening::closingStoresTheSettings()
{
    QFETCH(QStringList, prefs);
    QFETCH(int, tab);
    QFETCH(int, measurement);
    QFETCH(bool, loadLast);
    QFETCH(QStringList, stored);
    MainWindow* window = open(prefs);
    window->move(123, 45);
    window->TabPanel1()->setCurrentIndex(tab);
    window->pmMeasurement()->setCurrentIndex(measurement);
    window->cbLoadLast()->setChecked(loadLast);
    close();
    QCOMPARE(home_->PrefsLines(), stored);
}

void TestOpening::closingWithTheBoxClearedKeepsTheStoredFile()
{
    const QString stored = QDir::toNativeSeparators(home_->Path() + "/earlier.voyacal");
    // Stored beyond ASCII as UTF-8.
    const QString path = home_->Path() + "/now in Köln.voyacal";
    writeBytes(path, "1\n");
    MainWindow* window = open({"LoadLast=False", "FileName=" + stored});
    QVERIFY(window->LoadFile(path));
    close();
    QVERIFY(home_->PrefsLines().contains("FileName=" + stored));
    QVERIFY(home_->PrefsLines().contains("LoadLast=False"));

    // Ticking the box before the next closing stores the file then open.
    window_ = nullptr;
    Shared::App()->ClearQuitRequest();
    window = open({});
    QVERIFY(window->LoadFile(path));
    window->cbLoadLast()->setChecked(true);
    close();
    QVERIFY(home_->PrefsLines().contains("FileName=" + QDir::toNativeSeparators(path)));
}

void TestOpening::clearThenCloseEmptiesTheOpenFile()
{
    const QString path = home_->Path() + "/trip.voyacal";
    writeBytes(path, "150\t5\t100\n");
    MainWindow* window = open({"LoadLast=True", "FileName=" + QDir::toNativeSeparators(path)});
    QCOMPARE(window->edDist1()->text(), QStringLiteral("100"));
    QTest::mouseClick(window->btnNew(), Qt::LeftButton);
    close();
    QCOMPARE(readBytes(path), QByteArray(10, '\t') + NativeLineEnd);
}

void TestOpening::title()
{
    MainWindow* window = open({});
    QCOMPARE(window->windowTitle(), QStringLiteral("Quenbrook Voya"));
    window->setWindowTitle("changed");
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    QCOMPARE(window->windowTitle(), QStringLiteral("Quenbrook Voya"));
}

VOYA_TEST_MAIN(TestOpening)
#include "tst_opening.moc"
