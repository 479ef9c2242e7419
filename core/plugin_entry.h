#pragma once
// The two client hooks the framework's entry point calls: the entry hook creates the one main object and
// registers its four life-cycle callbacks; the exit hook destroys it.

namespace hdi::core { class Plugin; }

namespace qor {

class Plugin;

// The one main object; null before the entry hook and after the exit hook.
extern Plugin* gPlugin;

// Always succeeds: the object is created even when the host-version check disables the plug-in.
bool registerPluginCallbacks(hdi::core::Plugin* framework);
void destroyPluginObject();

}  // namespace qor
