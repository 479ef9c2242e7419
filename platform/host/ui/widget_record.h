#pragma once
// What the host keeps of one window or widget: everything it shows, so that the session can find it and
// act on it, and tests can read it.

#include "platform/host/runtime/plugin_record.h"
#include "platform/suites/ui_suites.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qorhost {

struct UiEntry {
    std::string id;
    std::string title;
    std::uint64_t userData = 0;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    int depth = 0;
    bool expanded = false;
};

struct WidgetRecord {
    QorHandle id = 0;
    int kind = kQorNoWidget;
    void* pluginRef = nullptr;  // the owner's reference, as the host handed it out

    QorHandle window = 0;               // widgets: the window holding them
    std::vector<QorHandle> children;    // windows: their widgets in the order added
    std::vector<QorHandle> tabOrder;    // windows
    QorHandle flyout = 0;               // panels
    QorHandle flyoutPanel = 0;          // flyouts: the panel they were given to

    QorFrame frame;
    double minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    std::string text;  // title, caption or contents
    std::string tooltip;
    bool enabled = true;
    bool visible = true;  // windows start hidden
    std::map<int, int> styles;
    std::vector<int> images, rolloverImages;
    int invalidations = 0;

    double value = 0, minimum = 0, maximum = 1;
    QorUiColor color;
    std::uint64_t radioGroup = 0;

    // text fields and views (selection in characters)
    int selStart = 0, selEnd = 0;
    std::string lastChange;
    bool dirty = false;  // typed into since the last commit
    QorHandle linkedField = 0;

    std::vector<UiEntry> entries;
    int chosen = -1;
    bool blankEntry = false;

    bool modalRunning = false;
    bool modalEnded = false;
    int modalResult = 0;

    // web views
    std::vector<std::string> history;
    int historyIndex = -1;
    int reloads = 0;

    // custom widgets: where the mouse went down
    double downX = 0, downY = 0;

    int style(int key) const {
        auto it = styles.find(key);
        return it == styles.end() ? 0 : it->second;
    }
    bool isWindow() const { return qorIsWindowKind(kind); }
    // Whether the host shows the text on several lines, wrapped at the frame's width: a text view, and a
    // label made to show several lines. Every other widget shows its text on one line.
    bool showsSeveralLines() const {
        return kind == kQorTextViewWidget || (kind == kQorLabelWidget && style(kQorMultiLine) != 0);
    }
};

// One drawing call of a custom widget, with the colour and line width in force.
struct WidgetDrawOp {
    enum Kind { Line, Rect, Ellipse, Polygon, Text, Image } kind = Line;
    std::vector<std::pair<double, double>> points;
    bool filled = false;
    bool closed = false;
    std::string text;
    int imageId = 0;
    double scale = 1;
    QorUiColor color;
    double lineWidth = 1;
};

}  // namespace qorhost
