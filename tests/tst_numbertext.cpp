#include "core/NumberText.h"

#include <QTest>

#include <limits>

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void textToNumber_data();
    void textToNumber();
    void plainDouble_data();
    void plainDouble();
    void plainFloat_data();
    void plainFloat();
    void twoDecimals_data();
    void twoDecimals();
    void twoDigits();
};

void TestNumberText::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("whole") << "400" << 400.0;
    QTest::newRow("leading zeros") << "0400" << 400.0;
    QTest::newRow("leading blanks, trailing letters") << "  12.9abc" << 12.9;
    QTest::newRow("comma separator") << "1,5" << 1.5;
    QTest::newRow("only the first separator") << "1.5.3" << 1.5;
    QTest::newRow("grouping is not read") << "1,234.5" << 1.234;
    QTest::newRow("no leading digit") << ".5" << 0.5;
    QTest::newRow("trailing point") << "12." << 12.0;
    QTest::newRow("trailing point, then an exponent") << "12.e3" << 12000.0;
    QTest::newRow("minus") << "-40" << -40.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("not a number") << "abc" << 0.0;
    QTest::newRow("blank inside") << "1 2" << 1.0;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("negative exponent") << "25E-1" << 2.5;
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    QTest::newRow("exponent sign without digits") << "3e+x" << 3.0;
    QTest::newRow("overflow") << "1e400" << inf;
    QTest::newRow("negative overflow") << "-1e400" << -inf;
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("huge exponent digits") << "1e99999999999999999999" << inf;
    QTest::newRow("many digits") << QString(400, QLatin1Char('9')) << inf;
    QTest::newRow("many digits, then a negative exponent")
        << QString(400, QLatin1Char('1')) + "e-50" << inf;
    QTest::newRow("many leading zeros") << "0." + QString(400, QLatin1Char('0')) + "1e400" << 0.1;
    QTest::newRow("tenth") << "0.1" << 0.1;
    QTest::newRow("price in pence") << "99.9" << 99.9;
    QTest::newRow("fifteen digits") << "123456789012345" << 123456789012345.0;
    QTest::newRow("more digits than double holds") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("long fraction") << "0.30000000000000004441" << 0.30000000000000004;
    QTest::newRow("exponent beyond the exact powers") << "1e23" << 1e23;
    QTest::newRow("negative zero") << "-0" << -0.0;
    QTest::newRow("words for infinity") << "inf" << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << 0.0;
}

void TestNumberText::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(TextToNumber(text), expected);
}

void TestNumberText::plainDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 400.0 << "400";
    QTest::newRow("price") << 145.9 / 100 << "1.459";
    // Prices whose shortest round-trip digits run to 16 or 17.
    QTest::newRow("price 98.9") << 98.9 / 100 << "0.989";
    QTest::newRow("price 129.9") << 129.9 / 100 << "1.299";
    QTest::newRow("price 249.55") << 249.55 / 100 << "2.4955";
    QTest::newRow("price 150.2") << 150.2 / 100 << "1.502";
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.3";
    QTest::newRow("miles to kilometres") << 1.609344 * 1.01 << "1.62543744";
    QTest::newRow("sixteen digits") << 100.0000015321897 << "100.00000153219";
    QTest::newRow("kilometres from a single") << double(160.9344f) / 1.609344 << "100.00000153219";
    QTest::newRow("seventeen digits, below one") << 282.5 / 565.01 << "0.499991150599104";
    QTest::newRow("fifteen digits kept") << 123456789012345.0 << "123456789012345";
    QTest::newRow("fifteen digits below one") << 0.123456789012345 << "0.123456789012345";
    QTest::newRow("rounds up to a whole number") << 0.99999999999999989 << "1";
    QTest::newRow("next double after one") << 1.0000000000000002 << "1";
    QTest::newRow("half") << 1.5 << "1.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -7.0625 << "-7.0625";
    QTest::newRow("negative, rounded") << -1.609344 * 1.01 << "-1.62543744";
    QTest::newRow("no exponent for ordinary sizes") << 100000.0 << "100000";
    QTest::newRow("small") << 0.000125 << "0.000125";
    QTest::newRow("smallest fixed") << 1e-6 << "0.000001";
    QTest::newRow("just below the smallest fixed") << 9.99e-7 << "9.99e-07";
    QTest::newRow("just under 1e15") << 999999999999999.0 << "999999999999999";
    QTest::newRow("rounds up to 1e15") << 999999999999999.9 << "1e+15";
    QTest::newRow("1e15") << 1e15 << "1e+15";
    QTest::newRow("very small") << 1.5e-9 << "1.5e-09";
    QTest::newRow("very large") << 2e20 << "2e+20";
    QTest::newRow("very large, rounded") << 1.2345678901234567e20 << "1.23456789012346e+20";
    QTest::newRow("three exponent digits") << 1.7976931348623157e308 << "1.79769313486232e+308";
    QTest::newRow("smallest denormal") << 4.9406564584124654e-324 << "4.94065645841247e-324";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "inf";
    QTest::newRow("negative infinite") << -std::numeric_limits<double>::infinity() << "-inf";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "nan";
}

void TestNumberText::plainDouble()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(PlainText(value), expected);
}

void TestNumberText::plainFloat_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("single product") << 12.5f * 4.546f << "56.825";
    QTest::newRow("single 56.825") << 56.825f << "56.825";
    QTest::newRow("whole") << 400.0f << "400";
    QTest::newRow("single digits, not double ones") << 10.0f * 3.785f << "37.850002";
    QTest::newRow("single 1.1 times 4.546") << 1.1f * 4.546f << "5.0006003";
    QTest::newRow("small single") << 1.5e-9f << "1.5e-09";
    QTest::newRow("1e15, the first written with an exponent") << 1e15f << "1e+15";
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << "inf";
}

void TestNumberText::plainFloat()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(PlainText(value), expected);
}

void TestNumberText::twoDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("below one") << 0.1515 << "0.15";
    QTest::newRow("whole") << 20.0 << "20.00";
    QTest::newRow("single value just below a half") << double(39.3749961853027344f) << "39.37";
    QTest::newRow("rounds up") << 136.3636 << "136.36";
    QTest::newRow("rounds up to next") << 1.3636 << "1.36";
    QTest::newRow("carry") << 9.999 << "10.00";
    QTest::newRow("exact half rounds away from zero") << 0.125 << "0.13";
    QTest::newRow("binary value below the half") << 0.995 << "0.99";
    QTest::newRow("exact half carries") << 9.875 << "9.88";
    QTest::newRow("exact half that a single cannot hold") << 16777216.125 << "16777216.13";
    QTest::newRow("negative") << -0.1515 << "-0.15";
    QTest::newRow("negative exact half") << -2.625 << "-2.63";
    QTest::newRow("negative rounding to zero") << -0.001 << "0.00";
    QTest::newRow("negative single rounding to zero") << double(-0.001f) << "0.00";
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("large") << 1e20 << "100000000000000000000.00";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "inf";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "nan";
}

void TestNumberText::twoDecimals()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(PatternTwoDecimals(value), expected);
}

void TestNumberText::twoDigits()
{
    QCOMPARE(PatternTwoDigits(4), QStringLiteral("04"));
    QCOMPARE(PatternTwoDigits(0), QStringLiteral("00"));
    QCOMPARE(PatternTwoDigits(12), QStringLiteral("12"));
    QCOMPARE(PatternTwoDigits(123), QStringLiteral("123"));
    QCOMPARE(PatternTwoDigits(-4), QStringLiteral("-04"));
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
