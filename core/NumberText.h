#pragma once

// Conversions between numbers and the texts the user types and reads. They depend on no
// locale, so the same inputs give the same digits everywhere.

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

// Skips leading blanks and reads the longest prefix that is a decimal number: an optional
// sign, digits with one decimal separator ("." or ","), an optional exponent. A text
// without such a prefix gives 0; "12.9abc" gives 12.9; a magnitude beyond the double
// range gives an infinity.
double TextToNumber(QStringView text);

// A double rounded to 15 significant digits, the precision it carries reliably, with
// trailing zeros dropped (98.9 / 100 gives 0.989); a float as the shortest digits that
// read back to the same float. Both: whole numbers without a point (400), the exponent
// form only outside 1e-6 to 1e15 in magnitude (1.5e-09, 2e+20); "inf", "-inf" and "nan"
// for values that are not finite.
QString PlainText(double value);
QString PlainText(float value);

// The pattern "#.00": two decimals of the exact binary value, halves rounded away from
// zero, a leading 0 below 1, a minus sign for negatives, a point, no grouping.
QString PatternTwoDecimals(double value);

// The same digits held without allocating, for joining into a longer text.
class TwoDecimals {
public:
    explicit TwoDecimals(double value);
    // The text may point into the object's own buffer, where a copy would still point.
    TwoDecimals(const TwoDecimals&) = delete;
    TwoDecimals& operator=(const TwoDecimals&) = delete;
    QLatin1StringView View() const { return QLatin1StringView(text_, length_); }

private:
    char buffer_[400];
    const char* text_;
    qsizetype length_;
};

// The pattern "00": at least two digits.
QString PatternTwoDigits(long long value);
