#include "apps/qorhost/peer_plugins.h"

#include "apps/qorhost/step_table.h"

#include <cstdlib>
#include <sstream>

namespace qorhost::app {

void loadPeerPlugins(Session& session) {
    const char* env = std::getenv("QORHOST_PEER_PLUGINS");
    if (!env) return;
    std::istringstream list(env);
    std::string path;
    while (std::getline(list, path, ':')) {
        if (path.empty()) continue;
        std::string error;
        if (!session.loadPeer(path, &error))
            throw StepError("cannot load the plug-in " + path + " named in QORHOST_PEER_PLUGINS: " + error);
    }
}

}  // namespace qorhost::app
