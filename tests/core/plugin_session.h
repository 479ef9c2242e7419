#pragma once
// The plug-in linked into this test program, run by the stand-in host through a session the way the host
// drives it. Each test names its own application data folder, so host preferences start empty and live on
// between the runs of one test.

#include "platform/host/runtime/session.h"

#include <memory>
#include <string>
#include <vector>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace coretest {

// An empty folder for one test's application data.
std::string freshAppData(const std::string& testName);

qorhost::HostOptions hostOptions(const std::string& appData, int majorVersion = 29);

class PluginSession {
public:
    explicit PluginSession(qorhost::HostOptions options, PluginMainFn entry = &PluginMain);
    ~PluginSession();

    qorhost::Session session;
    qorhost::Host& host() { return session.host(); }

    qorhost::Document& openDocument() { return session.newDocument(); }
    // A closed, selected rectangle in the current document.
    qorhost::ArtId rectangle(double left, double top, double right, double bottom);

    // Host preferences, typed.
    void putPref(const std::string& section, const std::string& key, qorhost::HostPreferences::Value v);
    std::optional<qorhost::HostPreferences::Value> pref(const std::string& section, const std::string& key);
};

}  // namespace coretest
