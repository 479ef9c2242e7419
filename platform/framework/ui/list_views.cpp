// List views and trees.

#include "platform/framework/ui/hierarchical_view.h"
#include "platform/framework/ui/list_view.h"
#include "platform/framework/ui/ui_internal.h"

namespace hdi::core {

using internal::liveSuite;

ListView::ListView(const Rect& frame, const std::vector<std::string>& rows) : Widget(kQorListViewWidget, frame, "") {
    for (const std::string& r : rows) appendRow(r);
}

int ListView::rowCount() const {
    const auto* ws = liveSuite(s_);
    return ws ? ws->entryCount(s_->handle) : 0;
}

std::vector<std::string> ListView::rows() const {
    std::vector<std::string> out;
    for (const auto& d : internal::readEntries(s_)) out.push_back(d.title);
    return out;
}

// Fetches all rows to return one, so rows() is cheaper for a loop over the list. An index out of
// range gives an empty string, just as a blank row does.
std::string ListView::rowText(int index) const {
    const auto all = rows();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : std::string();
}

// The current count is the position after the last row, so with three rows the new one goes in at
// 3. The result of insertRow is dropped; call it directly to learn of a failure.
void ListView::appendRow(const std::string& text) { insertRow(rowCount(), text); }

bool ListView::insertRow(int index, const std::string& text) {
    internal::EntryData d;
    // A row has no id of its own: its text serves as both id and title, and setRowText likewise
    // replaces the two together.
    d.id = d.title = text;
    return internal::insertEntry(s_, index, d);
}

bool ListView::setRowText(int index, const std::string& text) {
    internal::EntryData d;
    d.id = d.title = text;
    return internal::replaceEntry(s_, index, d);
}

bool ListView::removeRow(int index) {
    const auto* ws = liveSuite(s_);
    return ws && ws->removeEntry(s_->handle, index) == kQorNoErr;
}

void ListView::clearRows() {
    if (const auto* ws = liveSuite(s_)) ws->clearEntries(s_->handle);
}

int ListView::selectedIndex() const {
    const auto* ws = liveSuite(s_);
    return ws ? ws->chosen(s_->handle) : -1;
}

// The index goes to the host unchecked, and the host's answer decides the result.
bool ListView::setSelectedIndex(int index) {
    const auto* ws = liveSuite(s_);
    return ws && ws->setChosen(s_->handle, index) == kQorNoErr;
}

void ListView::setSelectionCallback(const Callback& callback) { setCallback(kQorValueChangedEvent, callback); }

// ---- trees: kept by the host depth first, each entry with its level -------------------------------------

namespace {

// Writes each parent before its children and raises the level by one per generation. A with child
// B, whose child is C, followed by D, gives A 0, B 1, C 2, D 0. Order and level together are all
// that unflatten needs to restore the tree.
void flatten(const std::vector<TreeEntry>& entries, int depth, std::vector<internal::EntryData>& out) {
    for (const TreeEntry& e : entries) {
        internal::EntryData d;
        d.id = e.id;
        d.title = e.title;
        // Only the address travels, as an integer; the object behind it is neither copied nor
        // owned here.
        d.userData = reinterpret_cast<std::uint64_t>(e.userData);
        d.depth = depth;
        d.expanded = e.expanded;
        out.push_back(std::move(d));
        flatten(e.children, depth + 1, out);
    }
}

// Rebuilds the entries from `at` on whose level is `depth`, stopping at a shallower one.
std::vector<TreeEntry> unflatten(const std::vector<internal::EntryData>& all, std::size_t& at, int depth) {
    std::vector<TreeEntry> out;
    // The position is shared by reference through the whole recursion, so each call carries on
    // where the nested one stopped. For levels 0, 1, 0 the nested call takes the second entry,
    // stops at the third, and this loop picks it up as a sibling.
    while (at < all.size() && all[at].depth >= depth) {
        const internal::EntryData& d = all[at];
        if (d.depth > depth) {  // a malformed level: hang it under the last entry
            // With no earlier entry at this level, an empty one is made to hold the deeper ones.
            // Levels 0, 2 thus give the first entry a blank child, which in turn holds the second.
            if (out.empty()) out.push_back(TreeEntry{});
            // Starting at the entry's own level guarantees that the nested call consumes at least
            // this entry, so the loop moves on.
            auto more = unflatten(all, at, d.depth);
            out.back().children.insert(out.back().children.end(), more.begin(), more.end());
            continue;
        }
        TreeEntry e{d.id, d.title, reinterpret_cast<void*>(d.userData), {}, d.expanded};
        // Step past the entry before reading its children; otherwise the nested call would meet
        // the entry itself, find it too shallow and return nothing.
        ++at;
        e.children = unflatten(all, at, depth + 1);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

HierarchicalView::HierarchicalView(const Rect& frame) : Widget(kQorTreeViewWidget, frame, "") {}

void HierarchicalView::setEntries(const std::vector<TreeEntry>& entries) {
    const auto* ws = liveSuite(s_);
    if (!ws) return;
    // The old entries go first because the new ones are added at the end, one by one in
    // depth-first order. That order must be kept, as a child is tied to its parent only by
    // position and level.
    ws->clearEntries(s_->handle);
    std::vector<internal::EntryData> flat;
    flatten(entries, 0, flat);
    for (const auto& d : flat) internal::insertEntry(s_, -1, d);
}

std::vector<TreeEntry> HierarchicalView::entries() const {
    const auto all = internal::readEntries(s_);
    std::size_t at = 0;
    return unflatten(all, at, 0);
}

// Narrows a window of the flat list to one subtree per step of the path. With A 0, B 1, D 0, B 1
// and the path D, B, the first step finds D at 2, the window becomes just position 3, and the
// second step finds the B there rather than the one under A. An empty path gives -1.
int HierarchicalView::indexOf(const std::vector<std::string>& path) const {
    const auto all = internal::readEntries(s_);
    std::size_t begin = 0, end = all.size();
    int found = -1;
    for (std::size_t level = 0; level < path.size(); ++level) {
        found = -1;
        // The window also holds deeper descendants, so the level is compared as well as the id.
        for (std::size_t i = begin; i < end; ++i)
            if (all[i].depth == static_cast<int>(level) && all[i].id == path[level]) {
                found = static_cast<int>(i);
                break;
            }
        if (found < 0) return -1;
        begin = static_cast<std::size_t>(found) + 1;
        // Extends the window over the found entry's descendants, ending at the first entry on the
        // same level or a shallower one.
        end = begin;
        while (end < all.size() && all[end].depth > static_cast<int>(level)) ++end;
    }
    return found;
}

bool HierarchicalView::expand(const std::vector<std::string>& idPath) {
    const int i = indexOf(idPath);
    if (i < 0) return false;
    // The whole entry is read and written back, so its id, title, level and user data survive and
    // only the expanded flag changes. The position found above fits because both readings use the
    // same flat order.
    auto d = internal::readEntries(s_)[static_cast<std::size_t>(i)];
    d.expanded = true;
    return internal::replaceEntry(s_, i, d);
}

bool HierarchicalView::collapse(const std::vector<std::string>& idPath) {
    const int i = indexOf(idPath);
    if (i < 0) return false;
    auto d = internal::readEntries(s_)[static_cast<std::size_t>(i)];
    d.expanded = false;
    return internal::replaceEntry(s_, i, d);
}

bool HierarchicalView::selectPath(const std::vector<std::string>& idPath) {
    // An empty or unknown path returns false and leaves the current selection alone;
    // clearSelection is the way to drop it.
    const int i = idPath.empty() ? -1 : indexOf(idPath);
    const auto* ws = liveSuite(s_);
    return i >= 0 && ws && ws->setChosen(s_->handle, i) == kQorNoErr;
}

void HierarchicalView::clearSelection() {
    if (const auto* ws = liveSuite(s_)) ws->setChosen(s_->handle, -1);
}

std::vector<std::string> HierarchicalView::selectedPath() const {
    const auto* ws = liveSuite(s_);
    const int chosen = ws ? ws->chosen(s_->handle) : -1;
    const auto all = internal::readEntries(s_);
    if (chosen < 0 || chosen >= static_cast<int>(all.size())) return {};
    // Walk back up: each ancestor is the nearest earlier entry one level shallower.
    std::vector<std::string> path{all[static_cast<std::size_t>(chosen)].id};
    int depth = all[static_cast<std::size_t>(chosen)].depth;
    // For levels 0, 1, 1, 2 with the last entry chosen, the walk takes position 2, skips 1 because
    // level 0 is now wanted, and takes 0. Inserting at the front keeps the path in top-down order.
    for (int i = chosen - 1; i >= 0 && depth > 0; --i)
        if (all[static_cast<std::size_t>(i)].depth == depth - 1) {
            path.insert(path.begin(), all[static_cast<std::size_t>(i)].id);
            --depth;
        }
    return path;
}

TreeEntry HierarchicalView::selectedEntry() const {
    const auto* ws = liveSuite(s_);
    const int chosen = ws ? ws->chosen(s_->handle) : -1;
    const auto all = internal::readEntries(s_);
    if (chosen < 0 || chosen >= static_cast<int>(all.size())) return {};
    std::size_t at = static_cast<std::size_t>(chosen);
    // Starting at the chosen entry's own level, the rebuild may also take in the siblings after
    // it. With A 0, B 1, C 2, D 1 and B chosen, it yields B holding C, then D; the first is the
    // selected entry with its whole subtree.
    auto one = unflatten(all, at, all[static_cast<std::size_t>(chosen)].depth);
    return one.empty() ? TreeEntry{} : one.front();
}

void HierarchicalView::setSelectionCallback(const Callback& callback) { setCallback(kQorValueChangedEvent, callback); }

}  // namespace hdi::core
