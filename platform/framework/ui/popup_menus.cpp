// Popup menus and combo boxes.

#include "platform/framework/ui/popup_menu.h"
#include "platform/framework/ui/ui_internal.h"

namespace hdi::core {

using internal::liveSuite;

namespace {
// The caller's pointer travels to the host as a 64-bit integer and comes back through fromData();
// it is never dereferenced here. The remaining EntryData fields (checked, separator, depth,
// expanded) keep their defaults, as a PopupEntry has no counterpart for them.
internal::EntryData toData(const PopupEntry& e) {
    internal::EntryData d;
    d.id = e.id;
    d.title = e.title;
    d.userData = reinterpret_cast<std::uint64_t>(e.userData);
    d.enabled = e.enabled;
    return d;
}
PopupEntry fromData(const internal::EntryData& d) {
    return PopupEntry{d.id, d.title, reinterpret_cast<void*>(d.userData), d.enabled};
}
}  // namespace

PopupMenu::PopupMenu(const Point& location, double width, const std::vector<PopupEntry>& entries, int chosen)
    : PopupMenu(kQorPopupMenuWidget, location, width, entries, chosen) {}

PopupMenu::PopupMenu(int kind, const Point& location, double width, const std::vector<PopupEntry>& entries, int chosen)
    : Widget(kind, Rect::fromOriginSize(location, {width, kDefaultHeight}), "") {
    // Results are ignored, so an entry refused for a repeated id is skipped and chosen counts the
    // entries that got in: ids "a", "a", "b" leave "a", "b", and chosen 1 is then "b".
    for (const PopupEntry& e : entries) appendEntry(e);
    // The entries must be in place before one can be chosen. A negative index makes no call and
    // leaves the host's initial choice.
    if (chosen >= 0) setChosenIndex(chosen);
}

std::vector<PopupEntry> PopupMenu::entries() const {
    std::vector<PopupEntry> out;
    // The list is a fresh snapshot, so changing it does not change the menu. An empty handle gives
    // an empty list.
    for (const auto& d : internal::readEntries(s_)) out.push_back(fromData(d));
    return out;
}

int PopupMenu::entryCount() const {
    const auto* ws = liveSuite(s_);
    return ws ? ws->entryCount(s_->handle) : 0;
}

PopupEntry PopupMenu::entryAt(int index) const {
    const auto all = entries();
    // The range test also takes the -1 of chosenIndex(), which is how chosenEntry() comes to
    // return an empty entry when nothing is chosen.
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : PopupEntry{};
}

// Index -1 stands for the position after the last entry.
bool PopupMenu::appendEntry(const PopupEntry& entry) { return internal::insertEntry(s_, -1, toData(entry)); }

bool PopupMenu::insertEntry(int index, const PopupEntry& entry) { return internal::insertEntry(s_, index, toData(entry)); }

bool PopupMenu::removeEntry(const std::string& id) {
    const auto all = entries();
    const auto* ws = liveSuite(s_);
    // The host removes by index, so the id is looked up in a snapshot whose order matches the
    // host's. Without a live menu the loop does not run and the result is false.
    for (std::size_t i = 0; ws && i < all.size(); ++i)
        if (all[i].id == id) return ws->removeEntry(s_->handle, static_cast<std::int32_t>(i)) == kQorNoErr;
    return false;
}

void PopupMenu::clearEntries() {
    if (const auto* ws = liveSuite(s_)) ws->clearEntries(s_->handle);
}

int PopupMenu::chosenIndex() const {
    const auto* ws = liveSuite(s_);
    return ws ? ws->chosen(s_->handle) : -1;
}

bool PopupMenu::setChosenIndex(int index) {
    const auto* ws = liveSuite(s_);
    // The index goes to the host unchecked; false means either that the host refused it or that
    // the handle is empty.
    return ws && ws->setChosen(s_->handle, index) == kQorNoErr;
}

PopupEntry PopupMenu::chosenEntry() const { return entryAt(chosenIndex()); }

bool PopupMenu::setChosenID(const std::string& id) {
    const auto all = entries();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].id == id) return setChosenIndex(static_cast<int>(i));
    // An unknown id leaves the current choice as it was.
    return false;
}

void PopupMenu::showBlankEntry() {
    if (const auto* ws = liveSuite(s_)) ws->setBlankEntry(s_->handle, true);
}

void PopupMenu::removeBlankEntry() {
    if (const auto* ws = liveSuite(s_)) ws->setBlankEntry(s_->handle, false);
}

bool PopupMenu::hasBlankEntry() const {
    const auto* ws = liveSuite(s_);
    return ws && ws->hasBlankEntry(s_->handle);
}

void PopupMenu::setValueChangedCallback(const Callback& callback) { setCallback(kQorValueChangedEvent, callback); }

ComboBox::ComboBox(const Point& location, double width, const std::vector<PopupEntry>& entries, const std::string& text)
    : PopupMenu(kQorComboBoxWidget, location, width, entries, -1) {
    // The base was told to choose nothing (-1), so the initial contents of the field are set here,
    // after the entries are in.
    setText(text);
}

void ComboBox::setValueChangingCallback(const Callback& callback) { setCallback(kQorValueChangingEvent, callback); }

}  // namespace hdi::core
