/*
 * Keeps a menu's entries in the host and reads them back whenever they are needed, so a Flyout
 * holds no list that could go stale. Calls that name an entry first turn its id into a position in
 * a fresh reading. Changes then copy that entry, alter one field and replace it at the same
 * position, which leaves the other fields and the order as they were. Without a live suite,
 * queries give empty or negative answers and changes fail.
 */
#include "platform/framework/ui/flyout.h"

#include "platform/framework/ui/ui_internal.h"

namespace hdi::core {

using internal::liveSuite;

namespace {
internal::EntryData toData(const FlyoutEntry& e) {
    internal::EntryData d;
    d.id = e.id;
    d.title = e.title;
    d.enabled = e.enabled;
    d.checked = e.checked;
    // Worked out from the title on each write, so retitling an entry to "-" makes it a separator
    // and any other title makes it an ordinary entry again.
    d.separator = e.isSeparator();
    return d;
}
}  // namespace

Flyout::Flyout(const std::vector<FlyoutEntry>& entries) : Widget(kQorFlyoutMenu, Rect{}, "") {
    for (const FlyoutEntry& e : entries) appendEntry(e);
}

// Position -1 asks for the end of the list.
bool Flyout::appendEntry(const FlyoutEntry& entry) { return internal::insertEntry(s_, -1, toData(entry)); }

bool Flyout::removeEntry(const std::string& id) {
    const int i = indexOf(id);
    const auto* ws = liveSuite(s_);
    return i >= 0 && ws && ws->removeEntry(s_->handle, i) == kQorNoErr;
}

void Flyout::clearEntries() {
    if (const auto* ws = liveSuite(s_)) ws->clearEntries(s_->handle);
}

std::vector<FlyoutEntry> Flyout::entries() const {
    std::vector<FlyoutEntry> out;
    // The separator flag is not carried over, since isSeparator() derives it from the title.
    for (const auto& d : internal::readEntries(s_)) out.push_back(FlyoutEntry{d.id, d.title, d.enabled, d.checked});
    return out;
}

int Flyout::entryCount() const {
    const auto* ws = liveSuite(s_);
    return ws ? ws->entryCount(s_->handle) : 0;
}

// The position is valid only until the list next changes, so callers look it up right before using
// it. An unknown id gives -1.
int Flyout::indexOf(const std::string& id) const {
    const auto all = internal::readEntries(s_);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].id == id) return static_cast<int>(i);
    return -1;
}

// The member pointer lets enabled and checked share one read, change and replace sequence. An
// unknown id returns false before anything is written.
bool Flyout::changeEntry(const std::string& id, bool FlyoutEntry::*field, bool value) {
    const int i = indexOf(id);
    if (i < 0) return false;
    FlyoutEntry e = entries()[static_cast<std::size_t>(i)];
    e.*field = value;
    return internal::replaceEntry(s_, i, toData(e));
}

bool Flyout::setEntryEnabled(const std::string& id, bool enabled) { return changeEntry(id, &FlyoutEntry::enabled, enabled); }
bool Flyout::setEntryChecked(const std::string& id, bool checked) { return changeEntry(id, &FlyoutEntry::checked, checked); }

// False means either disabled or unknown id; the caller can't tell which.
bool Flyout::entryEnabled(const std::string& id) const {
    const int i = indexOf(id);
    return i >= 0 && entries()[static_cast<std::size_t>(i)].enabled;
}

bool Flyout::entryChecked(const std::string& id) const {
    const int i = indexOf(id);
    return i >= 0 && entries()[static_cast<std::size_t>(i)].checked;
}

bool Flyout::setEntryTitle(const std::string& id, const std::string& title) {
    const int i = indexOf(id);
    if (i < 0) return false;
    FlyoutEntry e = entries()[static_cast<std::size_t>(i)];
    e.title = title;
    return internal::replaceEntry(s_, i, toData(e));
}

int Flyout::chosenIndex() const {
    const auto* ws = liveSuite(s_);
    return ws ? ws->chosen(s_->handle) : -1;
}

std::string Flyout::chosenID() const {
    const int i = chosenIndex();
    const auto all = internal::readEntries(s_);
    // The choice and the entries are read in separate calls, so the position is checked against
    // the list before it is used. No choice, or one past the end, gives an empty string.
    return i >= 0 && i < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(i)].id : std::string();
}

void Flyout::setSelectionCallback(const Callback& callback) { setCallback(kQorFlyoutChosenEvent, callback); }
void Flyout::setUpdateCallback(const Callback& callback) { setCallback(kQorFlyoutUpdateEvent, callback); }

}  // namespace hdi::core
