/*
 * Works out time of day and day number from the virtual time and holds the timers under a key of
 * due time and sequence number, so the front of the map is the next to fire while lookups by
 * handle or owner scan it.
 */
#include "platform/host/runtime/clock.h"

#include "platform/host/runtime/host.h"

#include <cmath>

namespace qorhost {

double Clock::timeOfDay() const {
    const double t = std::fmod(now_, 86400.0);
    // fmod keeps the sign of now_, so a time before 1970 is shifted up: -3600 becomes 82800, which
    // is 23:00.
    return t < 0 ? t + 86400.0 : t;
}

std::int64_t Clock::today() const { return static_cast<std::int64_t>(std::floor(now_ / 86400.0)); }

QorHandle Clock::schedule(PluginRecord* owner, double delaySeconds) {
    // A NaN in the key would break the map's ordering, so odd delays become due at once.
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    const QorHandle h = newHandle();
    timers_.emplace(std::make_pair(now_ + delaySeconds, sequence_++), Timer{h, owner});
    return h;
}

bool Clock::cancel(QorHandle timer) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->second.handle == timer) {
            timers_.erase(it);
            return true;
        }
    return false;
}

void Clock::cancelAll(const PluginRecord* owner) {
    for (auto it = timers_.begin(); it != timers_.end();)
        it = it->second.owner == owner ? timers_.erase(it) : std::next(it);
}

std::optional<double> Clock::dueOf(QorHandle timer) const {
    for (const auto& [key, t] : timers_)
        if (t.handle == timer) return key.first;
    return std::nullopt;
}

std::optional<Clock::Due> Clock::takeDue(double until) {
    if (timers_.empty() || timers_.begin()->first.first > until) return std::nullopt;
    const auto it = timers_.begin();
    Due d{it->second.handle, it->second.owner, it->first.first};
    timers_.erase(it);
    return d;
}

}  // namespace qorhost
