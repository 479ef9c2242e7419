/*
 * Speeds up lookups in a gradient list that the caller owns and passes in: by name, by next free
 * numbered name, and by equal stops. The tables are built on first use and then kept current
 * through appended, touched, renamed and removed. Stop changes are only noted as stale names and
 * hashed again at the next withStops, while position checks its answer against the list and drops
 * all tables if it does not fit.
 */
#include "platform/host/document/gradient_index.h"

#include <algorithm>
#include <compare>
#include <functional>

namespace qorhost {

namespace {

// The number N of a name "base N" (N digits only); none for any other name.
std::optional<long> numberAfter(const std::string& name, const std::string& base) {
    // The shortest match is the base, a space and one digit, hence the 2. The size test also makes
    // the index of the space valid.
    if (name.size() < base.size() + 2 || name.compare(0, base.size(), base) != 0 || name[base.size()] != ' ')
        return std::nullopt;
    const std::string digits = name.substr(base.size() + 1);
    // Nine digits fit even a 32-bit long, so stol cannot throw. For the base "Red", "Red 12" gives
    // 12 and "Red x" gives nothing.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stol(digits);
}

bool madeFrom(const std::string& name, const std::string& base) { return name == base || numberAfter(name, base); }

// The result depends on the order in which values are mixed in, so keyOf needs its stops in
// canonical order.
void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
// -0 and 0 compare equal, so they must hash alike.
std::size_t hashOf(double v) { return std::hash<double>{}(v + 0.0); }

// Spot names are not part of the key, so different stops may share one. A key match only nominates
// a gradient, and withStops compares the stops themselves.
std::size_t keyOf(GradientType type, const std::vector<GradientStop>& canonical) {
    std::size_t h = std::hash<int>{}(static_cast<int>(type));
    mix(h, canonical.size());
    for (const GradientStop& s : canonical) {
        mix(h, hashOf(s.position));
        mix(h, hashOf(s.midpoint));
        mix(h, hashOf(s.opacity));
        mix(h, std::hash<int>{}(s.color.colorType()));
        for (double c : s.color.components()) mix(h, hashOf(c));
    }
    return h;
}

}  // namespace

// Sorts by every field in turn, so two lists with the same stops in a different order become equal
// and get the same key.
std::vector<GradientStop> canonicalStops(std::vector<GradientStop> stops) {
    // A total order even for values that are not numbers, so sorting is always well defined.
    std::stable_sort(stops.begin(), stops.end(), [](const GradientStop& a, const GradientStop& b) {
        // strong_order ranks -0 below 0 although they compare equal. Adding 0.0 turns -0 into 0
        // and removes the difference.
        auto order = [](double x, double y) { return std::strong_order(x + 0.0, y + 0.0); };
        if (auto o = order(a.position, b.position); o != 0) return o < 0;
        if (auto o = order(a.midpoint, b.midpoint); o != 0) return o < 0;
        if (auto o = order(a.opacity, b.opacity); o != 0) return o < 0;
        if (a.color.colorType() != b.color.colorType()) return a.color.colorType() < b.color.colorType();
        for (std::size_t i = 0; i < 4; ++i)
            if (auto o = order(a.color.components()[i], b.color.components()[i]); o != 0) return o < 0;
        return a.color.spotName() < b.color.spotName();
    });
    return stops;
}

void GradientIndex::invalidate() {
    position_.clear();
    positionsValid_ = false;
    nextNumber_.clear();
    byStops_.clear();
    keyOf_.clear();
    stale_.clear();
    stopsValid_ = false;
}

// Call this after the gradient has been added, since it reads the last entry. Tables not yet built
// are left alone because their first use reads the whole list.
void GradientIndex::appended(const List& list) {
    if (list.empty()) return;
    const std::string& name = list.back().name;
    if (positionsValid_) position_[name] = list.size() - 1;
    if (stopsValid_) stale_.insert(name);
}

void GradientIndex::touched(const std::string& name) {
    if (stopsValid_) stale_.insert(name);
}

void GradientIndex::renamed(const std::string& from, const std::string& to) { forget(from, to); }

void GradientIndex::removed(const std::string& name) { forget(name, {}); }

// Shared by renaming and removal; an empty newName means removal.
void GradientIndex::forget(const std::string& oldName, const std::string& newName) {
    // Renaming keeps every position; removing shifts the ones after it.
    if (positionsValid_) {
        auto it = position_.find(oldName);
        if (newName.empty() || it == position_.end()) {
            positionsValid_ = false;
            position_.clear();
        } else {
            const std::size_t at = it->second;
            position_.erase(it);
            position_[newName] = at;
        }
    }
    // The old name is free again: the next free number of its base may now be its number.
    if (const std::size_t sp = oldName.find_last_of(' '); sp != std::string::npos) {
        // If "Red 3" goes while the hint for "Red" is 5, the hint drops to 3. A hint that is
        // already lower stays.
        const std::string base = oldName.substr(0, sp);
        const auto number = numberAfter(oldName, base);
        auto hint = nextNumber_.find(base);
        if (number && hint != nextNumber_.end() && hint->second > *number) hint->second = *number;
    }
    if (stopsValid_) {
        // The old name is unfiled at once, while the new one only becomes stale and is hashed at
        // the next refresh.
        unindexStops(oldName);
        stale_.erase(oldName);
        if (!newName.empty()) stale_.insert(newName);
    }
}

void GradientIndex::refreshPositions(const List& list) {
    if (positionsValid_) return;
    position_.clear();
    // emplace keeps the first entry, so of several gradients with one name the earliest is found.
    for (std::size_t i = 0; i < list.size(); ++i) position_.emplace(list[i].name, i);
    positionsValid_ = true;
}

std::optional<std::size_t> GradientIndex::position(const List& list, const std::string& name) {
    refreshPositions(list);
    auto it = position_.find(name);
    // A position that no longer names the gradient means the list changed behind the index's back.
    if (it == position_.end()) return std::nullopt;
    if (it->second >= list.size() || list[it->second].name != name) {
        // This clears the stop tables too, which is why refreshStops tests stopsValid_ after each
        // lookup.
        invalidate();
        refreshPositions(list);
        it = position_.find(name);
        if (it == position_.end()) return std::nullopt;
    }
    return it->second;
}

// A free base is returned as it is; otherwise a space and a number are added, so a second "Red"
// becomes "Red 2" if that is free.
std::string GradientIndex::uniqueName(const List& list, const std::string& base) {
    if (!position(list, base)) return base;
    long& next = nextNumber_[base];
    // A new hint starts at 0, and forget can lower one to 1 or less, but numbering begins at 2.
    next = std::max(next, 2L);
    while (position(list, base + " " + std::to_string(next))) ++next;
    return base + " " + std::to_string(next);
}

// The key is remembered by name because the stops may have changed by the time the entry has to be
// removed, and the old key could then no longer be computed.
void GradientIndex::indexStops(const Gradient& g) {
    const std::size_t key = keyOf(g.type, canonicalStops(g.stops));
    byStops_.emplace(key, g.name);
    keyOf_[g.name] = key;
}

void GradientIndex::unindexStops(const std::string& name) {
    auto k = keyOf_.find(name);
    if (k == keyOf_.end()) return;
    auto [first, last] = byStops_.equal_range(k->second);
    for (auto it = first; it != last; ++it) {
        if (it->second == name) {
            // Erasing invalidates the iterator, so the loop must end here. A name is filed once
            // per indexStops call.
            byStops_.erase(it);
            break;
        }
    }
    keyOf_.erase(k);
}

void GradientIndex::refreshStops(const List& list) {
    if (!stopsValid_) {
        byStops_.clear();
        keyOf_.clear();
        for (const Gradient& g : list) indexStops(g);
        stopsValid_ = true;
        stale_.clear();
        return;
    }
    // The names are copied out first because the position lookup below may call invalidate, which
    // clears stale_.
    std::vector<std::string> names(stale_.begin(), stale_.end());
    stale_.clear();
    for (const std::string& name : names) {
        unindexStops(name);
        // A stale name that is no longer in the list is just unfiled.
        if (const auto at = position(list, name)) indexStops(list[*at]);
        // The repeated call takes the full rebuild above, which does no position lookups, so the
        // recursion ends there.
        if (!stopsValid_) return refreshStops(list);  // the position lookup found the list changed
    }
}

// Finds the earliest gradient of this type with the same stops, in whatever order, whose name is
// the base or a numbered form of it.
std::optional<std::size_t> GradientIndex::withStops(const List& list, GradientType type,
                                                    const std::vector<GradientStop>& stops, const std::string& base) {
    refreshStops(list);
    const std::vector<GradientStop> wanted = canonicalStops(stops);
    // Names are collected before any lookup, since position may clear byStops_ and with it the
    // range being walked.
    std::vector<std::string> candidates;
    auto [first, last] = byStops_.equal_range(keyOf(type, wanted));
    for (auto it = first; it != last; ++it)
        if (madeFrom(it->second, base)) candidates.push_back(it->second);
    std::optional<std::size_t> found;
    for (const std::string& name : candidates) {
        const auto at = position(list, name);
        // Entries with one key come in no useful order, so the lowest position is kept: matches at
        // 7 and 4 give 4.
        if (!at || (found && *found < *at)) continue;
        const Gradient& g = list[*at];
        if (g.type == type && canonicalStops(g.stops) == wanted) found = at;
    }
    return found;
}

}  // namespace qorhost
