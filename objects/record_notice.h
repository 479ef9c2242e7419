#pragma once
// A transformation object whose record cannot be read (a damaged or foreign file) keeps the result it was
// saved with: it is neither rebuilt nor edited, and the user hears of it once for each document, however many
// objects are damaged.

#include "platform/framework/art.h"

#include <string>

namespace qor {

class Plugin;

inline constexpr const char* kUnreadableRecordMessage =
    "The settings of one or more Transformations objects cannot be read. Their art is kept as it is and cannot be "
    "edited: Expand turns it into plain art, Release gives back the original art.";

// True when the object holds a record that cannot be read; the first time in its document, the user is told.
bool refuseUnreadableRecord(Plugin& plugin, const hdi::core::Art& object);

}  // namespace qor
