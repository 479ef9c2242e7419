/*
 * Translates between enum values and the words that stand for them in a native file. Each enum has
 * one table, scanned forwards by nameOf and backwards by codeOf, so a single row serves both
 * directions. The words are part of the file format: changing one makes files that use the old
 * word unreadable.
 */
#include "platform/host/io/native_codes.h"

#include <array>
#include <utility>

namespace qorhost {
namespace {

// A code without a row gets the word of the first row, so the result is never null and the table
// must not be empty. An unlisted ruler unit, for example, is written as "points". The order of
// rows therefore matters for the first one.
template <class T, std::size_t N>
const char* nameOf(const std::array<std::pair<T, const char*>, N>& table, T v) {
    for (const auto& [code, name] : table)
        if (code == v) return name;
    return table.front().second;
}

// The match is exact, case included: "rgb" is found and "RGB" is not. An unknown word gives
// nothing, and the caller decides what that means.
template <class T, std::size_t N>
std::optional<T> codeOf(const std::array<std::pair<T, const char*>, N>& table, std::string_view s) {
    for (const auto& [code, name] : table)
        if (s == name) return code;
    return std::nullopt;
}

// The array size must equal the number of rows. With too large a size the spare rows would hold a
// null name, which the comparison in codeOf cannot take.
constexpr std::array<std::pair<ArtKind, const char*>, 8> kKinds{{{ArtKind::Group, "group"},
                                                               {ArtKind::Path, "path"},
                                                               {ArtKind::CompoundPath, "compoundPath"},
                                                               {ArtKind::Placed, "placed"},
                                                               {ArtKind::Raster, "raster"},
                                                               {ArtKind::PluginArt, "pluginArt"},
                                                               {ArtKind::Text, "text"},
                                                               {ArtKind::SymbolInstance, "symbolInstance"}}};

constexpr std::array<std::pair<RulerUnits, const char*>, 10> kUnits{{{RulerUnits::Points, "points"},
                                                                   {RulerUnits::Inches, "inches"},
                                                                   {RulerUnits::Centimeters, "centimeters"},
                                                                   {RulerUnits::Millimeters, "millimeters"},
                                                                   {RulerUnits::Picas, "picas"},
                                                                   {RulerUnits::Pixels, "pixels"},
                                                                   {RulerUnits::Feet, "feet"},
                                                                   {RulerUnits::Meters, "meters"},
                                                                   {RulerUnits::Yards, "yards"},
                                                                   {RulerUnits::Other, "other"}}};

constexpr std::array<std::pair<ColorModel, const char*>, 3> kModels{
    {{ColorModel::RGB, "rgb"}, {ColorModel::CMYK, "cmyk"}, {ColorModel::Gray, "gray"}}};

using hdi::core::StrokeCap;
using hdi::core::StrokeJoin;
constexpr std::array<std::pair<StrokeCap, const char*>, 3> kCaps{
    {{StrokeCap::Butt, "butt"}, {StrokeCap::Round, "round"}, {StrokeCap::Projecting, "projecting"}}};
// "round" is also a word for caps; the two do not clash, as each lookup searches one table.
constexpr std::array<std::pair<StrokeJoin, const char*>, 3> kJoins{
    {{StrokeJoin::Miter, "miter"}, {StrokeJoin::Round, "round"}, {StrokeJoin::Bevel, "bevel"}}};

}  // namespace

// Unknown has no row and would come out as "group", so it is answered before the lookup. The word
// "unknown" is not read back: artKindFromName gives nothing for it.
const char* artKindName(ArtKind k) { return k == ArtKind::Unknown ? "unknown" : nameOf(kKinds, k); }
std::optional<ArtKind> artKindFromName(std::string_view s) { return codeOf(kKinds, s); }
const char* rulerUnitsName(RulerUnits u) { return nameOf(kUnits, u); }
std::optional<RulerUnits> rulerUnitsFromName(std::string_view s) { return codeOf(kUnits, s); }
const char* colorModelName(ColorModel m) { return nameOf(kModels, m); }
std::optional<ColorModel> colorModelFromName(std::string_view s) { return codeOf(kModels, s); }
const char* capName(StrokeCap c) { return nameOf(kCaps, c); }
std::optional<StrokeCap> capFromName(std::string_view s) { return codeOf(kCaps, s); }
const char* joinName(StrokeJoin j) { return nameOf(kJoins, j); }
std::optional<StrokeJoin> joinFromName(std::string_view s) { return codeOf(kJoins, s); }

}  // namespace qorhost
