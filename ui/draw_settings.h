#pragma once
// The sixteen draw (extrusion) values that a transformation object embeds, as one record: the panels keep
// an object copy, a backup copy and a clipboard copy of the active values in the settings object.

#include "objects/draw_settings.h"

class mvGlobals;

namespace qor {

// The active values of the settings object as a record, and the record made active.
DrawSettings activeDrawSettings(const mvGlobals& g);
void makeDrawSettingsActive(const DrawSettings& s, mvGlobals& g);

}  // namespace qor
