#pragma once
// A panel's flyout menu: entries with ids, titles, enabled and checked states. An entry titled "-" is a
// separator (it still has an id of its own). The updater runs just before the menu opens; the selection
// callback runs when the user chooses an entry, and chosenID() says which.

#include "platform/framework/ui/widget.h"

#include <string>
#include <vector>

namespace hdi::core {

struct FlyoutEntry {
    std::string id;
    std::string title;
    bool enabled = true;
    bool checked = false;
    bool isSeparator() const { return title == "-"; }
};

class Flyout : public Widget {
public:
    Flyout() = default;
    explicit Flyout(const std::vector<FlyoutEntry>& entries);

    // False when the id is taken already.
    bool appendEntry(const FlyoutEntry& entry);
    bool appendEntry(const std::string& id, const std::string& title, bool enabled = true) {
        return appendEntry(FlyoutEntry{id, title, enabled, false});
    }
    bool removeEntry(const std::string& id);
    void clearEntries();
    std::vector<FlyoutEntry> entries() const;
    int entryCount() const;

    bool setEntryEnabled(const std::string& id, bool enabled);
    bool entryEnabled(const std::string& id) const;
    bool setEntryChecked(const std::string& id, bool checked);
    bool entryChecked(const std::string& id) const;
    bool setEntryTitle(const std::string& id, const std::string& title);

    // The entry the user chose last (empty when none).
    std::string chosenID() const;
    int chosenIndex() const;

    void setSelectionCallback(const Callback& callback);
    void setUpdateCallback(const Callback& callback);

private:
    int indexOf(const std::string& id) const;
    bool changeEntry(const std::string& id, bool FlyoutEntry::*field, bool value);
};

}  // namespace hdi::core
