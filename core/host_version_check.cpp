// Warns once when the plug-in runs under a host major version other than the one it was built for, and
// lets a host preference switch it off for that version.

#include "core/global_settings.h"
#include "core/measurement_text.h"

#include "platform/framework/alerts.h"
#include "platform/framework/app_preferences.h"
#include "platform/framework/illustrator.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace {

constexpr int kTargetMajorVersion = 29;
constexpr const char* kDownloadPage = "https://www.morvain.com/software/plugins/";
constexpr const char* kWarning =
    "The $PluginName plugin was built for Adobe Illustrator version $targetVer; you are running version "
    "$appVer. You may remove it from the plugins folder if it fails to function properly. It is recommended "
    "that you download the correct version of this plugin at:";

// Versions are whole numbers: "29", never "29.0000".
std::string versionText(int v) { return std::to_string(v); }

// Computers on which the warning stays quiet: a comma-separated list in the host preference
// "devMachineIDs" of the section "Mv", else in the environment variable QOR_DEV_MACHINE_IDS; none by default.
bool isDevelopmentMachine() {
    const std::string id = hdi::core::Illustrator::machineID();
    if (id.empty()) return false;
    std::string list;
    if (!hdi::core::AppPreferences::getString("Mv", "devMachineIDs", list)) {
        const char* env = std::getenv("QOR_DEV_MACHINE_IDS");
        list = env ? env : "";
    }
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        const auto b = item.find_first_not_of(" \t");
        const auto e = item.find_last_not_of(" \t");
        if (b != std::string::npos && item.substr(b, e - b + 1) == id) return true;
    }
    return false;
}

}  // namespace

void mvBaseGlobals::checkHostVersion(const std::string& pluginName) {
    enabled = true;
    const int hostVersion = hdi::core::Illustrator::majorVersion();
    if (hostVersion != kTargetMajorVersion) {
        const std::string section = "Mv" + pluginName + "-" + versionText(kTargetMajorVersion);
        std::int32_t shown = 0;
        if (!hdi::core::AppPreferences::getInteger(section, "launchedThisVersion", shown)) shown = 0;
        if (shown == 0) {
            std::string text = qor::replaceAll(kWarning, "$PluginName", pluginName);
            text = qor::replaceAll(text, "$targetVer", versionText(kTargetMajorVersion));
            text = qor::replaceAll(text, "$appVer", versionText(hostVersion));
            text += "\n";
            text += kDownloadPage;
            if (!isDevelopmentMachine()) hdi::core::showAlert(text);
            hdi::core::AppPreferences::setInteger(section, "launchedThisVersion", 1);
        } else if (shown == 2) {
            enabled = false;
            return;
        }
    }
    loadHelpColor();
}
