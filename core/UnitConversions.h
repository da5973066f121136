#pragma once

// The arithmetic of the conversions window, one function per conversion button. Each takes
// the number read from its row's field and, where the gallon or the horsepower differs
// between the two measurement settings, whether the imperial setting is chosen ("Imperial
// (UK)"); each returns the text the row's result label shows, its unit included. Which
// steps run in single precision decides the last digits, so each function keeps them.

#include <QString>

namespace UnitConversions {

// Row 1. Both directions divide the same constant by the input, so 0 gives an infinity.
QString MpgToL100Km(double mpg, bool uk);
QString L100KmToMpg(double l100km, bool uk);

// Row 2.
QString MplToMpg(double mpl, bool uk);
QString MpgToMpl(double mpg, bool uk);

// Row 3.
QString KilometersToMiles(double kilometers);
QString MilesToKilometers(double miles);

// Row 4.
QString BhpToPs(double bhp, bool uk);
QString PsToBhp(double ps, bool uk);

// Row 5.
QString LbfFtToNm(double lbfFt);
QString NmToLbfFt(double nm);

} // namespace UnitConversions
