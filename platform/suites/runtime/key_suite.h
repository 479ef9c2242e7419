#pragma once
// Key hooks: a registered key code is delivered to the plug-in ("Qor Key"/"Key Down") instead of the host.

#include "platform/suites/runtime/handles.h"
#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kQorKeySuite = "Qor Key Suite";
inline constexpr int kQorKeySuiteVersion = 1;

struct QorKeySuite {
    QorErr (*registerKey)(void* pluginRef, std::int32_t keyCode, QorHandle* registration);
    QorErr (*unregisterKey)(QorHandle registration);
};

}  // extern "C"
