/*
 * Binds the framework's life-cycle callbacks to one heap object, which therefore has to outlive
 * the calls made through them.
 */
#include "core/plugin_entry.h"

#include "core/plugin.h"

namespace qor {

Plugin* gPlugin = nullptr;

bool registerPluginCallbacks(hdi::core::Plugin* framework) {
    gPlugin = new Plugin(framework);
    // Without a framework the object is still created and the result is still true; no callback is
    // registered.
    if (framework) {
        framework->setStartupCallback(hdi::core::__Callback<Plugin>(gPlugin, &Plugin::startup));
        framework->setPostStartupCallback(hdi::core::__Callback<Plugin>(gPlugin, &Plugin::postStartup));
        framework->setPreShutdownCallback(hdi::core::__Callback<Plugin>(gPlugin, &Plugin::preShutdown));
        framework->setShutdownCallback(hdi::core::__Callback<Plugin>(gPlugin, &Plugin::shutdown));
    }
    return true;
}

void destroyPluginObject() {
    delete gPlugin;
    gPlugin = nullptr;
}

}  // namespace qor
