#pragma once
// The two hooks the plug-in itself supplies; the framework's PluginMain calls them.

namespace hdi::core {
class Plugin;
}

namespace qor {
// Entry hook: called once, right after the framework made its plug-in object on the first "Startup".
// It creates the plug-in's main object and sets the four life-cycle callbacks. false aborts the start-up.
bool registerPluginCallbacks(hdi::core::Plugin* plugin);
// Exit hook: called on "Shutdown" after the shut-down callback, before the framework deletes its object.
void destroyPluginObject();
}  // namespace qor
