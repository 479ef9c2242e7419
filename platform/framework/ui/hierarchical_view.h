#pragma once
// A tree of entries. An entry is found by its id path (the ids from the top level down); at most one entry
// is selected.

#include "platform/framework/ui/widget.h"

#include <string>
#include <vector>

namespace hdi::core {

struct TreeEntry {
    std::string id;
    std::string title;
    void* userData = nullptr;
    std::vector<TreeEntry> children;
    bool expanded = false;

    bool isEmpty() const { return id.empty() && title.empty() && children.empty(); }
};

class HierarchicalView : public Widget {
public:
    HierarchicalView() = default;
    explicit HierarchicalView(const Rect& frame);

    // Replaces every entry (the selection is cleared).
    void setEntries(const std::vector<TreeEntry>& entries);
    std::vector<TreeEntry> entries() const;
    bool expand(const std::vector<std::string>& idPath);
    bool collapse(const std::vector<std::string>& idPath);

    bool selectPath(const std::vector<std::string>& idPath);
    void clearSelection();
    // Empty when nothing is selected.
    std::vector<std::string> selectedPath() const;
    TreeEntry selectedEntry() const;

    void setSelectionCallback(const Callback& callback);

private:
    int indexOf(const std::vector<std::string>& idPath) const;
};

}  // namespace hdi::core
