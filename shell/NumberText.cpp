#include "NumberText.h"

#include <charconv>
#include <cmath>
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

template <typename T> QString plain(T value, T smallest, T largest)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    const T magnitude = std::fabs(value);
    const bool ordinary = magnitude == 0 || (magnitude >= smallest && magnitude < largest);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      ordinary ? std::chars_format::fixed : std::chars_format::scientific);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Adds one unit in the last place to a text of digits, a point and an optional sign.
void incrementMagnitude(std::string& text)
{
    for (auto i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c == '.')
            continue;
        if (c == '-')
            break;
        if (c != '9') {
            ++c;
            return;
        }
        c = '0';
    }
    text.insert(text[0] == '-' ? 1 : 0, 1, '1');
}

} // namespace

double TextToNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;

    std::string number;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-'))
            number += '-';
        ++i;
    }

    // The decimal exponent of the leading digit, kept to tell overflow from underflow.
    long long leadingExponent = 0;
    bool seenDigit = false, seenNonZero = false;
    for (; i < n && isDigit(text[i]); ++i) {
        seenDigit = true;
        seenNonZero = seenNonZero || text[i] != QLatin1Char('0');
        if (seenNonZero)
            ++leadingExponent;
        number += char(text[i].unicode());
    }
    if (i < n && isSeparator(text[i]) && i + 1 < n && isDigit(text[i + 1])) {
        number += '.';
        for (++i; i < n && isDigit(text[i]); ++i) {
            seenDigit = true;
            if (!seenNonZero && text[i] == QLatin1Char('0'))
                --leadingExponent;
            seenNonZero = seenNonZero || text[i] != QLatin1Char('0');
            number += char(text[i].unicode());
        }
    } else if (i < n && isSeparator(text[i]) && seenDigit) {
        ++i; // "12." reads as 12
    }
    if (!seenDigit)
        return 0.0;

    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        bool negative = false;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
            negative = text[j] == QLatin1Char('-');
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            long long exponent = 0;
            for (; j < n && isDigit(text[j]); ++j)
                exponent = std::min(exponent * 10 + (text[j].unicode() - '0'), 999999999LL);
            if (negative)
                exponent = -exponent;
            leadingExponent += exponent;
            number += 'e';
            number += std::to_string(exponent);
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = number[0] == '-';
        value = leadingExponent > 0 ? HUGE_VAL : 0.0;
        if (negative)
            value = -value;
    }
    return value;
}

QString PlainText(double value)
{
    return plain(value, 1e-6, 1e15);
}

QString PlainText(float value)
{
    return plain(value, 1e-6f, 1e15f);
}

QString PatternTwoDecimals(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");

    // A value exactly halfway between two hundredths is a multiple of 1/8 with an odd
    // numerator (.125, .375, .625, .875); to_chars would round those to even.
    const double eighths = value * 8;
    const bool halfway =
        std::isfinite(eighths) && eighths == std::trunc(eighths) && std::fmod(eighths, 2.0) != 0.0;

    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, halfway ? 3 : 2);
    std::string text(buffer, result.ptr);
    if (halfway) {
        text.pop_back(); // the exact third decimal, a 5
        incrementMagnitude(text);
    }
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1); // no "-0.00"
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString PatternTwoDigits(long long value)
{
    const QString digits = QString::number(value < 0 ? -value : value);
    return (value < 0 ? QStringLiteral("-") : QString()) +
           digits.rightJustified(2, QLatin1Char('0'));
}
