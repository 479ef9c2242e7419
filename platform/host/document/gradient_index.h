#pragma once
// Lookups into a document's gradient list that stay cheap in documents of many thousands of gradients: a
// gradient by name, the next free name made from a base, and the gradients with given stops. The index
// holds no gradients itself, only positions and keys into the list it is handed, and is told of every
// change of that list; it rebuilds what it cannot update from the list itself when next asked.

#include "platform/host/document/gradient.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qorhost {

class GradientIndex {
public:
    using List = std::vector<Gradient>;

    // The list was replaced, or changed in a way not told below: everything is rebuilt when next needed.
    void invalidate();
    // A gradient was appended to the list.
    void appended(const List& list);
    // The gradient of this name may get other stops or another type (it was handed out for writing).
    void touched(const std::string& name);
    void renamed(const std::string& from, const std::string& to);
    // A gradient left the list: positions are rebuilt when next needed.
    void removed(const std::string& name);

    std::optional<std::size_t> position(const List& list, const std::string& name);
    // base itself, else "base 2", "base 3", ...: the first no gradient of the list has.
    std::string uniqueName(const List& list, const std::string& base);
    // The first gradient of the list, in list order, of this type whose stops are these (in any order
    // among stops at one position) and whose name is base or base followed by a space and a number.
    std::optional<std::size_t> withStops(const List& list, GradientType type, const std::vector<GradientStop>& stops,
                                         const std::string& base);

private:
    void forget(const std::string& oldName, const std::string& newName);
    void refreshPositions(const List& list);
    void refreshStops(const List& list);
    void indexStops(const Gradient& g);
    void unindexStops(const std::string& name);

    std::unordered_map<std::string, std::size_t> position_;
    bool positionsValid_ = false;
    // Per base, a number n such that "base 2" ... "base n-1" are all taken.
    std::unordered_map<std::string, long> nextNumber_;
    // Stops key -> names, and name -> the key it is filed under.
    std::unordered_multimap<std::size_t, std::string> byStops_;
    std::unordered_map<std::string, std::size_t> keyOf_;
    std::unordered_set<std::string> stale_;  // names whose key may be out of date
    bool stopsValid_ = false;
};

// Stops in one order whatever order stops at one position were added in.
std::vector<GradientStop> canonicalStops(std::vector<GradientStop> stops);

}  // namespace qorhost
