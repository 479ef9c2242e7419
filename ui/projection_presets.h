#pragma once
// The Projection panel's named views: the stored list text ("a/b|title" entries joined by TAB), the key of
// a view, and preset names that the list can hold.

#include "geometry/projection.h"
#include "ui/preset_text.h"

#include "platform/framework/ui/popup_entry.h"

#include <string>
#include <string_view>
#include <vector>

namespace qor {

// The entries of a stored list, in order, read in one pass whatever its length. The list comes from the
// preferences file, so a row without its "|", with an empty value or title, whose value is not two numbers
// joined by "/", or whose angles make no view (isPresetView) does not read; a title keeps every character after
// the first "|". A row whose value repeats an earlier one, or past the most a popup offers (kMostPresets), is not
// offered either. What is not offered goes into `rest`, as stored.
std::vector<hdi::core::PopupEntry> parseProjectionPresets(std::string_view text, PresetListRest* rest = nullptr);
// The list text of these entries: "id|title" joined by TAB, nothing after the last; then the rows kept.
std::string joinProjectionPresets(const std::vector<hdi::core::PopupEntry>& entries,
                                  const std::vector<std::string>& kept = {});

// The two axis angles of a value text "a/b" ("," read as "."); false unless it is exactly two finite
// numbers.
bool readPresetValue(std::string_view value, double& a, double& b);
// Whether two axis angles make an axonometric view: both below the horizontal from above (positive) or both
// from below (negative), adding up to less than 90 degrees. The axes of a view with a tilt of 0 or a turn of
// 0 or 90 lie level or upright whatever its tilt or turn, so no pair of axis angles can name it.
bool isPresetView(double a, double b);

// The view an entry's two axis angles make: seen from above, or, when the first is negative, the same axes
// seen from below.
Projection projectionPresetView(double a, double b);
// The key of a view: -xAngle0 "/" zAngle0, each with at most 4 decimals and no needless zeros ("30/30") when
// those give back the very view, else each in full (the shortest decimal that reads back as its value), so
// that a saved preset always gives back the view it was saved from.
std::string projectionPresetKey(const Projection& view);
// Whether an entry's value names a view: each angle to its last place when written with at most 4 decimals
// (as the built-in list and older lists are), within a millionth of a degree when written in full; ","
// read as ".".
bool projectionPresetNames(std::string_view value, const Projection& view);

// A name the list can keep as typed: no TAB, "|" or other control character, which would split or cut
// the entry when the list is read back.
bool isStorablePresetName(std::string_view name);

}  // namespace qor
