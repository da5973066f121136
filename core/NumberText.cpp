#include "core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whether the decimal point is a decimal separator for the reader.
bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

QString notFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
}

// Ordinary magnitudes are written without an exponent.
constexpr int SmallestFixedExponent = -6; // 1e-6
constexpr int LargestFixedExponent = 14;  // below 1e15

// Significant digits are a double's reliable precision: more would show the binary
// rounding of a decimal input (0.9890000000000001 for 98.9 / 100).
constexpr int DoubleDigits = 15;

// Writes digits d1 d2 ... dn with the value d1.d2...dn times ten to the exponent.
QString placeDigits(bool negative, const char* digits, int count, int exponent)
{
    QString text;
    text.reserve(count + 24);
    if (negative)
        text += QLatin1Char('-');
    if (exponent < SmallestFixedExponent || exponent > LargestFixedExponent) {
        text += QLatin1Char(digits[0]);
        if (count > 1)
            text += QLatin1Char('.') + QLatin1StringView(digits + 1, count - 1);
        // As the exponent form of to_chars writes it: a sign and at least two digits.
        text += exponent < 0 ? QStringLiteral("e-") : QStringLiteral("e+");
        const int size = exponent < 0 ? -exponent : exponent;
        if (size < 10)
            text += QLatin1Char('0');
        text += QString::number(size);
    } else if (exponent < 0) {
        text += QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) +
                QLatin1StringView(digits, count);
    } else {
        const int whole = exponent + 1;
        text += QLatin1StringView(digits, std::min(count, whole));
        if (count < whole)
            text += QString(whole - count, QLatin1Char('0'));
        else if (count > whole)
            text += QLatin1Char('.') + QLatin1StringView(digits + whole, count - whole);
    }
    return text;
}

// Adds one unit in the last place to digits with a point and an optional sign, in a
// buffer with room for one more character; returns the new length.
qsizetype incrementMagnitude(char* text, qsizetype length)
{
    for (qsizetype i = length; i-- > 0;) {
        char& c = text[i];
        if (c == '.')
            continue;
        if (c == '-')
            break;
        if (c != '9') {
            ++c;
            return length;
        }
        c = '0';
    }
    const qsizetype first = text[0] == '-' ? 1 : 0;
    std::memmove(text + first + 1, text + first, size_t(length - first));
    text[first] = '1';
    return length + 1;
}

} // namespace

double TextToNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;

    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype wholeStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    const qsizetype wholeEnd = i;
    qsizetype fractionStart = i, fractionEnd = i;
    if (i < n && isSeparator(text[i]) && i + 1 < n && isDigit(text[i + 1])) {
        fractionStart = ++i;
        while (i < n && isDigit(text[i]))
            ++i;
        fractionEnd = i;
    }
    if (wholeStart == wholeEnd && fractionStart == fractionEnd)
        return 0.0;
    if (fractionStart == fractionEnd && i < n && isSeparator(text[i]))
        ++i; // "12." reads as 12

    long long exponent = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
            negativeExponent = text[j] == QLatin1Char('-');
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            for (; j < n && isDigit(text[j]); ++j)
                exponent = std::min(exponent * 10 + (text[j].unicode() - '0'), 999999999LL);
            if (negativeExponent)
                exponent = -exponent;
        }
    }

    // The digits as a whole number, and the decimal exponent of the leading one, which
    // tells an overflow from an underflow.
    unsigned long long mantissa = 0;
    int significant = 0;
    long long leadingExponent = exponent;
    for (qsizetype k = wholeStart; k < wholeEnd; ++k) {
        const int digit = text[k].unicode() - '0';
        if (significant > 0 || digit != 0) {
            ++leadingExponent;
            if (++significant <= 15)
                mantissa = mantissa * 10 + unsigned(digit);
        }
    }
    for (qsizetype k = fractionStart; k < fractionEnd && significant <= 15; ++k) {
        const int digit = text[k].unicode() - '0';
        if (significant > 0 || digit != 0) {
            if (++significant <= 15)
                mantissa = mantissa * 10 + unsigned(digit);
        } else {
            --leadingExponent;
        }
    }

    // At most 15 digits and a power of ten up to 1e22 are exact in double, so one
    // multiplication or division rounds the value correctly, as the full reading would.
    const long long scale = exponent - (fractionEnd - fractionStart);
    if (significant <= 15 && scale >= -22 && scale <= 22) {
        static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double value = double(mantissa);
        value = scale < 0 ? value / powers[-scale] : value * powers[scale];
        return negative ? -value : value;
    }

    // The full reading, of the number's characters in ASCII.
    std::string number;
    number.reserve(size_t(fractionEnd - wholeStart) + 16);
    for (qsizetype k = wholeStart; k < wholeEnd; ++k)
        number += char(text[k].unicode());
    if (fractionStart != fractionEnd) {
        number += '.';
        for (qsizetype k = fractionStart; k < fractionEnd; ++k)
            number += char(text[k].unicode());
    }
    if (exponent != 0) {
        number += 'e';
        number += std::to_string(exponent);
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = leadingExponent > 0 ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

QString PlainText(double value)
{
    if (!std::isfinite(value))
        return notFinite(value);
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0") : QStringLiteral("0");
    // "d.dddddddddddddde-xx": the value rounded once to its 15 significant digits.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, DoubleDigits - 1);
    char digits[DoubleDigits];
    digits[0] = buffer[0];
    std::memcpy(digits + 1, buffer + 2, DoubleDigits - 1);
    const char* e = buffer + 2 + (DoubleDigits - 1);
    int exponent = 0;
    std::from_chars(e + 2, written.ptr, exponent);
    if (e[1] == '-')
        exponent = -exponent;
    int count = DoubleDigits;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    return placeDigits(value < 0, digits, count, exponent);
}

QString PlainText(float value)
{
    if (!std::isfinite(value))
        return notFinite(value);
    const float magnitude = std::fabs(value);
    const bool ordinary = magnitude == 0 || (magnitude >= 1e-6f && magnitude < 1e15f);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      ordinary ? std::chars_format::fixed : std::chars_format::scientific);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

namespace {

// Two decimals of a value that single precision holds exactly, as most results are: its
// product with 100 is then exact in double, so rounding that product rounds the value.
// Returns the length written, or 0 when the value is not such a one.
qsizetype twoDecimalsOfSingle(double value, char* buffer)
{
    const double magnitude = std::fabs(value);
    if (double(float(value)) != value || !(magnitude < 1e13))
        return 0;
    const double scaled = magnitude * 100.0;
    double hundredths = std::trunc(scaled);
    if (scaled - hundredths >= 0.5)
        hundredths += 1; // halves away from zero
    const auto whole = static_cast<long long>(hundredths);
    char* end = buffer;
    if (value < 0 && whole != 0)
        *end++ = '-';
    end = std::to_chars(end, buffer + 28, whole / 100).ptr;
    *end++ = '.';
    *end++ = char('0' + whole % 100 / 10);
    *end++ = char('0' + whole % 10);
    return end - buffer;
}

} // namespace

TwoDecimals::TwoDecimals(double value)
    : text_(buffer_)
{
    if (std::isnan(value)) {
        text_ = "nan";
        length_ = 3;
        return;
    }
    if (std::isinf(value)) {
        text_ = value > 0 ? "inf" : "-inf";
        length_ = value > 0 ? 3 : 4;
        return;
    }
    length_ = twoDecimalsOfSingle(value, buffer_);
    if (length_ > 0)
        return;

    // A value exactly halfway between two hundredths is a multiple of 1/8 with an odd
    // numerator (.125, .375, .625, .875); to_chars would round those to even.
    const double eighths = value * 8;
    const bool halfway =
        std::isfinite(eighths) && eighths == std::trunc(eighths) && std::fmod(eighths, 2.0) != 0.0;
    const auto result = std::to_chars(buffer_, buffer_ + sizeof buffer_ - 1, value,
                                      std::chars_format::fixed, halfway ? 3 : 2);
    length_ = result.ptr - buffer_;
    if (halfway)
        length_ = incrementMagnitude(buffer_, length_ - 1); // drops the exact third decimal, a 5
    if (buffer_[0] == '-' &&
        std::all_of(buffer_ + 1, buffer_ + length_, [](char c) { return c == '0' || c == '.'; })) {
        ++text_; // no "-0.00"
        --length_;
    }
}

QString PatternTwoDecimals(double value)
{
    return TwoDecimals(value).View();
}

QString PatternTwoDigits(long long value)
{
    const QString digits = QString::number(value < 0 ? -value : value);
    return (value < 0 ? QStringLiteral("-") : QString()) +
           digits.rightJustified(2, QLatin1Char('0'));
}
