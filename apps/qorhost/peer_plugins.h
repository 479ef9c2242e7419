#pragma once
// Further plug-in modules the host loads beside Quorvane, as a host loads every plug-in in its plug-ins
// folder: the paths listed in $QORHOST_PEER_PLUGINS, separated by ':'.

#include "platform/host/runtime/session.h"

#include <string>

namespace qorhost::app {

// Loads and starts each listed module in the session; a StepError naming the module when one cannot be
// loaded, does not start, or is the plug-in's own module or listed twice.
void loadPeerPlugins(Session& session, const std::string& pluginModule);

}  // namespace qorhost::app
