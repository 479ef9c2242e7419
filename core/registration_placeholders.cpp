// Callbacks that start-up binds but whose work belongs to the panels, the menu commands, the transformation
// objects and the dialogs. Until each of those lands, its callbacks here do nothing. Each owner replaces its
// lines with the real members.

#include "core/global_settings.h"
#include "core/plugin.h"

namespace qor {

void Plugin::toggleFastenersPanel() {}
void Plugin::openMoveDialog() {}
void Plugin::ignoreEvent() {}


// The numeric dialogs are built with the panels; until then running one only notes which was asked for.

}  // namespace qor
