/*
 * Loads the listed modules one after another and stops at the first that fails, by throwing.
 * Modules loaded before it stay in the session.
 */
#include "apps/qorhost/peer_plugins.h"

#include "apps/qorhost/step_table.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace qorhost::app {

namespace {
// Compares the files themselves and not the spelling, so a symbolic link to a loaded module is
// recognised. A path that does not exist gives false.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}
}  // namespace

void loadPeerPlugins(Session& session, const std::string& pluginModule) {
    const char* env = std::getenv("QORHOST_PEER_PLUGINS");
    if (!env) return;
    std::istringstream list(env);
    std::string path;
    // Starts with the plug-in's own module, so listing that one is refused like any repeat.
    std::vector<std::string> loaded{pluginModule};
    while (std::getline(list, path, ':')) {
        if (path.empty()) continue;
        const std::string why = "cannot load the plug-in " + path + " named in QORHOST_PEER_PLUGINS: ";
        // One module loaded twice would share its globals between two plug-in records.
        for (const std::string& other : loaded)
            if (sameFile(path, other)) throw StepError(why + "it is loaded already as " + other);
        std::string error;
        if (!session.loadPeer(path, &error)) throw StepError(why + error);
        loaded.push_back(path);
    }
}

}  // namespace qorhost::app
