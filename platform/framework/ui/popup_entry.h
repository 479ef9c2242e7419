#pragma once
// One entry of a popup menu or combo box: an id (its value text), a title, the caller's data and whether it
// can be chosen.

#include <string>

namespace hdi::core {

struct PopupEntry {
    std::string id;
    std::string title;
    void* userData = nullptr;
    bool enabled = true;

    bool isEmpty() const { return id.empty() && title.empty(); }
    bool operator==(const PopupEntry&) const = default;
};

}  // namespace hdi::core
