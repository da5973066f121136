#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "shell/SiteInfo.h"
#include "startup/Startup.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>

namespace {

struct Control {
    const char* name;
    const char* kind;
    int left, top, width, height;
    const char* text; // as laid out, before the window opens
    const char* toolTip;
    int pixelSize; // 0: the system's default size
    bool bold;
    bool link; // blue and underlined
};

const Control controls[] = {
    {"stProgramName", "QLabel", 20, 14, 244, 20, "ProgramName", "", 14, true, false},
    {"stVersion", "QLabel", 20, 42, 244, 20, "Version", "", 12, false, false},
    {"stCopyright", "QLabel", 20, 68, 304, 20, "Copyright", "", 12, false, false},
    {"stEmail", "QLabel", 20, 93, 191, 20, "name@example.com",
     "Open default email application to compose an email", 12, false, true},
    {"stURL", "QLabel", 20, 117, 271, 20, "https://www.example.com/",
     "Open default web browser and go to applications' website", 12, false, true},
    {"Canvas1", "QLabel", 276, 14, 48, 48, "", "", 0, false, false},
    {"btnOk", "QPushButton", 131, 221, 80, 20, "OK", "", 0, false, false},
    {"stReg", "QLabel", 20, 149, 304, 20, "Name", "", 0, false, false},
    {"stIcons", "QLabel", 20, 181, 304, 20, SiteInfo::IconCredit, "", 0, false, false},
};

QStringList shownTexts(AboutWindow* window)
{
    QStringList texts;
    for (QLabel* label : {window->stProgramName(), window->stVersion(), window->stCopyright(),
                          window->stEmail(), window->stURL(), window->stReg(), window->stIcons()})
        texts << label->text();
    return texts;
}

// Runs the window modally as the program does, acting on it once it is up.
void runModally(AboutWindow* window, const std::function<void()>& whileShown)
{
    QTimer::singleShot(0, window, whileShown);
    window->exec();
}

} // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void controlsAsLaidOut();
    void windowSettings();
    void openingSetsTheTexts();
    void picture();
    void addressLabelsOpenTheirAddresses();
    void addressTooltipsLookLikeTooltips();
    void pointerOverAddressLabels_data();
    void pointerOverAddressLabels();
    void returnAndEscapeDoNothing();
    void closedWindowStartsAfresh();
    void eventsImplemented();
};

void TestAboutWindow::cleanup()
{
    // No test leaves an About window behind for the next one.
    // Found first, then deleted: a window takes its tooltips with it.
    QList<AboutWindow*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* about = qobject_cast<AboutWindow*>(window))
            windows << about;
    }
    qDeleteAll(windows);
}

void TestAboutWindow::controlsAsLaidOut()
{
    AboutWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QColor ordinaryText = QApplication::palette().color(QPalette::WindowText);
    const QFont systemFont = QApplication::font();
    QStringList names;
    for (QObject* child : window.children()) {
        if (child->isWidgetType())
            names << child->objectName();
    }
    QCOMPARE(names, QStringList({"stProgramName", "stVersion", "stCopyright", "stEmail", "stURL",
                                 "Canvas1", "btnOk", "stReg", "stIcons"}));
    for (const Control& c : controls) {
        auto* widget = window.findChild<QWidget*>(c.name);
        QVERIFY2(widget, c.name);
        QCOMPARE(widget->parentWidget(), &window);
        QCOMPARE(widget->metaObject()->className(), c.kind);
        QCOMPARE(widget->geometry(), QRect(c.left, c.top, c.width, c.height));
        QVERIFY2(widget->isVisible() && widget->isEnabled(), c.name);
        QCOMPARE(widget->toolTip(), QString::fromUtf8(c.toolTip));
        const QFont font = widget->font();
        if (c.pixelSize)
            QCOMPARE(font.pixelSize(), c.pixelSize);
        else
            QCOMPARE(QFontInfo(font).pixelSize(), QFontInfo(systemFont).pixelSize());
        QCOMPARE(font.bold(), c.bold);
        QCOMPARE(font.underline(), c.link);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), QString::fromUtf8(c.text));
            if (label != window.Canvas1())
                QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     c.link ? QColor(0, 0, 255) : ordinaryText);
        }
    }
    QCOMPARE(window.btnOk()->text(), QStringLiteral("OK"));
    QCOMPARE(window.Canvas1()->focusPolicy(), Qt::NoFocus);
}

void TestAboutWindow::windowSettings()
{
    AboutWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("About"));
    QVERIFY(window.isModal());
    QCOMPARE(window.minimumSize(), QSize(344, 261));
    QCOMPARE(window.maximumSize(), QSize(344, 261));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint | Qt::WindowFullscreenButtonHint)));
    QVERIFY(!window.btnOk()->isDefault());
    QVERIFY(!window.btnOk()->autoDefault());

    // Centred on the main screen, and still there once shown.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint centred(screen.x() + (screen.width() - 344) / 2,
                         screen.y() + (screen.height() - 261) / 2);
    QCOMPARE(window.pos(), centred);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), centred);
    QCOMPARE(window.size(), QSize(344, 261));
}

void TestAboutWindow::openingSetsTheTexts()
{
    AboutWindow* window = Shared::AboutWindow();
    QCOMPARE(shownTexts(window),
             QStringList({"Voya", "Version 1.04.1", QString::fromUtf8(SiteInfo::Copyright),
                          SiteInfo::SupportEmail, SiteInfo::Website, SiteInfo::Tagline,
                          QString::fromUtf8(SiteInfo::IconCredit)}));
    QVERIFY(QString::fromUtf8(SiteInfo::Copyright).contains(QChar(0x00a9)));
    // The version follows the application object's.
    App* app = Shared::App();
    const int was[] = {app->MajorVersion(), app->MinorVersion(), app->FixVersion()};
    app->SetVersion(2, 11, 0, 0, 3, {}, {}, {});
    window->Event_Open();
    app->SetVersion(was[0], was[1], was[2], 0, 3, {}, {}, {});
    QCOMPARE(window->stVersion()->text(), QStringLiteral("Version 2.11"));
}

void TestAboutWindow::picture()
{
    const QPixmap picture = Shared::App48();
    QVERIFY2(!picture.isNull(), "App48.png lies beside the executable");
    QCOMPARE(picture.size(), QSize(48, 48));
    QCOMPARE(Shared::App48().cacheKey(), picture.cacheKey()); // loaded once, then kept
    AboutWindow* window = Shared::AboutWindow();
    QCOMPARE(window->Canvas1()->pixmap().cacheKey(), picture.cacheKey());
}

void TestAboutWindow::addressLabelsOpenTheirAddresses()
{
    AboutWindow* window = Shared::AboutWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    OpenedUrls opened;

    QTest::mouseClick(window->stEmail(), Qt::LeftButton);
    QTest::mouseClick(window->stURL(), Qt::LeftButton);
    // The mail goes to what the label reads now, taken as it stands; the web label
    // always opens the maker's site.
    window->stEmail()->setText("sales+voya@example.com");
    window->stURL()->setText("https://elsewhere.example.org/");
    QTest::mouseClick(window->stEmail(), Qt::LeftButton);
    QTest::mouseClick(window->stURL(), Qt::LeftButton);
    // Only the main button opens anything.
    QTest::mouseClick(window->stEmail(), Qt::RightButton);
    QTest::mouseClick(window->stURL(), Qt::RightButton);

    QStringList urls;
    for (const QUrl& url : opened.urls)
        urls << url.toString();
    const QString site = SiteInfo::Website;
    QCOMPARE(urls, QStringList({"mailto:support@example.com", site, "mailto:sales+voya@example.com",
                                site}));
    QVERIFY(!window->stEmail_MouseDown(window->stEmail(), 3, 4));
    QVERIFY(!window->stURL_MouseDown(window->stURL(), 3, 4));
    QCOMPARE(opened.urls.size(), 6);
    QVERIFY(window->isVisible()); // a click opens, it does not close
}

void TestAboutWindow::addressTooltipsLookLikeTooltips()
{
    AboutWindow* window = Shared::AboutWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (QLabel* label : {window->stEmail(), window->stURL()}) {
        QVERIFY(drawsInBlue(label));
        verifyToolTip(label, label->toolTip());
        if (QTest::currentTestFailed())
            return;
        // In the platform's tooltip font, not the address's.
        QCOMPARE(hoverForToolTip(label)->font(), QToolTip::font());
    }
}

void TestAboutWindow::pointerOverAddressLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("e-mail") << "stEmail";
    QTest::newRow("web site") << "stURL";
}

void TestAboutWindow::pointerOverAddressLabels()
{
    QFETCH(QString, name);
    AboutWindow window;
    auto* label = window.findChild<QLabel*>(name);
    QVERIFY(label);
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
    QCoreApplication::sendEvent(label, &enter);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor); // only the label's
    QCoreApplication::sendEvent(label, &leave);
    QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
    QCoreApplication::sendEvent(label, &enter);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
}

void TestAboutWindow::returnAndEscapeDoNothing()
{
    QPointer<AboutWindow> window = Shared::AboutWindow();
    bool stillOpen = false;
    runModally(window, [&] {
        QSignalSpy pressed(window->btnOk(), &QPushButton::clicked);
        window->btnOk()->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(window->btnOk(), key);
            QTest::keyClick(window, key);
        }
        stillOpen = window->isVisible() && pressed.isEmpty();
        window->btnOk()->click();
    });
    QVERIFY(stillOpen);
    QVERIFY(window.isNull()); // "OK" closed it, and a closed window is gone
}

void TestAboutWindow::closedWindowStartsAfresh()
{
    QPointer<AboutWindow> first = Shared::AboutWindow();
    QCOMPARE(Shared::AboutWindow(), first.data()); // the open one is reused
    const QStringList texts = shownTexts(first);
    first->stEmail()->setText("changed@example.com");
    runModally(first, [&] { QTest::mouseClick(first->btnOk(), Qt::LeftButton); });
    QVERIFY(first.isNull());

    // Closed through the title bar's close button this time.
    QPointer<AboutWindow> second = Shared::AboutWindow();
    QCOMPARE(shownTexts(second), texts);
    QCOMPARE(second->Canvas1()->pixmap().cacheKey(), Shared::App48().cacheKey());
    runModally(second, [&] { second->close(); });
    QVERIFY(second.isNull());

    QPointer<AboutWindow> third = Shared::AboutWindow();
    QVERIFY(third);
    QCOMPARE(shownTexts(third), texts);
}

void TestAboutWindow::eventsImplemented()
{
    QVERIFY(AboutWindow::IsEventImplemented("Open"));
    for (const char* event : {"Close", "KeyDown", "Activate", "MouseDown"})
        QVERIFY2(!AboutWindow::IsEventImplemented(event), event);
}

VOYA_TEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
