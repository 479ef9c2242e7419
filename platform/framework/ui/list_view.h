#pragma once
// A list of rows of text; at most one row is selected (-1: none). The selection callback runs when the user
// selects a row or clears the selection.

#include "platform/framework/ui/widget.h"

#include <vector>

namespace hdi::core {

class ListView : public Widget {
public:
    ListView() = default;
    ListView(const Rect& frame, const std::vector<std::string>& rows = {});

    int rowCount() const;
    std::string rowText(int index) const;
    std::vector<std::string> rows() const;
    void appendRow(const std::string& text);
    bool insertRow(int index, const std::string& text);
    bool setRowText(int index, const std::string& text);
    bool removeRow(int index);
    void clearRows();

    int selectedIndex() const;
    bool setSelectedIndex(int index);
    void setSelectionCallback(const Callback& callback);
};

}  // namespace hdi::core
