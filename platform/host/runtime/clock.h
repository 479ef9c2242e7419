#pragma once
// The host's virtual clock and its one-shot timers. Time moves only when the session advances it; timers
// fire in order of their due time (ties in order of scheduling).

#include "platform/host/runtime/plugin_record.h"
#include "platform/suites/runtime/handles.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace qorhost {

class Clock {
public:
    // Seconds since 1970-01-01 00:00 UTC; starts on Monday 2025-06-02 at 09:00.
    double now() const { return now_; }
    void setNow(double seconds) { now_ = seconds; }
    double timeOfDay() const;
    std::int64_t today() const;  // days since 1970-01-01

    QorHandle schedule(PluginRecord* owner, double delaySeconds);
    bool cancel(QorHandle timer);
    void cancelAll(const PluginRecord* owner);
    std::size_t pending() const { return timers_.size(); }
    std::optional<double> dueOf(QorHandle timer) const;

    struct Due {
        QorHandle timer;
        PluginRecord* owner;
        double at;
    };
    // Removes and returns the earliest timer due at or before `until`.
    std::optional<Due> takeDue(double until);

private:
    struct Timer {
        QorHandle handle;
        PluginRecord* owner;
    };
    double now_ = 1748854800.0;
    std::multimap<std::pair<double, std::uint64_t>, Timer> timers_;  // (due, sequence)
    std::uint64_t sequence_ = 0;
};

}  // namespace qorhost
