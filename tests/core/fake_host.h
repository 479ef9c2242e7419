#pragma once
// A small host for driving the plug-in through its entry point in this process: it publishes the suites
// the core's life cycle reaches (application, host preferences, alerts, notifiers and the 22 suites the
// plug-in acquires by name), keeps host preference values across "runs", and logs alerts.

#include "core/host_suites.h"

#include "platform/host/suite_registry.h"
#include "platform/suites/ai/preference_suite.h"
#include "platform/suites/ai/user_suite.h"
#include "platform/suites/runtime/application_suite.h"
#include "platform/suites/runtime/messages.h"
#include "platform/suites/runtime/notifier_suite.h"

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace fakehost {

using PrefValue = std::variant<std::int32_t, double, bool, std::string>;

struct State {
    int majorVersion = 29;
    std::string machineID = "test-machine";
    std::map<std::pair<std::string, std::string>, PrefValue> prefs;  // persists across runs
    bool prefWritesFail = false;
    std::vector<std::string> alerts;
    std::map<QorHandle, std::string> notifiers;
    QorHandle nextNotifier = 1;
};
State& state();

class Host {
public:
    // Publishes every suite but those named in `missing` (by name); messages go to `entry` (the plug-in
    // linked into this program unless a loaded module's entry is given).
    explicit Host(std::set<std::string> missing = {}, PluginMainFn entry = &PluginMain);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    qorhost::SuiteRegistry& registry() { return registry_; }

    QorErr startup() { return send(kSPInterfaceCaller, kSPStartupSelector); }
    QorErr applicationStarted() { return notify(kApplicationStartedNotifier); }
    QorErr applicationShutdown() { return notify(kApplicationShutdownNotifier); }
    QorErr shutdown() { return send(kSPInterfaceCaller, kSPShutdownSelector); }
    // The whole life of one host run.
    void runOnce();

private:
    QorErr send(const char* caller, const char* selector);
    QorErr notify(const char* name);

    qorhost::SuiteRegistry registry_;
    std::vector<std::vector<char>> dummies_;
    SPMessageData data_{};
    PluginMainFn entry_;
};

}  // namespace fakehost
