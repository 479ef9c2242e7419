#pragma once
// The document's swatches: named colours, in named groups. Groups and swatches keep their order; new ones
// are added at the end. Lookups are by exact name and the first match wins.

#include "platform/values/art_color.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qorhost {

struct Swatch {
    std::string name;
    hdi::core::ArtColor color;
    bool operator==(const Swatch&) const = default;
};

class SwatchGroup {
public:
    SwatchGroup() = default;
    explicit SwatchGroup(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    std::size_t count() const { return swatches_.size(); }
    const Swatch* at(std::size_t i) const { return i < swatches_.size() ? &swatches_[i] : nullptr; }
    Swatch* at(std::size_t i) { return i < swatches_.size() ? &swatches_[i] : nullptr; }
    const Swatch* find(const std::string& name) const;
    Swatch* find(const std::string& name);
    int indexOf(const std::string& name) const;  // -1 when absent
    Swatch& add(std::string name, hdi::core::ArtColor color);
    bool remove(const std::string& name);
    bool removeAt(std::size_t i);
    const std::vector<Swatch>& swatches() const { return swatches_; }
    bool operator==(const SwatchGroup&) const = default;

private:
    std::string name_;
    std::vector<Swatch> swatches_;
};

// The swatch list: the document's own swatches (the unnamed main group) and its named groups.
class SwatchList {
public:
    SwatchGroup& main() { return main_; }
    const SwatchGroup& main() const { return main_; }

    std::size_t groupCount() const { return groups_.size(); }
    const SwatchGroup* group(std::size_t i) const { return i < groups_.size() ? &groups_[i] : nullptr; }
    SwatchGroup* group(std::size_t i) { return i < groups_.size() ? &groups_[i] : nullptr; }
    const SwatchGroup* findGroup(const std::string& name) const;
    SwatchGroup* findGroup(const std::string& name);
    SwatchGroup& addGroup(std::string name);
    bool removeGroup(const std::string& name);
    const std::vector<SwatchGroup>& groups() const { return groups_; }

    // A swatch by name, in the main group first and then in the groups in order.
    const Swatch* findSwatch(const std::string& name) const;
    Swatch* findSwatch(const std::string& name);

    bool operator==(const SwatchList&) const = default;

private:
    SwatchGroup main_;
    std::vector<SwatchGroup> groups_;
};

}  // namespace qorhost
