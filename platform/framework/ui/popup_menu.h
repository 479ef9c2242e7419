#pragma once
// A popup menu of entries with distinct ids. It may also show a blank entry, not part of the list, that
// stands for no choice: showing it chooses it (chosenIndex() -1) and removing it leaves the choice alone.

#include "platform/framework/ui/popup_entry.h"
#include "platform/framework/ui/widget.h"

#include <vector>

namespace hdi::core {

class PopupMenu : public Widget {
public:
    static constexpr double kDefaultHeight = 22;

    PopupMenu() = default;
    PopupMenu(const Point& location, double width, const std::vector<PopupEntry>& entries = {}, int chosen = -1);

    std::vector<PopupEntry> entries() const;
    int entryCount() const;
    PopupEntry entryAt(int index) const;  // empty when out of range
    // False when an entry with that id exists already.
    bool appendEntry(const PopupEntry& entry);
    bool insertEntry(int index, const PopupEntry& entry);
    // False when no entry has that id.
    bool removeEntry(const std::string& id);
    void clearEntries();

    int chosenIndex() const;
    bool setChosenIndex(int index);
    PopupEntry chosenEntry() const;  // empty when none
    std::string chosenID() const { return chosenEntry().id; }
    bool setChosenID(const std::string& id);

    void showBlankEntry();
    void removeBlankEntry();
    bool hasBlankEntry() const;

    void setValueChangedCallback(const Callback& callback);

protected:
    PopupMenu(int kind, const Point& location, double width, const std::vector<PopupEntry>& entries, int chosen);
};

// A text field with a list of entries to choose from; choosing puts the entry's title into the field.
class ComboBox : public PopupMenu {
public:
    ComboBox() = default;
    ComboBox(const Point& location, double width, const std::vector<PopupEntry>& entries = {},
             const std::string& text = {});

    void setValueChangingCallback(const Callback& callback);
};

}  // namespace hdi::core
