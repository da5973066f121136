#include "framework/ElidingLabel.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

const QString sentence = QStringLiteral(
    "The journey would cost you £136.36 (£1.36 per mile), and you would get 20.00 gallons "
    "of fuel (90.92 litres)");
const QString hugeNumber = QString(300, QLatin1Char('7')) + QStringLiteral(".00 Nm");

// A result label as the windows lay them out, blue: one line, right-aligned, in the
// conversions window; lines wrapped at words from the top left in the main window.
void layOutLikeAResult(QLabel& label, QSize size, bool wrapped)
{
    label.setGeometry(QRect(QPoint(0, 0), size));
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(wrapped);
    label.setAlignment(wrapped ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignVCenter);
    QPalette blue = label.palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label.setPalette(blue);
}

// Whether the text, drawn as the label draws its text, stays inside the label: within its
// width, and within its height unless it takes one line.
bool fits(const QLabel& label, const QString& text)
{
    const QRect area = label.contentsRect();
    const QFontMetrics metrics = label.fontMetrics();
    if (!label.wordWrap())
        return metrics.horizontalAdvance(text) <= area.width();
    const int flags = int(label.alignment()) | Qt::TextWordWrap;
    const QRect needed = metrics.boundingRect(area, flags, text);
    const int oneLine = metrics.boundingRect(area, flags, QStringLiteral("…")).height();
    return needed.width() <= area.width() && needed.height() <= qMax(area.height(), oneLine);
}

QImage picture(QWidget& widget)
{
    return widget.grab().toImage();
}

} // namespace

class TestElidingLabel : public QObject {
    Q_OBJECT

private slots:
    void drawsWhatItShows_data();
    void drawsWhatItShows();
    void tooltipFollowsTextSizeAndFont();
    void longTooltipWrapsWithinTheScreen_data();
    void longTooltipWrapsWithinTheScreen();
};

void TestElidingLabel::drawsWhatItShows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<bool>("whole");
    const QString miles = QStringLiteral("0.21997360316761988 Miles Per Litre");
    QTest::newRow("fits") << "100.584 Kilometers" << QSize(194, 20) << false << true;
    QTest::newRow("empty") << "" << QSize(194, 20) << false << true;
    QTest::newRow("too wide") << miles << QSize(194, 20) << false << false;
    QTest::newRow("far too wide") << miles << QSize(40, 20) << false << false;
    QTest::newRow("huge number") << hugeNumber << QSize(234, 20) << false << false;
    QTest::newRow("lines, fit") << sentence << QSize(412, 49) << true << true;
    QTest::newRow("lines, empty") << "" << QSize(412, 49) << true << true;
    QTest::newRow("lines, one too many") << sentence << QSize(300, 30) << true << false;
    QTest::newRow("lines, far too many")
        << sentence + sentence + sentence << QSize(412, 49) << true << false;
    QTest::newRow("lines, a number wider than the label")
        << QStringLiteral("The journey would cost you £") + hugeNumber << QSize(412, 49) << true
        << false;
    QTest::newRow("lines, less than one line high") << sentence << QSize(412, 8) << true << false;
}

void TestElidingLabel::drawsWhatItShows()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(bool, wrapped);
    QFETCH(bool, whole);
    ElidingLabel label;
    layOutLikeAResult(label, size, wrapped);
    label.setText(text);
    QCOMPARE(label.text(), text);

    const QString shown = label.shownText();
    QCOMPARE(shown == text, whole);
    QVERIFY2(fits(label, shown), qPrintable(shown));
    if (!whole) {
        // Shortened at its end: the start, which carries a number's size, stays.
        QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(shown));
        const QString kept = shown.chopped(1);
        QVERIFY(text.startsWith(kept));
        // No room wasted: a word or digit more would not fit.
        qsizetype more = kept.size() + 1;
        while (more < text.size() && text.at(more - 1).isSpace())
            ++more;
        QVERIFY2(!fits(label, text.left(more) + QStringLiteral("…")), qPrintable(shown));
    }
    QCOMPARE(label.toolTip(), whole ? QString() : text);

    // On screen it is exactly a plain label holding the shown text, never the whole text
    // cut at an edge.
    QLabel plain;
    layOutLikeAResult(plain, size, wrapped);
    plain.setText(shown);
    QCOMPARE(picture(label), picture(plain));
    if (!whole) {
        plain.setText(text);
        QVERIFY(picture(label) != picture(plain));
    }
}

void TestElidingLabel::tooltipFollowsTextSizeAndFont()
{
    const QString longText = QStringLiteral("0.21997360316761988 Miles Per Litre");
    QWidget window;
    window.resize(500, 100);
    ElidingLabel label(&window);
    layOutLikeAResult(label, QSize(194, 20), false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    label.setText(longText);
    QCOMPARE(label.toolTip(), longText);

    label.resize(400, 20);
    QCOMPARE(label.shownText(), longText);
    QCOMPARE(label.toolTip(), QString());

    QFont larger = label.font();
    larger.setPixelSize(30);
    label.setFont(larger);
    QVERIFY(label.shownText() != longText);
    QCOMPARE(label.toolTip(), longText);

    label.setText(QStringLiteral("2 Miles Per Litre"));
    QCOMPARE(label.toolTip(), QString());
    label.resize(20, 20);
    QCOMPARE(label.toolTip(), QStringLiteral("2 Miles Per Litre"));
    label.setText(QString());
    QCOMPARE(label.toolTip(), QString());
}

void TestElidingLabel::longTooltipWrapsWithinTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("huge number") << hugeNumber << false;
    QTest::newRow("sentences") << sentence + QLatin1Char(' ') + sentence + QLatin1Char(' ') +
                                      sentence
                               << true;
}

void TestElidingLabel::longTooltipWrapsWithinTheScreen()
{
    QFETCH(QString, text);
    QFETCH(bool, wrapped);
    QWidget window;
    window.resize(500, 100);
    ElidingLabel label(&window);
    layOutLikeAResult(label, wrapped ? QSize(412, 49) : QSize(234, 20), wrapped);
    label.move(500 - label.width(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    label.setText(text);
    QCOMPARE(label.toolTip(), text);

    verifyToolTip(&label, text);
}

QTEST_MAIN(TestElidingLabel)
#include "tst_elidinglabel.moc"
