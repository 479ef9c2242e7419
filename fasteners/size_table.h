#pragma once
// The built-in fastener size table: one row a preset, numbers kept as the text writes them until a row is
// converted to points. Inch rows give inches and threads per inch; metric rows millimetres and a pitch.

#include "core/fastener_preset.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

// The table text as the program ships it: a header and 51 rows, TAB between columns, LF between rows and
// none after the last.
std::string_view builtInFastenerSizeTable();

// One row of the table.
struct FastenerSpec {
    std::int32_t index = 0;
    std::int32_t group = 0;  // 1 numbered sizes, 2 fractional inch sizes, 3 metric sizes
    std::string size;
    bool metric = false;
    std::string dia;
    std::string threads;
    std::string threadsCoarse;
    std::string washerID;
    std::string narrowOD;
    std::string regularOD;
    std::string wideOD;
    std::string thick;
};

// Points per millimetre as the fastener conversions use it (one unit in the last place below 72 / 25.4).
inline constexpr double kFastenerPointsPerMillimetre = 2.8346456692913384;
inline constexpr double kDefaultShankLength = 288;  // 4 inches
inline constexpr std::int32_t kDefaultFastenerPresetIndex = 7;

// The rows after the header, in order. A line without twelve columns is skipped.
std::vector<FastenerSpec> parseFastenerSizeTable(std::string_view text);

// The group's tree id ("Numbered", "Inch", "Metric") and title ("Numbered sizes", ...); empty for others.
std::string fastenerGroupId(std::int32_t group);
std::string fastenerGroupTitle(std::int32_t group);

// The threaded length of a bolt of length L and diameter D: min(L, 2D + 18), or 2D + 36 from 432 pt on.
double fastenerThreadLength(double shankLength, double diameter);

// Takes the shank length into the preset and gives it the thread length of the thread-length rule.
void applyThreadLengthRule(FastenerPreset& preset, double shankLength);

// Converts the row's lengths to points; a shank length of exactly 0 becomes 288 before the thread rule.
FastenerPreset convertFastenerSpec(const FastenerSpec& row, double shankLength);

// The preset label texts: "<group id> series, <size>" then, for the first, a line feed and the scale text,
// for the second "; Scale 1:" and the ratio already written as text.
std::string fastenerPresetLabel(const std::string& groupId, const std::string& size, const std::string& scaleText);
std::string fastenerPresetScaleLabel(const std::string& groupId, const std::string& size,
                                     const std::string& ratioText);
std::string noFastenerPresetLabel(const std::string& scaleText);

// The text of "Show fastener specifications": the row's columns as written.
std::string fastenerSpecificationText(const FastenerSpec& row);

}  // namespace qor
