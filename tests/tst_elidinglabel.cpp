#include "framework/ElidingLabel.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

// A result label as the windows lay them out: one line, right-aligned, blue.
void styleLikeAResult(QLabel& label, int width)
{
    label.setGeometry(0, 0, width, 20);
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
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
};

void TestElidingLabel::drawsWhatItShows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("whole");
    QTest::newRow("fits") << "100.584 Kilometers" << 194 << true;
    QTest::newRow("empty") << "" << 194 << true;
    QTest::newRow("too wide") << "0.21997360316761988 Miles Per Litre" << 194 << false;
    QTest::newRow("far too wide") << "0.21997360316761988 Miles Per Litre" << 40 << false;
}

void TestElidingLabel::drawsWhatItShows()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, whole);
    ElidingLabel label;
    styleLikeAResult(label, width);
    label.setText(text);
    QCOMPARE(label.text(), text);

    const QString shown = label.shownText();
    QCOMPARE(shown == text, whole);
    QVERIFY(label.fontMetrics().horizontalAdvance(shown) <= label.contentsRect().width());
    if (!whole) {
        QVERIFY(shown.startsWith(QStringLiteral("…")));
        QVERIFY(text.endsWith(shown.mid(1)));
    }
    QCOMPARE(label.toolTip(), whole ? QString() : text);

    // On screen it is exactly a plain label holding the shown text, never the whole text
    // cut at the edge.
    QLabel plain;
    styleLikeAResult(plain, width);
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
    styleLikeAResult(label, 194);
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

QTEST_MAIN(TestElidingLabel)
#include "tst_elidinglabel.moc"
