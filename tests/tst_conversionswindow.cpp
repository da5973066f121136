#include "calculator/MainWindow.h"
#include "conversions/ConversionsWindow.h"
#include "core/TextFiles.h"
#include "framework/ElidingLabel.h"
#include "framework/Framework.h"
#include "shell/App.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

struct Control {
    const char* name;
    const char* kind;
    int left, top, width, height;
    const char* text;
};

const Control controls[] = {
    {"StaticText1", "QLabel", 20, 47, 359, 20, "Convert between MPG and Litres per 100 Kilometers"},
    {"edValue1", "QLineEdit", 400, 46, 98, 22, ""},
    {"btnConv1", "QPushButton", 20, 74, 130, 20, "MPG to L/100KM"},
    {"stResult1", "ElidingLabel", 304, 74, 194, 20, ""},
    {"btnClose", "QPushButton", 418, 383, 80, 20, "Close"},
    {"btnCopy", "QPushButton", 20, 383, 80, 20, "Copy"},
    {"PushButton1", "QPushButton", 144, 138, 110, 20, "MPL to MPG"},
    {"PushButton2", "QPushButton", 20, 138, 110, 20, "MPG to MPL"},
    {"stResult2", "ElidingLabel", 266, 138, 232, 20, ""},
    {"edValue2", "QLineEdit", 400, 105, 98, 22, ""},
    {"StaticText5", "QLabel", 20, 106, 359, 20,
     "Convert between Miles Per Gallon and Miles Per Litre"},
    {"PushButton3", "QPushButton", 162, 202, 130, 20, "Kilometers to Miles"},
    {"PushButton4", "QPushButton", 20, 202, 130, 20, "Miles to Kilometers"},
    {"StaticText6", "QLabel", 20, 170, 373, 20,
     "Convert between Miles and Kilometers (and MPH <> KPH)"},
    {"stResult3", "ElidingLabel", 304, 202, 194, 20, ""},
    {"edValue3", "QLineEdit", 400, 169, 98, 22, ""},
    {"StaticText8", "QLabel", 20, 234, 198, 20, "Convert between BHP and PS"},
    {"PushButton5", "QPushButton", 20, 267, 100, 20, "BHP to PS"},
    {"PushButton6", "QPushButton", 132, 267, 100, 20, "PS to BHP"},
    {"stResult4", "ElidingLabel", 244, 267, 254, 20, ""},
    {"edValue4", "QLineEdit", 400, 233, 98, 22, ""},
    {"PushButton7", "QPushButton", 20, 333, 110, 20, "lbf/ft to Nm"},
    {"PushButton8", "QPushButton", 142, 333, 110, 20, "Nm to lbf/ft"},
    {"stResult5", "ElidingLabel", 264, 333, 234, 20, ""},
    {"edValue5", "QLineEdit", 400, 299, 98, 22, ""},
    {"StaticText9", "QLabel", 20, 300, 286, 20, "Convert torque between Lbf/ft and Nm"},
    {"StaticText2", "QLabel", 20, 14, 174, 20, "Conversion methods"},
    {"btnConv11", "QPushButton", 162, 74, 130, 20, "L/100KM to MPG"},
    {"Separator1", "QFrame", 20, 365, 478, 6, ""},
};

const QStringList buttonNames{"btnConv1",    "btnClose",    "btnCopy",     "PushButton1",
                              "PushButton2", "PushButton3", "PushButton4", "PushButton5",
                              "PushButton6", "PushButton7", "PushButton8", "btnConv11"};

const QString eol = QString::fromLatin1(NativeLineEnd);

// The row (1 to 5) that a conversion button belongs to.
int rowOf(const QString& button)
{
    static const QHash<QString, int> rows{
        {"btnConv1", 1},    {"btnConv11", 1},   {"PushButton1", 2}, {"PushButton2", 2},
        {"PushButton3", 3}, {"PushButton4", 3}, {"PushButton5", 4}, {"PushButton6", 4},
        {"PushButton7", 5}, {"PushButton8", 5}};
    return rows.value(button);
}

QLineEdit* field(ConversionsWindow* window, int row)
{
    return window->findChild<QLineEdit*>(QStringLiteral("edValue%1").arg(row));
}

QLabel* result(ConversionsWindow* window, int row)
{
    return window->findChild<QLabel*>(QStringLiteral("stResult%1").arg(row));
}

QString source(ConversionsWindow* window, int row)
{
    const QString sources[] = {window->Source1(), window->Source2(), window->Source3(),
                               window->Source4(), window->Source5()};
    return sources[row - 1];
}

// Types text into a field as the user would, replacing what it held.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

class TestConversionsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void eventsImplemented();
    void conversions_data();
    void conversions();
    void copy_data();
    void copy();
    void copyWithNoResultsWarns();
    void resultsShownWholeOrShortened_data();
    void resultsShownWholeOrShortened();
    void largerFontShortensVisiblyAndCopiesWhole();
    void shortenedResultsTooltipLooksLikeATooltip();

    void layout();
    void windowSettings();
    void resizingMovesNothing_data();
    void resizingMovesNothing();
    void focusOrder();
    void opensEmpty();
    void escapeClosesFromAnywhere_data();
    void escapeClosesFromAnywhere();
    void keyDownHandlesNoKey();
    void returnPressesNothing_data();
    void returnPressesNothing();
    void everyShowingStartsAfresh_data();
    void everyShowingStartsAfresh();
    void opensModallyFromTheMainWindow();
    void readsTheSettingAtEachPress();
    void withoutASettingToReadAPressFails_data();
    void withoutASettingToReadAPressFails();

private:
    // Chooses the main window's measurement setting, then opens a conversions window that
    // reads it, as "Conversions..." opens one.
    ConversionsWindow* open(bool uk = true);

    std::unique_ptr<TempHome> home_;
    QPointer<MainWindow> main_;
};

void TestConversionsWindow::initTestCase()
{
    home_ = std::make_unique<TempHome>();
    main_ = Shared::MainWindow();
    QVERIFY(main_);
    QVERIFY(QTest::qWaitForWindowExposed(main_));
}

void TestConversionsWindow::cleanupTestCase()
{
    if (main_)
        main_->close();
    Shared::App()->ClearQuitRequest();
}

void TestConversionsWindow::cleanup()
{
    for (ConversionsWindow* window : main_->findChildren<ConversionsWindow*>())
        delete window;
    Shared::App()->ClearQuitRequest();
}

ConversionsWindow* TestConversionsWindow::open(bool uk)
{
    main_->pmMeasurement()->setCurrentIndex(uk ? 0 : 1);
    ConversionsWindow* window = Shared::ConversionsWindow();
    window->SetMeasurementSource([main = main_] { return main->UK(); });
    window->show();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the conversions window did not become active");
    return window;
}

void TestConversionsWindow::conversions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("uk");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("sourceUnit");

    auto both = [](const char* name, const char* button, const char* input, const char* label,
                   const char* unit) {
        for (const bool uk : {true, false}) {
            QTest::addRow("%s, %s", name, uk ? "imperial" : "metric")
                << button << input << uk << label << unit;
        }
    };

    QTest::newRow("MPG to L/100KM, 40") << "btnConv1"
                                        << "40" << true << "7.0625 L/100KM"
                                        << "MPG";
    QTest::newRow("MPG to L/100KM, 117.6") << "btnConv1"
                                           << "117.6" << false << "2 L/100KM"
                                           << "MPG";
    QTest::newRow("MPG to L/100KM, in double") << "btnConv1"
                                               << "3" << true << "94.1666666666667 L/100KM"
                                               << "MPG";
    QTest::newRow("MPG to L/100KM, seventeen digits below one")
        << "btnConv1"
        << "565.01" << true << "0.499991150599104 L/100KM"
        << "MPG";
    QTest::newRow("MPG to L/100KM, smallest fixed") << "btnConv1"
                                                    << "282500000" << true << "0.000001 L/100KM"
                                                    << "MPG";
    QTest::newRow("MPG to L/100KM, 1e15") << "btnConv1"
                                          << "2.825e-13" << true << "1e+15 L/100KM"
                                          << "MPG";
    QTest::newRow("MPG to L/100KM, negative") << "btnConv1"
                                              << "-40" << true << "-7.0625 L/100KM"
                                              << "MPG";
    QTest::newRow("MPG to L/100KM, 0") << "btnConv1"
                                       << "0" << true << "inf L/100KM"
                                       << "MPG";
    QTest::newRow("MPG to L/100KM, empty") << "btnConv1"
                                           << "" << false << "inf L/100KM"
                                           << "MPG";
    QTest::newRow("L/100KM to MPG, 7.0625") << "btnConv11"
                                            << "7.0625" << true << "40 MPG"
                                            << "L/100KM";
    QTest::newRow("L/100KM to MPG, 5.88") << "btnConv11"
                                          << "5.88" << false << "40 MPG"
                                          << "L/100KM";
    QTest::newRow("L/100KM to MPG, in double") << "btnConv11"
                                               << "7" << true << "40.3571428571429 MPG"
                                               << "L/100KM";
    QTest::newRow("L/100KM to MPG, empty") << "btnConv11"
                                           << "" << true << "inf MPG"
                                           << "L/100KM";

    QTest::newRow("MPL to MPG, 12.5") << "PushButton1"
                                      << "12.5" << true << "56.825 Miles Per Gallon"
                                      << "Miles Per Litre";
    QTest::newRow("MPL to MPG, 12.5 metric") << "PushButton1"
                                             << "12.5" << false << "47.3125 Miles Per Gallon"
                                             << "Miles Per Litre";
    QTest::newRow("MPL to MPG, single product") << "PushButton1"
                                                << "10" << false << "37.850002 Miles Per Gallon"
                                                << "Miles Per Litre";
    QTest::newRow("MPL to MPG, single input") << "PushButton1"
                                              << "1.1" << true << "5.0006003 Miles Per Gallon"
                                              << "Miles Per Litre";
    QTest::newRow("MPL to MPG, beyond single range") << "PushButton1"
                                                     << "1e300" << true << "inf Miles Per Gallon"
                                                     << "Miles Per Litre";
    QTest::newRow("MPG to MPL, negative") << "PushButton2"
                                          << "-40" << true << "-8.79894412670479 Miles Per Litre"
                                          << "Miles Per Gallon";
    QTest::newRow("MPG to MPL, 9.092") << "PushButton2"
                                       << "9.092" << true << "2 Miles Per Litre"
                                       << "Miles Per Gallon";
    QTest::newRow("MPG to MPL, 37.85") << "PushButton2"
                                       << "37.85" << false << "10 Miles Per Litre"
                                       << "Miles Per Gallon";
    QTest::newRow("MPG to MPL, in double") << "PushButton2"
                                           << "1" << true << "0.21997360316762 Miles Per Litre"
                                           << "Miles Per Gallon";

    both("Kilometers to Miles, single input", "PushButton3", "160.9344", "100.00000153219 Miles",
         "Kilometers");
    both("Kilometers to Miles, double result", "PushButton3", "100", "62.1371192237334 Miles",
         "Kilometers");
    both("Kilometers to Miles, negative", "PushButton3", "-5", "-3.10685596118667 Miles",
         "Kilometers");
    both("Miles to Kilometers, seventeen digits", "PushButton4", "1.01", "1.62543744 Kilometers",
         "Miles");
    both("Miles to Kilometers, just under 1e15", "PushButton4", "621371192237000",
         "999999999999463 Kilometers", "Miles");
    both("Miles to Kilometers, 62.5", "PushButton4", "62.5", "100.584 Kilometers", "Miles");
    both("Miles to Kilometers, double input", "PushButton4", "0.1", "0.1609344 Kilometers",
         "Miles");

    QTest::newRow("BHP to PS, 100") << "PushButton5"
                                    << "100" << true << "101.39 PS"
                                    << "BHP";
    QTest::newRow("BHP to PS, 100 metric") << "PushButton5"
                                           << "100" << false << "100.00 PS"
                                           << "BHP";
    QTest::newRow("BHP to PS, double input") << "PushButton5"
                                             << "999999.99" << false << "999999.99 PS"
                                             << "BHP";
    QTest::newRow("PS to BHP, 100") << "PushButton6"
                                    << "100" << true << "98.63 BHP"
                                    << "PS";
    QTest::newRow("PS to BHP, 100 metric") << "PushButton6"
                                           << "100" << false << "100.00 BHP"
                                           << "PS";
    QTest::newRow("PS to BHP, single input") << "PushButton6"
                                             << "999999.99" << false << "1000000.00 BHP"
                                             << "PS";
    // Leaving out any one of the three narrowings changes these digits.
    QTest::newRow("PS to BHP, every step single") << "PushButton6"
                                                  << "1234567.89" << true << "1217678.88 BHP"
                                                  << "PS";
    QTest::newRow("PS to BHP, beyond single range") << "PushButton6"
                                                    << "1e300" << true << "inf BHP"
                                                    << "PS";

    both("lbf/ft to Nm, 100", "PushButton7", "100", "135.58 Nm", "lbf/ft");
    both("lbf/ft to Nm, double input", "PushButton7", "999999.99", "1355817.99 Nm", "lbf/ft");
    both("Nm to lbf/ft, 100", "PushButton8", "100", "73.76 lbf/ft", "Nm");
    both("Nm to lbf/ft, negative", "PushButton8", "-100", "-73.76 lbf/ft", "Nm");
    both("Nm to lbf/ft, negative rounding to zero", "PushButton8", "-0.001", "0.00 lbf/ft", "Nm");
    both("Nm to lbf/ft, single input and result", "PushButton8", "123456789", "91057056.00 lbf/ft",
         "Nm");
}

void TestConversionsWindow::conversions()
{
    QFETCH(QString, button);
    QFETCH(QString, input);
    QFETCH(bool, uk);
    QFETCH(QString, label);
    QFETCH(QString, sourceUnit);

    ConversionsWindow* window = open(uk);
    const int row = rowOf(button);
    QTest::keyClicks(field(window, row), input);
    QCOMPARE(field(window, row)->text(), input);
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);

    QCOMPARE(result(window, row)->text(), label);
    QCOMPARE(source(window, row), sourceUnit);
    for (int other = 1; other <= 5; ++other) {
        if (other == row)
            continue;
        QCOMPARE(result(window, other)->text(), QString());
        QCOMPARE(source(window, other), QString());
    }
}

void TestConversionsWindow::copy_data()
{
    // Each step either types into a field ("edValue1=40") or presses a button.
    QTest::addColumn<bool>("uk");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("two rows") << true
                              << QStringList{"edValue1=40", "btnConv1", "edValue4=100",
                                             "PushButton5"}
                              << "40 MPG = 7.0625 L/100KM" + eol + "100 BHP = 101.39 PS" + eol;
    QTest::newRow("other direction replaces the row")
        << true << QStringList{"edValue1=40", "btnConv1", "edValue1=7.0625", "btnConv11"}
        << "7.0625 L/100KM = 40 MPG" + eol;
    QTest::newRow("field edited after converting")
        << true << QStringList{"edValue1=40", "btnConv1", "edValue1=50"}
        << "40 MPG = 7.0625 L/100KM" + eol;
    QTest::newRow("field emptied after converting")
        << true << QStringList{"edValue1=40", "btnConv1", "edValue1="}
        << "40 MPG = 7.0625 L/100KM" + eol;
    QTest::newRow("empty field converted")
        << true << QStringList{"btnConv1"} << " MPG = inf L/100KM" + eol;
    QTest::newRow("result without binary noise")
        << true << QStringList{"edValue3=1.01", "PushButton4"}
        << "1.01 Miles = 1.62543744 Kilometers" + eol;
    QTest::newRow("text kept as typed") << true << QStringList{"edValue2=12,5", "PushButton1"}
                                        << "12,5 Miles Per Litre = 56.825 Miles Per Gallon" + eol;
    QTest::newRow("text kept untrimmed")
        << true << QStringList{"edValue1= 40", "btnConv1"} << " 40 MPG = 7.0625 L/100KM" + eol;
    QTest::newRow("every row, in row order")
        << false << QStringList{"edValue5=100",   "PushButton8", "edValue3=62.5", "PushButton4",
                                "edValue1=5.88",  "btnConv11",   "edValue4=100",  "PushButton6",
                                "edValue2=37.85", "PushButton2"}
        << "5.88 L/100KM = 40 MPG" + eol + "37.85 Miles Per Gallon = 10 Miles Per Litre" + eol +
               "62.5 Miles = 100.584 Kilometers" + eol + "100 PS = 100.00 BHP" + eol +
               "100 Nm = 73.76 lbf/ft" + eol;
    QTest::newRow("every row, other directions")
        << true << QStringList{"edValue1=40",  "btnConv1",    "edValue2=12.5", "PushButton1",
                               "edValue3=100", "PushButton3", "edValue4=100",  "PushButton5",
                               "edValue5=100", "PushButton7"}
        << "40 MPG = 7.0625 L/100KM" + eol + "12.5 Miles Per Litre = 56.825 Miles Per Gallon" +
               eol + "100 Kilometers = 62.1371192237334 Miles" + eol + "100 BHP = 101.39 PS" + eol +
               "100 lbf/ft = 135.58 Nm" + eol;
}

void TestConversionsWindow::copy()
{
    QFETCH(bool, uk);
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);

    ConversionsWindow* window = open(uk);
    for (const QString& step : steps) {
        const qsizetype equals = step.indexOf(QLatin1Char('='));
        if (equals >= 0)
            typeInto(window->findChild<QLineEdit*>(step.left(equals)), step.mid(equals + 1));
        else
            QTest::mouseClick(window->findChild<QPushButton*>(step), Qt::LeftButton);
    }
    MessageBoxAnswers answers;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(window->btnCopy(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(answers.Shown().size(), 0);
}

void TestConversionsWindow::copyWithNoResultsWarns()
{
    ConversionsWindow* window = open();
    // Typed but not converted is no result.
    QTest::keyClicks(window->edValue3(), "100");
    MessageBoxAnswers answers;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(window->btnCopy(), Qt::LeftButton);

    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(answers.Shown().size(), 1);
    const ShownMessage& shown = answers.Shown().first();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, QStringLiteral("Voya"));
    QCOMPARE(shown.text, QStringLiteral("There are no results to copy."));
    QCOMPARE(shown.informativeText, QString());
    QCOMPARE(shown.buttons, QStringList{"OK"});
    QCOMPARE(shown.parent.data(), static_cast<QWidget*>(window));
    QCOMPARE(shown.modality, Qt::WindowModal);
    QVERIFY(window->isVisible());
}

void TestConversionsWindow::resultsShownWholeOrShortened_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("uk");
    QTest::addColumn<bool>("whole"); // at this platform's default font

    // The widest result of each conversion over inputs 1.00 to 1000.00, and the inputs
    // whose leading digits the narrower labels cut off.
    QTest::newRow("MPG to L/100KM, widest") << "btnConv1"
                                            << "282.51" << true << true;
    QTest::newRow("MPG to L/100KM, widest, metric") << "btnConv1"
                                                    << "235.21" << false << true;
    QTest::newRow("MPG to L/100KM, 565.01") << "btnConv1"
                                            << "565.01" << true << true;
    QTest::newRow("L/100KM to MPG, widest") << "btnConv11"
                                            << "282.51" << true << true;
    QTest::newRow("MPL to MPG, widest") << "PushButton1"
                                        << "2.36" << true << true;
    QTest::newRow("MPL to MPG, widest, metric") << "PushButton1"
                                                << "2.90" << false << true;
    QTest::newRow("MPG to MPL, widest") << "PushButton2"
                                        << "1.01" << true << true;
    QTest::newRow("MPG to MPL, widest, metric") << "PushButton2"
                                                << "1.00" << false << true;
    QTest::newRow("MPG to MPL, 1") << "PushButton2"
                                   << "1" << true << true;
    QTest::newRow("MPG to MPL, negative") << "PushButton2"
                                          << "-40" << true << true;
    QTest::newRow("Kilometers to Miles, widest") << "PushButton3"
                                                 << "1.00" << true << true;
    QTest::newRow("Miles to Kilometers, widest") << "PushButton4"
                                                 << "621.38" << true << true;
    QTest::newRow("Miles to Kilometers, 1.01") << "PushButton4"
                                               << "1.01" << true << true;
    QTest::newRow("BHP to PS, widest") << "PushButton5"
                                       << "986.32" << true << true;
    QTest::newRow("PS to BHP, widest, metric") << "PushButton6"
                                               << "1000.00" << false << true;
    QTest::newRow("lbf/ft to Nm, widest") << "PushButton7"
                                          << "737.56" << true << true;
    QTest::newRow("Nm to lbf/ft, widest") << "PushButton8"
                                          << "135.58" << true << true;
    // Tiny or huge inputs give results no label of this width holds.
    QTest::newRow("MPG to L/100KM, exponent form") << "btnConv1"
                                                   << "-282500000.123" << true << false;
    QTest::newRow("MPG to MPL, tiny") << "PushButton2"
                                      << "-0.00001" << true << false;
    QTest::newRow("Kilometers to Miles, tiny") << "PushButton3"
                                               << "-0.00000175" << true << false;
    QTest::newRow("lbf/ft to Nm, huge") << "PushButton7"
                                        << "1e300" << true << false;
}

void TestConversionsWindow::resultsShownWholeOrShortened()
{
    QFETCH(QString, button);
    QFETCH(QString, input);
    QFETCH(bool, uk);
    QFETCH(bool, whole);

    ConversionsWindow* window = open(uk);
    const int row = rowOf(button);
    QTest::keyClicks(field(window, row), input);
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);

    auto* label = qobject_cast<ElidingLabel*>(result(window, row));
    QVERIFY(label);
    const QString full = label->text();
    const QString shown = label->shownText();
    const QFontMetrics metrics = label->fontMetrics();
    const int room = label->contentsRect().width();
    QVERIFY(!full.isEmpty());
    QVERIFY2(metrics.horizontalAdvance(shown) <= room, qPrintable(shown));
    if (whole) {
        QCOMPARE(shown, full);
        QCOMPARE(label->toolTip(), QString());
    } else {
        // Visibly shortened at the end, the number's leading digits kept; the whole text
        // one hover away.
        QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(shown));
        QVERIFY(shown.size() > 1);
        QVERIFY(full.startsWith(shown.chopped(1)));
        QCOMPARE(label->toolTip(), full);
    }
}

void TestConversionsWindow::largerFontShortensVisiblyAndCopiesWhole()
{
    // A larger system font, in place before the window is built.
    const QFont systemFont = QApplication::font();
    QFont larger = systemFont;
    larger.setPixelSize(20);
    QApplication::setFont(larger);
    struct Restore {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{systemFont};
    ConversionsWindow* window = open();
    ElidingLabel* label = window->stResult2();
    QCOMPARE(label->font().pixelSize(), 20);

    typeInto(window->edValue2(), "1");
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    const QString full = QStringLiteral("0.21997360316762 Miles Per Litre");
    QCOMPARE(label->text(), full);
    const QString shown = label->shownText();
    QVERIFY(shown.endsWith(QStringLiteral("…")));
    QVERIFY(full.startsWith(shown.chopped(1)));
    QCOMPARE(label->toolTip(), full);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(window->btnCopy(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), "1 Miles Per Gallon = " + full + eol);

    // A result that fits again shows whole, with no tooltip left behind.
    typeInto(window->edValue2(), "9.092");
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    QCOMPARE(label->shownText(), QStringLiteral("2 Miles Per Litre"));
    QCOMPARE(label->toolTip(), QString());
}

void TestConversionsWindow::shortenedResultsTooltipLooksLikeATooltip()
{
    // 1e300 lbf/ft gives a result of more than 300 digits.
    ConversionsWindow* window = open();
    QTest::keyClicks(window->edValue5(), "1e300");
    QTest::mouseClick(window->PushButton7(), Qt::LeftButton);
    ElidingLabel* label = window->stResult5();
    const QString full = label->text();
    QVERIFY(full.size() > 300);
    QVERIFY(label->shownText() != full);
    QVERIFY(drawsInBlue(label));

    verifyToolTip(label, full);
}

void TestConversionsWindow::layout()
{
    ConversionsWindow* window = open();
    QCOMPARE(window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 29);
    const QFont defaultFont = QApplication::font();
    const QColor defaultText = QApplication::palette().color(QPalette::WindowText);
    for (const Control& c : controls) {
        auto* widget = window->findChild<QWidget*>(c.name);
        QVERIFY2(widget, c.name);
        QCOMPARE(widget->metaObject()->className(), c.kind);
        QCOMPARE(widget->parentWidget(), static_cast<QWidget*>(window));
        QCOMPARE(widget->geometry(), QRect(c.left, c.top, c.width, c.height));
        QCOMPARE(textOf(widget), QString::fromUtf8(c.text));
        QVERIFY2(widget->isVisible() && widget->isEnabled(), c.name);
        const QString name = QString::fromLatin1(c.name);
        QCOMPARE(widget->toolTip(),
                 name == "btnCopy" ? QStringLiteral("Copy all results to clipboard") : QString());

        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const bool isResult = name.startsWith("stResult");
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(!(label->textInteractionFlags() & Qt::TextSelectableByMouse));
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                     isResult ? Qt::AlignRight : Qt::AlignLeft);
            QCOMPARE(label->palette().color(label->foregroundRole()),
                     isResult ? QColor(0, 0, 255) : defaultText);
            const bool heading = name == "StaticText2";
            QCOMPARE(label->font().bold(), heading);
            if (heading)
                QCOMPARE(label->font().pixelSize(), 14);
            else
                QCOMPARE(label->font(), defaultFont);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            QVERIFY(edit->maxLength() > 32767);
            QVERIFY(!edit->isReadOnly());
            QVERIFY(edit->hasFrame());
            QCOMPARE(edit->echoMode(), QLineEdit::Normal);
            QCOMPARE(edit->inputMask(), QString());
            QCOMPARE(edit->placeholderText(), QString());
            QCOMPARE(edit->font(), defaultFont);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QVERIFY(!button->autoDefault());
            QVERIFY(!button->isDefault());
            QVERIFY(!button->font().bold());
            if (name == "btnClose" || name == "btnCopy")
                QCOMPARE(button->font(), defaultFont);
            else
                QCOMPARE(button->font().pixelSize(), 11);
        } else {
            QCOMPARE(qobject_cast<QFrame*>(widget)->frameShape(), QFrame::HLine);
        }
    }
    // A text far beyond QLineEdit's usual limit is kept whole.
    const QString longText(40000, QLatin1Char('7'));
    window->edValue1()->setText(longText);
    QCOMPARE(window->edValue1()->text(), longText);
}

void TestConversionsWindow::windowSettings()
{
    ConversionsWindow* window = open();
    QCOMPARE(window->windowTitle(), QStringLiteral("Conversions"));
    QCOMPARE(window->size(), QSize(518, 423));
    QCOMPARE(window->minimumSize(), QSize(64, 64));
    QCOMPARE(window->maximumSize(), QSize(32000, 32000));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->parentWidget(), static_cast<QWidget*>(main_.data()));
}

void TestConversionsWindow::resizingMovesNothing_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("size");
    QTest::newRow("below the smallest") << QSize(10, 10) << QSize(64, 64);
    QTest::newRow("smallest") << QSize(64, 64) << QSize(64, 64);
    QTest::newRow("narrower than the layout") << QSize(300, 500) << QSize(300, 500);
    QTest::newRow("larger") << QSize(1400, 1000) << QSize(1400, 1000);
}

void TestConversionsWindow::resizingMovesNothing()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, size);
    ConversionsWindow* window = open();
    window->resize(requested);
    QTRY_COMPARE(window->size(), size);
    for (const Control& c : controls) {
        auto* widget = window->findChild<QWidget*>(c.name);
        QCOMPARE(widget->geometry(), QRect(c.left, c.top, c.width, c.height));
    }
}

void TestConversionsWindow::focusOrder()
{
    const QStringList order{
        "edValue1", "btnConv1",    "btnClose",    "btnCopy",  "PushButton1", "PushButton2",
        "edValue2", "PushButton3", "PushButton4", "edValue3", "PushButton5", "PushButton6",
        "edValue4", "PushButton7", "PushButton8", "edValue5", "btnConv11",   "edValue1"};
    ConversionsWindow* window = open();
    window->edValue1()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->edValue1()));
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
}

void TestConversionsWindow::opensEmpty()
{
    ConversionsWindow* window = Shared::ConversionsWindow();
    // The accessor builds and opens the window but leaves showing it to its caller.
    QVERIFY(!window->isVisible());
    QCOMPARE(Shared::ConversionsWindow(), window);
    for (int row = 1; row <= 5; ++row) {
        QCOMPARE(field(window, row)->text(), QString());
        QCOMPARE(result(window, row)->text(), QString());
        QCOMPARE(source(window, row), QString());
    }
}

void TestConversionsWindow::escapeClosesFromAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("withText"); // QTest's key events always carry "\x1b"
    QTest::newRow("in a field") << "edValue1" << true;
    QTest::newRow("on a conversion button") << "PushButton8" << true;
    QTest::newRow("on Copy") << "btnCopy" << true;
    QTest::newRow("on a label") << "StaticText2" << true;
    QTest::newRow("in a field, a key event without text") << "edValue1" << false;
}

void TestConversionsWindow::escapeClosesFromAnywhere()
{
    QFETCH(QString, focus);
    QFETCH(bool, withText);
    QPointer<ConversionsWindow> window = open();
    int closes = 0;
    connect(window->btnClose(), &QPushButton::clicked, this, [&] { ++closes; });
    auto* target = window->findChild<QWidget*>(focus);
    target->setFocus();
    if (withText) {
        QTest::keyClick(target, Qt::Key_Escape);
    } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString());
        QApplication::sendEvent(target, &press);
    }
    QCOMPARE(closes, 1); // through "Close", not the dialog's own rejection
    QVERIFY(!window || !window->isVisible());
    QTRY_VERIFY(window.isNull());
}

void TestConversionsWindow::keyDownHandlesNoKey()
{
    QPointer<ConversionsWindow> window = open();
    QVERIFY(!window->Event_KeyDown(QStringLiteral("a")));
    QVERIFY(!window->Event_KeyDown(QString()));
    QVERIFY(window->isVisible());
    // Typing is not taken by the window's key handler.
    QTest::keyClicks(window->edValue2(), "12.5");
    QCOMPARE(window->edValue2()->text(), QStringLiteral("12.5"));
    QTest::keyClick(window->btnConv1(), Qt::Key_X);
    QVERIFY(window->isVisible());
    QCOMPARE(window->stResult1()->text(), QString());

    QVERIFY(!window->Event_KeyDown(QString(QChar(27))));
    QTRY_VERIFY(window.isNull());
}

void TestConversionsWindow::returnPressesNothing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    for (const QString& name : buttonNames + QStringList{"edValue1"}) {
        QTest::addRow("Return on %s", qPrintable(name)) << name << int(Qt::Key_Return);
        QTest::addRow("Enter on %s", qPrintable(name)) << name << int(Qt::Key_Enter);
    }
}

void TestConversionsWindow::returnPressesNothing()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    ConversionsWindow* window = open();
    QTest::keyClicks(window->edValue1(), "40");
    MessageBoxAnswers answers;
    auto* target = window->findChild<QWidget*>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCoreApplication::processEvents();
    QVERIFY(window->isVisible());
    QCOMPARE(answers.Shown().size(), 0);
    for (int row = 1; row <= 5; ++row)
        QCOMPARE(result(window, row)->text(), QString());
}

void TestConversionsWindow::everyShowingStartsAfresh_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close") << "Close";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close box";
}

void TestConversionsWindow::everyShowingStartsAfresh()
{
    QFETCH(QString, how);
    QPointer<ConversionsWindow> first = open();
    QTest::keyClicks(first->edValue1(), "40");
    QTest::mouseClick(first->btnConv1(), Qt::LeftButton);
    QTest::keyClicks(first->edValue5(), "100");
    QTest::mouseClick(first->PushButton7(), Qt::LeftButton);
    QCOMPARE(first->stResult1()->text(), QStringLiteral("7.0625 L/100KM"));

    if (how == "Close")
        QTest::mouseClick(first->btnClose(), Qt::LeftButton);
    else if (how == "Escape")
        QTest::keyClick(first->edValue1(), Qt::Key_Escape);
    else
        first->windowHandle()->close(); // as the window system does for the close box
    QVERIFY(!first || !first->isVisible());
    // Closed is gone, even before the window object itself is deleted.
    ConversionsWindow* second = Shared::ConversionsWindow();
    QVERIFY(second != first.data());
    QTRY_VERIFY(first.isNull());
    second->show();
    for (int row = 1; row <= 5; ++row) {
        QCOMPARE(field(second, row)->text(), QString());
        QCOMPARE(result(second, row)->text(), QString());
        QCOMPARE(source(second, row), QString());
    }
    MessageBoxAnswers answers;
    QTest::mouseClick(second->btnCopy(), Qt::LeftButton);
    QCOMPARE(answers.Shown().size(), 1); // nothing of the first showing to copy
}

void TestConversionsWindow::opensModallyFromTheMainWindow()
{
    main_->pmMeasurement()->setCurrentIndex(1);
    struct Seen {
        bool ran = false;
        bool found = false;
        QPointer<ConversionsWindow> window;
        QStringList results;
        bool modal = false;
        Qt::WindowModality modality = Qt::NonModal;
        QString result;
    } seen;
    auto act = [&] {
        seen.ran = true;
        seen.window = qobject_cast<ConversionsWindow*>(QApplication::activeModalWidget());
        seen.found = seen.window != nullptr;
        if (!seen.found)
            return;
        ConversionsWindow* window = seen.window;
        seen.modal = window->isModal();
        seen.modality = window->windowModality();
        for (int row = 1; row <= 5; ++row)
            seen.results << result(window, row)->text();
        QTest::keyClicks(window->edValue1(), "117.6");
        QTest::mouseClick(window->btnConv1(), Qt::LeftButton);
        seen.result = window->stResult1()->text();
        QTest::mouseClick(window->btnClose(), Qt::LeftButton);
    };
    for (int showing = 0; showing < 2; ++showing) {
        seen = Seen();
        QTimer::singleShot(0, this, act);
        QTest::mouseClick(main_->btnConversions(), Qt::LeftButton);
        // The press returns only once the window has been closed, and it is gone by then.
        QVERIFY(seen.ran);
        QVERIFY(seen.found);
        QVERIFY(seen.window.isNull());
        QVERIFY(seen.modal);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        QCOMPARE(seen.results, QStringList(5, QString()));
        QCOMPARE(seen.result, QStringLiteral("2 L/100KM"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
}

void TestConversionsWindow::readsTheSettingAtEachPress()
{
    // Opened by "Conversions..." under one setting, converting under another: the main
    // window's setting as it stands at the press counts.
    main_->pmMeasurement()->setCurrentIndex(1);
    QStringList seen;
    QTimer::singleShot(0, this, [&] {
        auto* window = qobject_cast<ConversionsWindow*>(QApplication::activeModalWidget());
        if (!window)
            return;
        QTest::keyClicks(window->edValue1(), "40");
        for (const int setting : {0, 1}) {
            main_->pmMeasurement()->setCurrentIndex(setting);
            QTest::mouseClick(window->btnConv1(), Qt::LeftButton);
            seen << window->stResult1()->text();
        }
        QTest::mouseClick(window->btnClose(), Qt::LeftButton);
    });
    QTest::mouseClick(main_->btnConversions(), Qt::LeftButton);
    QCOMPARE(seen, QStringList({"7.0625 L/100KM", "5.88 L/100KM"}));
}

void TestConversionsWindow::withoutASettingToReadAPressFails_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("readsSetting");
    for (const QString& name : buttonNames) {
        if (rowOf(name) != 0)
            QTest::newRow(qPrintable(name)) << name << (rowOf(name) != 3 && rowOf(name) != 5);
    }
}

void TestConversionsWindow::withoutASettingToReadAPressFails()
{
    // A window that nobody handed the measurement setting: a conversion that needs it fails
    // with the nil-object error, which goes to the report of a failure nothing caught.
    QFETCH(QString, button);
    QFETCH(bool, readsSetting);
    ConversionsWindow* window = Shared::ConversionsWindow();
    const int row = rowOf(button);
    field(window, row)->setText("40");
    auto* pressed = window->findChild<QPushButton*>(button);
    bool laterSlotRan = false;
    connect(pressed, &QPushButton::clicked, this, [&] { laterSlotRan = true; });
    MessageBoxAnswers answers;
    answers.Queue("OK");

    // Pressed from code, outside any event: the failure may not unwind through the signal.
    pressed->click();

    QVERIFY(laterSlotRan);
    if (readsSetting) {
        QCOMPARE(answers.Shown().size(), 1);
        QCOMPARE(answers.Shown().first().icon, QMessageBox::Critical);
        QCOMPARE(answers.Shown().first().informativeText,
                 QStringLiteral("The conversions window has no measurement setting to read."));
        QCOMPARE(Runtime::ExitCode(), 1);
        QVERIFY(Shared::App()->QuitRequested());
        QCOMPARE(result(window, row)->text(), QString());
        QCOMPARE(source(window, row), QString());
    } else {
        QCOMPARE(answers.Shown().size(), 0);
        QVERIFY(!result(window, row)->text().isEmpty());
    }
    Runtime::SetExitCode(0);
}

void TestConversionsWindow::eventsImplemented()
{
    // Registered at start-up, before any conversions window is built.
    QVERIFY(main_->findChildren<ConversionsWindow*>().isEmpty());
    QVERIFY(ConversionsWindow::IsEventImplemented("Open"));
    QVERIFY(ConversionsWindow::IsEventImplemented("KeyDown"));
    for (const char* other : {"Close", "Activate", "Resize", "CancelClose"})
        QVERIFY2(!ConversionsWindow::IsEventImplemented(other), other);
}

VOYA_TEST_MAIN(TestConversionsWindow)
#include "tst_conversionswindow.moc"
