#pragma once
// Subscriptions to host notifiers by name. The host sends "AI Notifier"/"Notify" to the subscriber.

#include "platform/suites/runtime/handles.h"
#include "platform/suites/sp_basic.h"

extern "C" {

inline constexpr const char* kQorNotifierSuite = "Qor Notifier Suite";
inline constexpr int kQorNotifierSuiteVersion = 1;

struct QorNotifierSuite {
    QorErr (*addNotifier)(void* pluginRef, const char* name, QorHandle* notifier);
    QorErr (*removeNotifier)(QorHandle notifier);
    // An inactive subscription receives nothing until it is activated again.
    QorErr (*setNotifierActive)(QorHandle notifier, bool active);
    bool (*isNotifierActive)(QorHandle notifier);
};

}  // extern "C"

namespace qorsuite {

// The framework's codes of the host notifiers the plug-in subscribes to, with the host's names.
struct NotifierCodeName {
    int code;
    const char* name;
};
inline constexpr NotifierCodeName kNotifierNames[] = {
    {10, "AI Art Selection Changed Notifier"},
    {90, "AI Art Symbol Set Detailed Change Notifier"},
    {120, "AI Isolation Mode Changed Notifier"},
    {130, "AI Before Isolation Mode Changed Notifier"},
    {190, "AI Document Changed Notifier"},
    {200, "AI Document About To Close Notifier"},
    {210, "AI Document Closed Notifier"},
    {270, "AI Document Ruler Unit Changed Notifier"},
    {600, "AI Tool Suspended by Spacebar Notifier"},
    {610, "AI Tool Resumed by Spacebar Notifier"},
    {3150, "AI Command Notifier: Before Expand3"},
};

// "" for an unknown code.
inline const char* notifierNameOf(int code) {
    for (const auto& cn : kNotifierNames)
        if (cn.code == code) return cn.name;
    return "";
}

}  // namespace qorsuite
