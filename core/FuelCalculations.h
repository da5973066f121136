#pragma once

// The four fuel calculations, free of any window: each takes the numbers read from its
// tab's fields and gives the sentence its result label shows, or empty text when a
// required input is zero or less. Distances, economies and amounts are single precision
// from the moment they are read, as is every step after; only the price's division by
// 100 and the steps with a litres-per-gallon constant are worked in double and narrowed.

#include <QString>

namespace FuelCalc {

QString JourneyCost(double pricePerLitre, double distance, double mpg, bool uk,
                    const QString& currency);
QString RealMpg(double pricePerLitre, double spent, double distance, bool uk);
QString FuelPerJourney(double mpg, double distance, bool uk);
QString FuelPerCost(double pricePerLitre, double spent, double mpg, bool uk);

// A price typed in pence or cents as pounds or dollars, in plain digits: 145.9 -> "1.459".
QString PriceText(const QString& pricePerLitre);

} // namespace FuelCalc
