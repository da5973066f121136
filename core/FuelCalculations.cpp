#include "core/FuelCalculations.h"

#include "core/Gallon.h"
#include "core/NumberText.h"

namespace FuelCalc {

namespace {

// Two decimals of the single value.
TwoDecimals money(float value)
{
    return TwoDecimals(double(value));
}

// A price per litre typed in hundredths: divided in double, then narrowed.
float price(double typed)
{
    return float(typed / 100.0);
}

} // namespace

QString JourneyCost(double pricePerLitre, double distance, double mpg, bool uk,
                    const QString& currency)
{
    const float p = price(pricePerLitre);
    const float d = float(distance);
    const float m = float(mpg);
    if (m <= 0 || d <= 0 || p <= 0)
        return QString();

    // Gallons per litre for the cost; deliberately not the reciprocal of the litres
    // per gallon used for the litres below.
    const float g = uk ? 0.22f : 0.264f;
    const float spend = p * d;
    const float economy = g * m;
    const float cost = spend / economy;
    const float perMile = cost / d;

    const float gallons = d / m;
    const float litres = float(double(gallons) * LitresPerGallon(uk));
    if (!(cost >= 0))
        return QString();
    if (!(gallons >= 0 && litres >= 0)) {
        return QStringLiteral("The journey would cost you ") + currency + money(cost).View() +
               QStringLiteral(" (") + currency + money(perMile).View() +
               QStringLiteral(" per mile)");
    }
    return QStringLiteral("The journey would cost you ") + currency + money(cost).View() +
           QStringLiteral(" (") + currency + money(perMile).View() +
           QStringLiteral(" per mile), and you would get ") + money(gallons).View() +
           QStringLiteral(" gallons of fuel (") + money(litres).View() + QStringLiteral(" litres)");
}

QString RealMpg(double pricePerLitre, double spent, double distance, bool uk)
{
    const float p = price(pricePerLitre);
    const float s = float(spent);
    const float d = float(distance);
    if (s <= 0 || d <= 0 || p <= 0)
        return QString();

    const float litres = s / p;
    const float gallons = float(double(litres) / LitresPerGallon(uk));
    const float mpg = d / gallons;
    if (!(mpg >= 0 && gallons >= 0 && litres >= 0))
        return QString();
    return QStringLiteral("You'll average ") + money(mpg).View() +
           QStringLiteral(" MPG, covering ") + PlainText(d) + QStringLiteral(" miles using ") +
           money(gallons).View() + QStringLiteral(" gallons of fuel (") + money(litres).View() +
           QStringLiteral(" litres)");
}

QString FuelPerJourney(double mpg, double distance, bool uk)
{
    const float m = float(mpg);
    const float d = float(distance);
    if (m <= 0 || d <= 0)
        return QString();

    const float gallons = d / m;
    const float litres = float(double(gallons) * LitresPerGallon(uk));
    if (!(gallons >= 0 && litres >= 0))
        return QString();
    return QStringLiteral("You will need ") + money(gallons).View() +
           QStringLiteral(" gallons of fuel (") + money(litres).View() + QStringLiteral(" litres)");
}

QString FuelPerCost(double pricePerLitre, double spent, double mpg, bool uk)
{
    const float p = price(pricePerLitre);
    const float s = float(spent);
    const float m = float(mpg);
    // The economy is optional: only the price and the amount are required.
    if (s <= 0 || p <= 0)
        return QString();

    const float litres = s / p;
    const float gallons = float(double(litres) / LitresPerGallon(uk));
    const float miles = m * gallons;
    // Strictly more than no gallons here, where the other tabs take none as a result.
    const bool amounts = litres >= 0 && gallons > 0;
    const bool range = m > 0;
    if (amounts && range) {
        return QStringLiteral("You'll get ") + money(gallons).View() +
               QStringLiteral(" gallons (") + money(litres).View() +
               QStringLiteral(" litres), enough for approximately ") + money(miles).View() +
               QStringLiteral(" miles");
    }
    if (amounts) {
        return QStringLiteral("You'll get ") + money(gallons).View() +
               QStringLiteral(" gallons (") + money(litres).View() + QStringLiteral(" litres)");
    }
    if (range)
        return QStringLiteral("enough for approximately ") + money(miles).View() +
               QStringLiteral(" miles");
    return QString();
}

QString PriceText(const QString& pricePerLitre)
{
    return PlainText(TextToNumber(pricePerLitre) / 100.0);
}

} // namespace FuelCalc
