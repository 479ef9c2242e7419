#pragma once
// Further plug-in modules the host loads beside Quorvane, as a host loads every plug-in in its plug-ins
// folder: the paths listed in $QORHOST_PEER_PLUGINS, separated by ':'.

#include "platform/host/runtime/session.h"

namespace qorhost::app {

// Loads and starts each listed module in the session; a StepError naming the module when one cannot be
// loaded or does not start.
void loadPeerPlugins(Session& session);

}  // namespace qorhost::app
