/*
 * Stands in for the host in tests by filling suite tables with captureless lambdas, which reach
 * their data through the shared state(). A Host publishes those tables in its registry, then
 * passes startup, notifier and shutdown messages to the plug-in's entry point, which can call back
 * into the tables. State outlives each Host, so one run can read the preferences an earlier one
 * wrote.
 */
#include "fake_host.h"

#include "platform/framework/suite_access.h"

#include <cstdlib>
#include <cstring>

namespace fakehost {

// Built on first use and kept until the program ends, so a test can set values here before it
// creates a Host.
State& state() {
    static State s;
    return s;
}

namespace {

// The stored type must match exactly: an integer read as a real counts as not found. On failure
// *out keeps its value.
template <class T>
QorErr getPref(const char* section, const char* key, T* out) {
    auto& prefs = state().prefs;
    auto it = prefs.find({section, key});
    if (it == prefs.end() || !std::holds_alternative<T>(it->second)) return kAIPreferenceNotFound;
    *out = std::get<T>(it->second);
    return kQorNoErr;
}
// Replaces the value whatever its type was, so after putReal over an integer key, getInteger no
// longer finds it.
template <class T>
QorErr putPref(const char* section, const char* key, T value) {
    if (state().prefWritesFail) return kQorBadParameter;
    state().prefs[{section, key}] = value;
    return kQorNoErr;
}

const AIPreferenceSuite kPreferences = [] {
    AIPreferenceSuite s{};
    s.getInteger = [](const char* sec, const char* k, std::int32_t* v) { return getPref(sec, k, v); };
    s.putInteger = [](const char* sec, const char* k, std::int32_t v) { return putPref(sec, k, v); };
    s.getReal = [](const char* sec, const char* k, double* v) { return getPref(sec, k, v); };
    s.putReal = [](const char* sec, const char* k, double v) { return putPref(sec, k, v); };
    s.getBoolean = [](const char* sec, const char* k, bool* v) { return getPref(sec, k, v); };
    s.putBoolean = [](const char* sec, const char* k, bool v) { return putPref(sec, k, v); };
    s.getString = [](const char* sec, const char* k, const char** v) -> QorErr {
        auto it = state().prefs.find({sec, k});
        // The caller gets a pointer into the stored string, good only until that key is written
        // again or removed.
        if (it == state().prefs.end() || !std::holds_alternative<std::string>(it->second)) return kAIPreferenceNotFound;
        *v = std::get<std::string>(it->second).c_str();
        return kQorNoErr;
    };
    // Converted to std::string here, the type getString looks for.
    s.putString = [](const char* sec, const char* k, const char* v) { return putPref(sec, k, std::string(v)); };
    // Succeeds for an absent key too, and prefWritesFail doesn't stop it.
    s.removePreference = [](const char* sec, const char* k) -> QorErr {
        state().prefs.erase({sec, k});
        return kQorNoErr;
    };
    return s;
}();

const AIUserSuite kUser = [] {
    AIUserSuite s{};
    s.alert = [](std::int32_t, const char* text, std::int32_t* answer) -> QorErr {
        state().alerts.emplace_back(text);
        *answer = 3;
        return kQorNoErr;
    };
    s.beep = []() -> QorErr { return kQorNoErr; };
    return s;
}();

const QorApplicationSuite kApplication = [] {
    QorApplicationSuite s{};
    s.majorVersion = []() -> std::int32_t { return state().majorVersion; };
    s.machineID = []() { return state().machineID.c_str(); };
    s.documentCount = []() -> std::int32_t { return 0; };
    // No application data folder unless a test asks for one: the preferences then stay in memory.
    s.appDataFolder = []() -> const char* { return std::getenv("QOR_FAKEHOST_APPDATA"); };
    s.setPluginName = [](void*, const char*) -> QorErr { return kQorNoErr; };
    return s;
}();

const QorNotifierSuite kNotifiers = [] {
    QorNotifierSuite s{};
    // Handles keep counting up across hosts, so one left from an earlier run never matches a new
    // notifier.
    s.addNotifier = [](void*, const char* name, QorHandle* out) -> QorErr {
        *out = state().nextNotifier++;
        state().notifiers[*out] = name;
        return kQorNoErr;
    };
    // erase returns how many entries went, so removing the same handle twice fails the second
    // time.
    s.removeNotifier = [](QorHandle h) -> QorErr { return state().notifiers.erase(h) ? kQorNoErr : kQorBadParameter; };
    s.setNotifierActive = [](QorHandle, bool) -> QorErr { return kQorNoErr; };
    s.isNotifierActive = [](QorHandle) { return true; };
    return s;
}();

}  // namespace

// Alerts and notifiers start empty for each host; preferences, the version and prefWritesFail
// carry over.
Host::Host(std::set<std::string> missing, PluginMainFn entry) : entry_(entry) {
    state().alerts.clear();
    state().notifiers.clear();
    auto publish = [&](const char* name, int version, const void* table) {
        if (!missing.count(name)) registry_.add(name, version, table);
    };
    publish(kQorApplicationSuite, kQorApplicationSuiteVersion, &kApplication);
    publish(kQorNotifierSuite, kQorNotifierSuiteVersion, &kNotifiers);
    publish(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &kPreferences);
    publish(kAIUserSuite, kAIUserSuiteVersion, &kUser);
    // The rest only need to be there: nothing in the life cycle calls into them.
    dummies_.resize(qor::kHostSuiteCount, std::vector<char>(256, 0));
    // The real tables are already registered, so has() keeps a dummy from taking their place.
    // dummies_ got its full size first, as the registry is handed pointers into its buffers.
    for (std::size_t i = 0; i < qor::kHostSuiteCount; ++i) {
        const auto& n = qor::kHostSuiteNames[i];
        if (!registry_.has(n.name, n.version) && !missing.count(n.name))
            registry_.add(n.name, n.version, dummies_[i].data());
    }
    data_.basic = registry_.basic();
    data_.pluginRef = this;
}

// Runs before registry_ is destroyed, so the core's basic suite pointer is cleared while its
// target still exists.
Host::~Host() { hdi::core::internal::setBasicSuite(nullptr); }

// The entry gets a copy, so changes it makes to the message don't reach the next one.
QorErr Host::send(const char* caller, const char* selector) {
    SPMessageData m = data_;
    return entry_(caller, selector, &m);
}

QorErr Host::notify(const char* name) {
    QorNotifierMessage m;
    m.d = data_;
    m.type = name;
    // With two notifiers of one name, the higher handle is sent, in a single message. With none,
    // the message still goes out.
    for (const auto& [h, n] : state().notifiers)
        if (n == name) m.notifier = h;
    return entry_(kNotifierCaller, kNotifySelector, &m);
}

// Results are dropped here; a test that checks them calls the steps itself, in this order.
void Host::runOnce() {
    startup();
    applicationStarted();
    applicationShutdown();
    shutdown();
}

}  // namespace fakehost
