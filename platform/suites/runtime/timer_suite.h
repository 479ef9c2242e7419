#pragma once
// One-shot timers on the host clock, delivered as "AI Timer"/"AI Go Timer" on the main thread.

#include "platform/suites/runtime/handles.h"
#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kQorTimerSuite = "Qor Timer Suite";
inline constexpr int kQorTimerSuiteVersion = 1;

struct QorTimerSuite {
    QorErr (*scheduleTimer)(void* pluginRef, double delaySeconds, QorHandle* timer);
    QorErr (*cancelTimer)(QorHandle timer);
    // Seconds since midnight by the host clock.
    double (*timeOfDay)();
    // Days since 1970-01-01 by the host clock.
    std::int64_t (*today)();
};

}  // extern "C"
