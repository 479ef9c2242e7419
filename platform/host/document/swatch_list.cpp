/*
 * Looks up, adds and removes swatches and their groups by linear scans over vectors kept in
 * insertion order. SwatchList's swatch search goes through SwatchGroup::find, which rests on
 * indexOf. The pointers and references handed out point into those vectors, so a later add or
 * remove can leave them dangling.
 */
#include "platform/host/document/swatch_list.h"

namespace qorhost {

const Swatch* SwatchGroup::find(const std::string& name) const {
    int i = indexOf(name);
    return i < 0 ? nullptr : &swatches_[static_cast<std::size_t>(i)];
}
Swatch* SwatchGroup::find(const std::string& name) {
    int i = indexOf(name);
    return i < 0 ? nullptr : &swatches_[static_cast<std::size_t>(i)];
}
int SwatchGroup::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < swatches_.size(); ++i)
        if (swatches_[i].name == name) return static_cast<int>(i);
    return -1;
}
// No check for a name already present: a second "Red" is stored, but find keeps returning the
// first until that one is removed or renamed.
Swatch& SwatchGroup::add(std::string name, hdi::core::ArtColor color) {
    swatches_.push_back({std::move(name), std::move(color)});
    return swatches_.back();
}
bool SwatchGroup::remove(const std::string& name) {
    int i = indexOf(name);
    return i >= 0 && removeAt(static_cast<std::size_t>(i));
}
bool SwatchGroup::removeAt(std::size_t i) {
    if (i >= swatches_.size()) return false;
    swatches_.erase(swatches_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

// Searches groups_ alone, so the main group is never returned from here.
const SwatchGroup* SwatchList::findGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g.name() == name) return &g;
    return nullptr;
}
SwatchGroup* SwatchList::findGroup(const std::string& name) {
    for (auto& g : groups_)
        if (g.name() == name) return &g;
    return nullptr;
}
SwatchGroup& SwatchList::addGroup(std::string name) {
    groups_.emplace_back(std::move(name));
    return groups_.back();
}
bool SwatchList::removeGroup(const std::string& name) {
    for (auto it = groups_.begin(); it != groups_.end(); ++it) {
        if (it->name() == name) {
            // The erase invalidates the iterator, so the loop must not go on; a later group of the
            // same name stays.
            groups_.erase(it);
            return true;
        }
    }
    return false;
}
const Swatch* SwatchList::findSwatch(const std::string& name) const {
    if (const Swatch* s = main_.find(name)) return s;
    for (const auto& g : groups_)
        if (const Swatch* s = g.find(name)) return s;
    return nullptr;
}
Swatch* SwatchList::findSwatch(const std::string& name) {
    if (Swatch* s = main_.find(name)) return s;
    for (auto& g : groups_)
        if (Swatch* s = g.find(name)) return s;
    return nullptr;
}

}  // namespace qorhost
