#include "calculator/MainWindow.h"
#include "framework/ElidingLabel.h"
#include "shell/App.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include <memory>

namespace {

enum Setting { Imperial = 0, Metric = 1 };

QList<QLineEdit*> fieldsOf(MainWindow& w, int tab)
{
    switch (tab) {
    case 0:
        return {w.edPPL1(), w.edMPG1(), w.edDist1()};
    case 1:
        return {w.edPPL2(), w.edSpent2(), w.edDist2()};
    case 2:
        return {w.edMPG3(), w.edDist3()};
    default:
        return {w.edPPL4(), w.edSpent4(), w.edMPG4()};
    }
}

QLabel* resultOf(MainWindow& w, int tab)
{
    QLabel* results[] = {w.stResult1(), w.stResult2(), w.stResult3(), w.stResult4()};
    return results[tab];
}

} // namespace

class TestCalculations : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void results_data();
    void results();
    void copiedSentences_data();
    void copiedSentences();
    void everyFieldRecalculatesItsTab_data();
    void everyFieldRecalculatesItsTab();
    void copyButtonFollowsTheShownTab();
    void typingRewritesOnlyItsOwnTab();
    void settingRewritesEveryTabAndSymbol();
    void longResultsShortenedVisibly_data();
    void longResultsShortenedVisibly();

private:
    // The user picks the setting in the pop-up, as with the keyboard.
    void choose(Setting setting);
    void type(int tab, const QStringList& texts);

    std::unique_ptr<MainWindow> window_;
};

void TestCalculations::init()
{
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // Selecting the other entry and back applies the setting, as the opening does.
    choose(Metric);
    choose(Imperial);
}

void TestCalculations::cleanup()
{
    window_.reset();
    Shared::App()->ClearQuitRequest();
}

void TestCalculations::choose(Setting setting)
{
    QComboBox* popup = window_->pmMeasurement();
    popup->setFocus();
    while (popup->currentIndex() != setting)
        QTest::keyClick(popup, popup->currentIndex() < setting ? Qt::Key_Down : Qt::Key_Up);
}

void TestCalculations::type(int tab, const QStringList& texts)
{
    window_->TabPanel1()->setCurrentIndex(tab);
    const QList<QLineEdit*> fields = fieldsOf(*window_, tab);
    for (int i = 0; i < fields.size(); ++i) {
        fields[i]->clear();
        QTest::keyClicks(fields[i], texts.value(i));
    }
}

void TestCalculations::results_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QStringList>("inputs"); // in the tab's focus order
    QTest::addColumn<QString>("result");

    // Journey cost: price, MPG, distance.
    QTest::newRow("cost") << 0 << int(Imperial) << QStringList{"150", "5", "100"}
                          << "The journey would cost you £136.36 (£1.36 per mile), and you would "
                             "get 20.00 gallons of fuel (90.92 litres)";
    QTest::newRow("cost, US") << 0 << int(Metric) << QStringList{"150", "5", "100"}
                              << "The journey would cost you $113.64 ($1.14 per mile), and you "
                                 "would get 20.00 gallons of fuel (75.70 litres)";
    QTest::newRow("cost, single precision 39.37")
        << 0 << int(Imperial) << QStringList{"105", "4", "33"}
        << "The journey would cost you £39.37 (£1.19 per mile), and you would get 8.25 gallons "
           "of fuel (37.50 litres)";
    QTest::newRow("cost, single precision 34.10 litres")
        << 0 << int(Imperial) << QStringList{"99.9", "4", "30"}
        << "The journey would cost you £34.06 (£1.14 per mile), and you would get 7.50 gallons "
           "of fuel (34.10 litres)";
    QTest::newRow("cost per mile below one")
        << 0 << int(Imperial) << QStringList{"150", "45", "100"}
        << "The journey would cost you £15.15 (£0.15 per mile), and you would get 2.22 gallons "
           "of fuel (10.10 litres)";
    QTest::newRow("cost, gallons per litre in single")
        << 0 << int(Imperial) << QStringList{"92.4", "24", "844"}
        << "The journey would cost you £147.70 (£0.18 per mile), and you would get 35.17 gallons "
           "of fuel (159.87 litres)";
    QTest::newRow("cost, US, litres from the product in double")
        << 0 << int(Metric) << QStringList{"174.8", "21", "189"}
        << "The journey would cost you $59.59 ($0.32 per mile), and you would get 9.00 gallons of "
           "fuel (34.06 litres)";
    QTest::newRow("cost, US, price divided in double")
        << 0 << int(Metric) << QStringList{"170.8", "28", "363"}
        << "The journey would cost you $83.87 ($0.23 per mile), and you would get 12.96 gallons of "
           "fuel (49.07 litres)";
    QTest::newRow("cost, price missing") << 0 << int(Imperial) << QStringList{"", "5", "100"} << "";
    QTest::newRow("cost, zero economy")
        << 0 << int(Imperial) << QStringList{"150", "0", "100"} << "";
    QTest::newRow("cost, negative distance")
        << 0 << int(Imperial) << QStringList{"150", "5", "-100"} << "";
    QTest::newRow("cost, not a number")
        << 0 << int(Imperial) << QStringList{"abc", "5", "100"} << "";
    QTest::newRow("cost, overflowing distance")
        << 0 << int(Imperial) << QStringList{"150", "5", "1e39"}
        << "The journey would cost you £inf (£nan per mile), and you would get inf gallons of "
           "fuel (inf litres)";

    // Real MPG: price, spent, distance.
    QTest::newRow("mpg") << 1 << int(Imperial) << QStringList{"150", "60", "400"}
                         << "You'll average 45.46 MPG, covering 400 miles using 8.80 gallons of "
                            "fuel (40.00 litres)";
    QTest::newRow("mpg, US") << 1 << int(Metric) << QStringList{"150", "60", "400"}
                             << "You'll average 37.85 MPG, covering 400 miles using 10.57 gallons "
                                "of fuel (40.00 litres)";
    QTest::newRow("mpg, single precision 34.10")
        << 1 << int(Imperial) << QStringList{"150", "20", "100"}
        << "You'll average 34.10 MPG, covering 100 miles using 2.93 gallons of fuel (13.33 "
           "litres)";
    QTest::newRow("mpg, distance written back as a number")
        << 1 << int(Imperial) << QStringList{"150", "60", "0400"}
        << "You'll average 45.46 MPG, covering 400 miles using 8.80 gallons of fuel (40.00 "
           "litres)";
    QTest::newRow("mpg, distance with decimals")
        << 1 << int(Imperial) << QStringList{"150", "60", "12.5"}
        << "You'll average 1.42 MPG, covering 12.5 miles using 8.80 gallons of fuel (40.00 "
           "litres)";
    QTest::newRow("mpg, US, gallons from the quotient in double")
        << 1 << int(Metric) << QStringList{"118.1", "13", "998"}
        << "You'll average 343.16 MPG, covering 998 miles using 2.91 gallons of fuel (11.01 "
           "litres)";
    QTest::newRow("mpg, distance written as the single, not as read")
        << 1 << int(Imperial) << QStringList{"150", "60", "1234.56789"}
        << "You'll average 140.31 MPG, covering 1234.5679 miles using 8.80 gallons of fuel (40.00 "
           "litres)";
    QTest::newRow("mpg, distance written with the single's own digits")
        << 1 << int(Imperial) << QStringList{"150", "60", "0.1"}
        << "You'll average 0.01 MPG, covering 0.1 miles using 8.80 gallons of fuel (40.00 litres)";
    QTest::newRow("mpg, spent missing")
        << 1 << int(Imperial) << QStringList{"150", "", "400"} << "";
    QTest::newRow("mpg, tiny amount")
        << 1 << int(Imperial) << QStringList{"150", "1e-40", "400"}
        << "You'll average inf MPG, covering 400 miles using 0.00 gallons of fuel (0.00 litres)";

    // Fuel per journey: MPG, distance.
    QTest::newRow("journey") << 2 << int(Imperial) << QStringList{"45", "100"}
                             << "You will need 2.22 gallons of fuel (10.10 litres)";
    QTest::newRow("journey, US") << 2 << int(Metric) << QStringList{"45", "100"}
                                 << "You will need 2.22 gallons of fuel (8.41 litres)";
    QTest::newRow("journey, single precision 11.36")
        << 2 << int(Imperial) << QStringList{"40", "100"}
        << "You will need 2.50 gallons of fuel (11.36 litres)";
    QTest::newRow("journey, US, litres from the product in double")
        << 2 << int(Metric) << QStringList{"21", "189"}
        << "You will need 9.00 gallons of fuel (34.06 litres)";
    QTest::newRow("journey, tiny distance") << 2 << int(Imperial) << QStringList{"45", "1e-40"}
                                            << "You will need 0.00 gallons of fuel (0.00 litres)";
    QTest::newRow("journey, economy missing") << 2 << int(Imperial) << QStringList{"", "100"} << "";

    // Fuel per cost: price, spent, MPG (optional).
    QTest::newRow("per cost") << 3 << int(Imperial) << QStringList{"150", "30", "45"}
                              << "You'll get 4.40 gallons (20.00 litres), enough for approximately "
                                 "197.98 miles";
    QTest::newRow("per cost, no economy") << 3 << int(Imperial) << QStringList{"150", "30", ""}
                                          << "You'll get 4.40 gallons (20.00 litres)";
    QTest::newRow("per cost, zero economy") << 3 << int(Imperial) << QStringList{"150", "30", "0"}
                                            << "You'll get 4.40 gallons (20.00 litres)";
    QTest::newRow("per cost, negative economy")
        << 3 << int(Imperial) << QStringList{"150", "30", "-45"}
        << "You'll get 4.40 gallons (20.00 litres)";
    QTest::newRow("per cost, US") << 3 << int(Metric) << QStringList{"150", "30", "45"}
                                  << "You'll get 5.28 gallons (20.00 litres), enough for "
                                     "approximately 237.78 miles";
    QTest::newRow("per cost, single precision 791.91")
        << 3 << int(Imperial) << QStringList{"125", "100", "45"}
        << "You'll get 17.60 gallons (80.00 litres), enough for approximately 791.91 miles";
    QTest::newRow("per cost, US, gallons from the quotient in double")
        << 3 << int(Metric) << QStringList{"115", "55", "29"}
        << "You'll get 12.64 gallons (47.83 litres), enough for approximately 366.44 miles";
    QTest::newRow("per cost, price missing")
        << 3 << int(Imperial) << QStringList{"", "30", "45"} << "";
    QTest::newRow("per cost, amount too small for any gallons")
        << 3 << int(Imperial) << QStringList{"150", "1e-45", "45"}
        << "enough for approximately 0.00 miles";
    QTest::newRow("per cost, overflowing amount")
        << 3 << int(Imperial) << QStringList{"150", "1e39", "45"}
        << "You'll get inf gallons (inf litres), enough for approximately inf miles";
}

void TestCalculations::results()
{
    QFETCH(int, tab);
    QFETCH(int, setting);
    QFETCH(QStringList, inputs);
    QFETCH(QString, result);
    choose(Setting(setting));
    type(tab, inputs);
    QCOMPARE(resultOf(*window_, tab)->text(), result);
    QCOMPARE(window_->btnCopy()->isEnabled(), !result.isEmpty());
}

void TestCalculations::copiedSentences_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("cost") << 0 << int(Imperial) << QStringList{"150", "5", "100"}
                          << "At £1.5 per litre, averaging 5 MPG over 100 miles: The journey would "
                             "cost you £136.36 (£1.36 per mile), and you would get 20.00 gallons "
                             "of fuel (90.92 litres)";
    QTest::newRow("cost, texts as typed, price rewritten")
        << 0 << int(Imperial) << QStringList{"150.00", "40.0", " 100"}
        << "At £1.5 per litre, averaging 40.0 MPG over  100 miles: The journey would cost you "
           "£17.05 (£0.17 per mile), and you would get 2.50 gallons of fuel (11.36 litres)";
    QTest::newRow("cost, price with decimals")
        << 0 << int(Imperial) << QStringList{"145.9", "5", "100"}
        << "At £1.459 per litre, averaging 5 MPG over 100 miles: The journey would cost you "
           "£132.64 (£1.33 per mile), and you would get 20.00 gallons of fuel (90.92 litres)";
    // The hint's own example price, and others whose quotient by 100 is no short double.
    QTest::newRow("cost, price 98.9")
        << 0 << int(Imperial) << QStringList{"98.9", "40", "100"}
        << "At £0.989 per litre, averaging 40 MPG over 100 miles: The journey would cost you "
           "£11.24 (£0.11 per mile), and you would get 2.50 gallons of fuel (11.36 litres)";
    QTest::newRow("cost, price 150.2")
        << 0 << int(Metric) << QStringList{"150.2", "40", "100"}
        << "At $1.502 per litre, averaging 40 MPG over 100 miles: The journey would cost you "
           "$14.22 ($0.14 per mile), and you would get 2.50 gallons of fuel (9.46 litres)";
    QTest::newRow("mpg, price 129.9")
        << 1 << int(Imperial) << QStringList{"129.9", "50", "350"}
        << "When spending £50 at £1.299 per litre: You'll average 41.34 MPG, covering 350 miles "
           "using 8.47 gallons of fuel (38.49 litres)";
    QTest::newRow("per cost, price 249.55")
        << 3 << int(Imperial) << QStringList{"249.55", "50", "40"}
        << "When spending £50 at £2.4955 per litre: You'll get 4.41 gallons (20.04 litres), "
           "enough for approximately 176.30 miles averaging 40 MPG";
    QTest::newRow("cost, price needing fifteen digits")
        << 0 << int(Imperial) << QStringList{"123.456789012345", "40", "100"}
        << "At £1.23456789012345 per litre, averaging 40 MPG over 100 miles: The journey would "
           "cost you £14.03 (£0.14 per mile), and you would get 2.50 gallons of fuel (11.36 "
           "litres)";
    QTest::newRow("cost, whole price")
        << 0 << int(Imperial) << QStringList{"200", "40", "100"}
        << "At £2 per litre, averaging 40 MPG over 100 miles: The journey would cost you £22.73 "
           "(£0.23 per mile), and you would get 2.50 gallons of fuel (11.36 litres)";
    QTest::newRow("cost, price written in double")
        << 0 << int(Imperial) << QStringList{"129.87654321", "40", "100"}
        << "At £1.2987654321 per litre, averaging 40 MPG over 100 miles: The journey would cost "
           "you £14.76 (£0.15 per mile), and you would get 2.50 gallons of fuel (11.36 litres)";
    QTest::newRow("mpg") << 1 << int(Imperial) << QStringList{"125", "50", "350"}
                         << "When spending £50 at £1.25 per litre: You'll average 39.78 MPG, "
                            "covering 350 miles using 8.80 gallons of fuel (40.00 litres)";
    QTest::newRow("mpg, amount as typed")
        << 1 << int(Imperial) << QStringList{"125", "50.00", "350"}
        << "When spending £50.00 at £1.25 per litre: You'll "
           "average 39.78 MPG, covering 350 miles using 8.80 "
           "gallons of fuel (40.00 litres)";
    QTest::newRow("mpg, US") << 1 << int(Metric) << QStringList{"125", "50", "350"}
                             << "When spending $50 at $1.25 per litre: You'll average 33.12 MPG, "
                                "covering 350 miles using 10.57 gallons of fuel (40.00 litres)";
    QTest::newRow("journey") << 2 << int(Imperial) << QStringList{"40", "250"}
                             << "You will need 6.25 gallons of fuel (28.41 litres) to cover 250 "
                                "miles doing an average of 40 MPG";
    QTest::newRow("per cost") << 3 << int(Imperial) << QStringList{"125", "50", "40"}
                              << "When spending £50 at £1.25 per litre: You'll get 8.80 gallons "
                                 "(40.00 litres), enough for approximately 351.96 miles averaging "
                                 "40 MPG";
    QTest::newRow("per cost, no economy") << 3 << int(Imperial) << QStringList{"125", "50", ""}
                                          << "When spending £50 at £1.25 per litre: You'll get "
                                             "8.80 gallons (40.00 litres)";
    QTest::newRow("per cost, economy typed as 0")
        << 3 << int(Imperial) << QStringList{"125", "50", "0"}
        << "When spending £50 at £1.25 per litre: You'll get 8.80 gallons (40.00 litres) "
           "averaging 0 MPG";
}

void TestCalculations::copiedSentences()
{
    QFETCH(int, tab);
    QFETCH(int, setting);
    QFETCH(QStringList, inputs);
    QFETCH(QString, clipboard);
    choose(Setting(setting));
    type(tab, inputs);
    QGuiApplication::clipboard()->setText("before");
    QVERIFY(window_->btnCopy()->isEnabled());
    QTest::mouseClick(window_->btnCopy(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // Again with nothing changed: the same sentence.
    QGuiApplication::clipboard()->setText("before");
    QTest::mouseClick(window_->btnCopy(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestCalculations::everyFieldRecalculatesItsTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("last"); // the field typed last, in the tab's focus order
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("result");

    const struct {
        QStringList names;
        QStringList inputs;
        const char* result;
    } tabs[] = {
        {{"edPPL1", "edMPG1", "edDist1"},
         {"150", "5", "100"},
         "The journey would cost you £136.36 (£1.36 per mile), and you would get 20.00 gallons "
         "of fuel (90.92 litres)"},
        {{"edPPL2", "edSpent2", "edDist2"},
         {"150", "60", "400"},
         "You'll average 45.46 MPG, covering 400 miles using 8.80 gallons of fuel (40.00 "
         "litres)"},
        {{"edMPG3", "edDist3"}, {"45", "100"}, "You will need 2.22 gallons of fuel (10.10 litres)"},
        {{"edPPL4", "edSpent4", "edMPG4"},
         {"150", "30", "45"},
         "You'll get 4.40 gallons (20.00 litres), enough for approximately 197.98 miles"},
    };
    for (int tab = 0; tab < 4; ++tab) {
        for (int last = 0; last < tabs[tab].names.size(); ++last) {
            QTest::addRow("%s typed last", qPrintable(tabs[tab].names[last]))
                << tab << last << tabs[tab].inputs << QString::fromUtf8(tabs[tab].result);
        }
    }
}

void TestCalculations::everyFieldRecalculatesItsTab()
{
    // The result is whole only once the last field is typed, so that field's own text
    // change must work it out: each field is bound to its own tab.
    QFETCH(int, tab);
    QFETCH(int, last);
    QFETCH(QStringList, inputs);
    QFETCH(QString, result);
    window_->TabPanel1()->setCurrentIndex(tab);
    const QList<QLineEdit*> fields = fieldsOf(*window_, tab);
    for (int i = 0; i < fields.size(); ++i) {
        if (i != last)
            QTest::keyClicks(fields[i], inputs[i]);
    }
    QVERIFY(resultOf(*window_, tab)->text() != result);
    QTest::keyClicks(fields[last], inputs[last]);
    QCOMPARE(resultOf(*window_, tab)->text(), result);
}

void TestCalculations::copyButtonFollowsTheShownTab()
{
    type(0, {"150", "5", "100"});
    type(2, {"45", ""});
    QVERIFY(!window_->btnCopy()->isEnabled());
    window_->TabPanel1()->setCurrentIndex(0);
    QVERIFY(window_->btnCopy()->isEnabled());
    window_->TabPanel1()->setCurrentIndex(1);
    QVERIFY(!window_->btnCopy()->isEnabled());
    QTest::keyClick(window_->TabPanel1()->tabBar(), Qt::Key_Left); // back to the first tab
    QCOMPARE(window_->TabPanel1()->currentIndex(), 0);
    QVERIFY(window_->btnCopy()->isEnabled());
    // Emptying a required field of the shown tab disables it at once.
    window_->edMPG1()->setFocus();
    QTest::keyClick(window_->edMPG1(), Qt::Key_Backspace);
    QCOMPARE(window_->stResult1()->text(), QString());
    QVERIFY(!window_->btnCopy()->isEnabled());
}

void TestCalculations::typingRewritesOnlyItsOwnTab()
{
    type(1, {"150", "60", "400"});
    type(2, {"45", "100"});
    type(3, {"150", "30", "45"});
    const QString others[] = {window_->stResult2()->text(), window_->stResult3()->text(),
                              window_->stResult4()->text()};
    type(0, {"150", "5", "100"});
    QCOMPARE(window_->stResult2()->text(), others[0]);
    QCOMPARE(window_->stResult3()->text(), others[1]);
    QCOMPARE(window_->stResult4()->text(), others[2]);
    QVERIFY(!window_->stResult1()->text().isEmpty());
}

void TestCalculations::settingRewritesEveryTabAndSymbol()
{
    type(0, {"150", "5", "100"});
    type(1, {"150", "60", "400"});
    type(2, {"45", "100"});
    type(3, {"150", "30", "45"});
    QCOMPARE(window_->CurSym1()->text(), QStringLiteral("£"));
    QCOMPARE(window_->CurSym2()->text(), QStringLiteral("£"));
    QVERIFY(window_->UK());

    choose(Metric);
    QVERIFY(!window_->UK());
    QCOMPARE(window_->CurSym(), QStringLiteral("$"));
    QCOMPARE(window_->CurSym1()->text(), QStringLiteral("$"));
    QCOMPARE(window_->CurSym2()->text(), QStringLiteral("$"));
    QVERIFY(window_->stResult1()->text().startsWith("The journey would cost you $113.64"));
    QVERIFY(window_->stResult2()->text().startsWith("You'll average 37.85 MPG"));
    QVERIFY(window_->stResult3()->text().endsWith("(8.41 litres)"));
    QVERIFY(window_->stResult4()->text().startsWith("You'll get 5.28 gallons"));

    choose(Imperial);
    QCOMPARE(window_->CurSym1()->text(), QStringLiteral("£"));
    QVERIFY(window_->stResult1()->text().startsWith("The journey would cost you £136.36"));
    QVERIFY(window_->stResult3()->text().endsWith("(10.10 litres)"));
}

void TestCalculations::longResultsShortenedVisibly_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("pixelSize"); // of the system font; 0: the default

    // Numbers of 30 to 40 digits.
    QTest::newRow("tiny fuel economy") << 0 << QStringList{"20", "1e-30", "10000000"} << 0;
    QTest::newRow("cost, larger font") << 0 << QStringList{"150", "5", "100"} << 20;
    QTest::newRow("MPG, larger font") << 1 << QStringList{"150", "60", "400"} << 20;
}

void TestCalculations::longResultsShortenedVisibly()
{
    QFETCH(int, tab);
    QFETCH(QStringList, inputs);
    QFETCH(int, pixelSize);
    const QFont systemFont = QApplication::font();
    struct Restore {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{systemFont};
    if (pixelSize) {
        QFont larger = systemFont;
        larger.setPixelSize(pixelSize);
        QApplication::setFont(larger);
        // In place before the window is built, as a system font is.
        window_.reset();
        init();
    }
    type(tab, inputs);
    QLabel* result = resultOf(*window_, tab);
    if (pixelSize)
        QCOMPARE(QFontInfo(result->font()).pixelSize(), pixelSize);
    const QString full = result->text();
    QVERIFY(!full.isEmpty());
    // The whole sentence one hover away.
    QCOMPARE(result->toolTip(), full);

    auto* label = qobject_cast<ElidingLabel*>(result);
    QVERIFY(label);
    // Shortened at the end of its last line, and all of it inside the label.
    const QString shown = label->shownText();
    QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(shown));
    QVERIFY(full.startsWith(shown.chopped(1)));
    const QRect area = label->contentsRect();
    const QRect needed =
        label->fontMetrics().boundingRect(area, int(label->alignment()) | Qt::TextWordWrap, shown);
    QVERIFY2(area.contains(needed), qPrintable(shown));

    verifyToolTip(label, full);

    // Copy takes the whole sentence.
    QGuiApplication::clipboard()->setText("before");
    QTest::mouseClick(window_->btnCopy(), Qt::LeftButton);
    QVERIFY(QGuiApplication::clipboard()->text().endsWith(full));
}

VOYA_TEST_MAIN(TestCalculations)
#include "tst_calculations.moc"
