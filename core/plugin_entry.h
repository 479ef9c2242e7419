#pragma once
// The two client hooks the framework's entry point calls (declared with the framework): the entry hook
// creates the one main object and registers its four life-cycle callbacks; the exit hook destroys it.

#include "platform/framework/client_hooks.h"

namespace qor {

class Plugin;

// The one main object; null before the entry hook and after the exit hook.
extern Plugin* gPlugin;

}  // namespace qor
