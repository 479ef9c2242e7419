/*
 * Implements the fixture that runs the linked plug-in inside a host session. Construction only
 * loads the plug-in; a test starts the session itself, then opens a document before drawing in it.
 * Destruction stops the session.
 */
#include "plugin_session.h"

#include "tests/support/app_data.h"

#include <filesystem>

namespace coretest {

std::string freshAppData(const std::string& testName) { return qortest::freshAppData("core", testName); }

qorhost::HostOptions hostOptions(const std::string& appData, int majorVersion) {
    qorhost::HostOptions o;
    o.appDataFolder = appData;
    o.majorVersion = majorVersion;
    // The text follows the number, so 29 gives "29.0".
    o.versionText = std::to_string(majorVersion) + ".0";
    return o;
}

PluginSession::PluginSession(qorhost::HostOptions options, PluginMainFn entry) : session(std::move(options)) {
    session.loadLinked(entry, "Quorvane");
}

// The body runs before members are destroyed, so the session is still whole when it stops.
PluginSession::~PluginSession() { session.stop(); }

// Needs a current document, since the pointer is dereferenced unchecked. Corners run from left-top
// through right-top and right-bottom to left-bottom, and the path goes on the current layer.
qorhost::ArtId PluginSession::rectangle(double left, double top, double right, double bottom) {
    qorhost::Document& doc = *session.document();
    using hdi::core::ArtboardPoint;
    using hdi::core::ArtboardSegPoint;
    const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint(ArtboardPoint(left, top)),
                                             ArtboardSegPoint(ArtboardPoint(right, top)),
                                             ArtboardSegPoint(ArtboardPoint(right, bottom)),
                                             ArtboardSegPoint(ArtboardPoint(left, bottom))};
    const qorhost::ArtId id = doc.newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
    doc.select(id);
    return id;
}

void PluginSession::putPref(const std::string& section, const std::string& key, qorhost::HostPreferences::Value v) {
    host().preferences().put(section, key, std::move(v));
}

// The result is empty when the key is absent, so test it before reading the value.
std::optional<qorhost::HostPreferences::Value> PluginSession::pref(const std::string& section, const std::string& key) {
    return host().preferences().get(section, key);
}

}  // namespace coretest
