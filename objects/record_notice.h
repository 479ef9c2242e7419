#pragma once
// A transformation object whose record cannot be read (a damaged or foreign file) keeps the result it was
// saved with: it is neither rebuilt nor edited, and the user hears of it once for each object.

#include "platform/framework/art.h"

#include <string>

namespace qor {

class Plugin;

inline constexpr const char* kUnreadableRecordMessage =
    "The settings of a Transformations object cannot be read. Its art is kept as it is and cannot be edited: "
    "Expand turns it into plain art, Release gives back its original art.";

// True when the object holds a record that cannot be read; the first time for that object, the user is told.
bool refuseUnreadableRecord(Plugin& plugin, const hdi::core::Art& object);

}  // namespace qor
