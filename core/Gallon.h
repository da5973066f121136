#pragma once

// The gallon of each measurement setting, in litres: the imperial gallon under "Imperial
// (UK)", the US gallon under "Metric (US)". Both the fuel calculations and the unit
// conversions use it.

inline constexpr double LitresPerImperialGallon = 4.546;
inline constexpr double LitresPerUSGallon = 3.785;

// Litres per gallon: imperial when uk, else US.
constexpr double LitresPerGallon(bool uk)
{
    return uk ? LitresPerImperialGallon : LitresPerUSGallon;
}

// In single precision: the single nearest each constant, as a float literal would give.
constexpr float LitresPerGallonSingle(bool uk)
{
    return float(LitresPerGallon(uk));
}
static_assert(LitresPerGallonSingle(true) == 4.546f && LitresPerGallonSingle(false) == 3.785f);
