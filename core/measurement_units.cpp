/*
 * Maps unit suffixes to their size in points, and ruler units to a suffix that pointsPerUnit
 * accepts, so the two can be chained.
 */
#include "core/measurement_units.h"

namespace qor {

// The match is exact and case-sensitive: "MM" or an empty suffix yields no value, which callers
// must check before use.
std::optional<double> pointsPerUnit(std::string_view suffix) {
    if (suffix == "in" || suffix == "fi" || suffix == "\"") return pointsPerInch;
    if (suffix == "cm") return pointsPerCentimeter;
    if (suffix == "mm") return pointsPerMillimeter;
    if (suffix == "m") return pointsPerMeter;
    if (suffix == "yd") return pointsPerYard;
    if (suffix == "pt" || suffix == "px") return 1.0;
    if (suffix == "ft" || suffix == "'") return pointsPerFoot;
    if (suffix == "p") return pointsPerPica;
    return std::nullopt;
}

std::string_view documentUnitSuffix(RulerUnits units) {
    switch (units) {
    case RulerUnits::Inches: return "in";
    case RulerUnits::Centimeters: return "cm";
    case RulerUnits::Millimeters: return "mm";
    case RulerUnits::Feet: return "ft";
    default: return "pt";
    }
}

}  // namespace qor
