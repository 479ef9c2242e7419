#pragma once
// Length units shared by the measurement parser and formatter.

#include <functional>
#include <optional>
#include <string_view>

namespace qor {

// The document's ruler units as the framework reports them. A caller with no document open passes
// Points. Other is a host unit the framework names but this plug-in has no suffix for (metres, yards,
// Q...); Unknown is a code the framework does not recognise at all.
enum class RulerUnits { Unknown, Inches, Centimeters, Millimeters, Picas, Points, Pixels, Feet, Other };

// Reads the current document's ruler units when a text needs them (only bare numbers in the
// document's unit and display unit "x" or "" do). Must return Points when no document is open.
using RulerUnitsSource = std::function<RulerUnits()>;

inline constexpr double pointsPerInch = 72.0;
inline constexpr double pointsPerFoot = 864.0;
inline constexpr double pointsPerYard = 2592.0;
inline constexpr double pointsPerPica = 12.0;
inline constexpr double pointsPerCentimeter = 28.346456692913385;
inline constexpr double pointsPerMillimeter = 2.8346456692913384;
inline constexpr double pointsPerMeter = 2834.6456692913384;

// Points per unit of a (lower-case) unit suffix: "in", "fi" and the inch mark, "cm", "mm", "m",
// "yd", "pt", "px", "ft" and the apostrophe, "p". Empty when the text is no unit.
std::optional<double> pointsPerUnit(std::string_view suffix);

// The suffix a bare number carries when its default unit is "x": the document's ruler unit where the
// parser knows it ("in", "cm", "mm", "ft"), points otherwise.
std::string_view documentUnitSuffix(RulerUnits units);

}  // namespace qor
