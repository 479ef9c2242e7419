#pragma once
// The Projection panel's named views: the stored list text ("a/b|title" entries joined by TAB), the key of
// a view, and preset names that the list can hold.

#include "geometry/projection.h"

#include "platform/framework/ui/popup_entry.h"

#include <string>
#include <string_view>
#include <vector>

namespace qor {

// The entries of a stored list, in order. The list comes from the preferences file, so a row without its
// "|", with an empty value or title, or whose value is not two numbers joined by "/" is skipped; a title
// keeps every character after the first "|". A row whose value repeats an earlier one is skipped too.
std::vector<hdi::core::PopupEntry> parseProjectionPresets(std::string_view text);
// The list text of these entries: "id|title" joined by TAB, nothing after the last.
std::string joinProjectionPresets(const std::vector<hdi::core::PopupEntry>& entries);

// The two axis angles of a value text "a/b" ("," read as "."); false unless it is exactly two finite
// numbers.
bool readPresetValue(std::string_view value, double& a, double& b);

// The key of a view: -xAngle0 "/" zAngle0, each with at most 4 decimals and no needless zeros ("30/30").
std::string projectionPresetKey(const Projection& view);
// Whether two keys name the same view, whatever decimal separator wrote them.
bool sameProjectionPresetKey(std::string_view a, std::string_view b);

// A name the list can keep as typed: no TAB, "|" or other control character, which would split or cut
// the entry when the list is read back.
bool isStorablePresetName(std::string_view name);

}  // namespace qor
