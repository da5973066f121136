#include "calculator/MainWindow.h"
#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "shell/AppUtils.h"
#include "shell/MenuBar1.h"
#include "shell/SiteInfo.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDesktopServices>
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

VOYA_TEST_MAIN(TestMainWindowMenus)
#include "tst_mainwindow_menus.moc"
