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
