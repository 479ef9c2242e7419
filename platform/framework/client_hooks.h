#pragma once
// The hooks the plug-in itself supplies; the framework's PluginMain calls them.

#include "platform/framework/resources.h"

#include <span>

namespace hdi::core {
class Plugin;
}

namespace qor {
// Entry hook: called once, right after the framework made its plug-in object on the first "Startup".
// It creates the plug-in's main object and sets the four life-cycle callbacks. false aborts the start-up.
bool registerPluginCallbacks(hdi::core::Plugin* plugin);
// Exit hook: called on "Shutdown" after the shut-down callback, before the framework deletes its object.
void destroyPluginObject();
// Resources hook: the files the plug-in's module carries, built from its image lists (the pictures and the
// "IDTOFILE" text). The framework hands them to the host on "Startup", before the entry hook runs.
std::span<const hdi::core::ResourceFile> pluginResources();
}  // namespace qor
