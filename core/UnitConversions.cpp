#include "core/UnitConversions.h"

#include "core/Gallon.h"
#include "core/NumberText.h"

namespace {

// Litres per 100 km times miles per gallon.
constexpr double ConsumptionFactorUK = 282.5;
constexpr double ConsumptionFactorUS = 235.2;

constexpr double KilometersPerMile = 1.609344;
constexpr double WattsPerPS = 735.4988;
constexpr double WattsPerBHP = 745.7;
constexpr double NewtonMetresPerLbfFt = 1.355818;

// The single nearest to a double; beyond the single range, the largest single or an
// infinity, as IEEE rounding gives.
float narrow(double value)
{
    return static_cast<float>(value);
}

double consumptionFactor(bool uk)
{
    return uk ? ConsumptionFactorUK : ConsumptionFactorUS;
}

// Under "Metric (US)" a horsepower is taken as one PS.
double wattsPerHorsepower(bool uk)
{
    return uk ? WattsPerBHP : WattsPerPS;
}

} // namespace

namespace UnitConversions {

QString MpgToL100Km(double mpg, bool uk)
{
    return PlainText(consumptionFactor(uk) / mpg) + QStringLiteral(" L/100KM");
}

QString L100KmToMpg(double l100km, bool uk)
{
    return PlainText(consumptionFactor(uk) / l100km) + QStringLiteral(" MPG");
}

QString MplToMpg(double mpl, bool uk)
{
    const float x = narrow(mpl);
    const float litres = LitresPerGallonSingle(uk);
    const float mpg = x * litres;
    return PlainText(mpg) + QStringLiteral(" Miles Per Gallon");
}

QString MpgToMpl(double mpg, bool uk)
{
    const double litres = LitresPerGallon(uk);
    return PlainText(mpg / litres) + QStringLiteral(" Miles Per Litre");
}

QString KilometersToMiles(double kilometers)
{
    const float x = narrow(kilometers);
    const double miles = static_cast<double>(x) / KilometersPerMile;
    return PlainText(miles) + QStringLiteral(" Miles");
}

QString MilesToKilometers(double miles)
{
    return PlainText(KilometersPerMile * miles) + QStringLiteral(" Kilometers");
}

QString BhpToPs(double bhp, bool uk)
{
    const double q = bhp / WattsPerPS;
    const double ps = wattsPerHorsepower(uk) * q;
    return PatternTwoDecimals(ps) + QStringLiteral(" PS");
}

QString PsToBhp(double ps, bool uk)
{
    const float x = narrow(ps);
    const float watts = narrow(static_cast<double>(x) * WattsPerPS);
    const float bhp = narrow(static_cast<double>(watts) / wattsPerHorsepower(uk));
    return PatternTwoDecimals(static_cast<double>(bhp)) + QStringLiteral(" BHP");
}

QString LbfFtToNm(double lbfFt)
{
    return PatternTwoDecimals(lbfFt * NewtonMetresPerLbfFt) + QStringLiteral(" Nm");
}

QString NmToLbfFt(double nm)
{
    const float x = narrow(nm);
    const float lbfFt = narrow(static_cast<double>(x) / NewtonMetresPerLbfFt);
    return PatternTwoDecimals(static_cast<double>(lbfFt)) + QStringLiteral(" lbf/ft");
}

} // namespace UnitConversions
