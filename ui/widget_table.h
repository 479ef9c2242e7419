#pragma once
// Windows laid out from tables: one row a widget, with its kind, frame, text, tooltip, pictures, the member
// function its event runs and the widget groups it joins. The tables are data; building a window walks its
// table, so a layout is changed (and checked) in one place.

#include "platform/framework/ui/image_ids.h"
#include "platform/framework/ui/widget.h"
#include "platform/framework/ui/window.h"

#include <span>
#include <vector>

namespace qor {

class Plugin;
using Handler = void (Plugin::*)();

enum class WidgetKind {
    ImageButton,  // a picture button (the project buttons)
    TextButton,
    ImageLabel,   // a picture that acts as a button (toggles, icons, compass)
    Label,        // a caption; a click on it reaches its handler
    TextField,    // the handler runs when an entry is committed
    Checkbox,
    Radio,
    Box,          // a titled frame around controls
    Custom,       // drawn by the plug-in; see CustomHandlers
    Popup,        // the handler runs when the choice changes
    List,         // rows of text; the handler runs when the selected row changes
};

// The six events of a custom widget.
struct CustomHandlers {
    Handler draw = nullptr, mouseDown = nullptr, drag = nullptr, mouseUp = nullptr, enter = nullptr, leave = nullptr;
};

struct WidgetSpec {
    WidgetKind kind;
    double x, y, width, height;  // height 0: the kind's own height
    const char* text = "";
    const char* tooltip = "";
    hdi::core::ImageIDs images{};
    Handler handler = nullptr;
    unsigned groups = 0;            // the window's group bits
    int textStyle = 0;              // the framework's text style code (10: the small caption)
    int state = 0;                  // check boxes and radio buttons as built
    bool doubleClick = false;       // a double click runs the handler too (picture buttons)
    const CustomHandlers* custom = nullptr;
    bool visible = true;
    bool passive = false;           // a picture that only shows a state

    hdi::core::Rect frame() const;
    // Where the widget ends below, as built: with the kind's own height when the row gives none.
    double bottom() const;
    // Whether the user can act on it (so it must run a handler).
    bool interactive() const;
};

// Ten picture ids of a family: the light base L and dark base D at 1x, 1.5x, 2x, 3x, 4x are
// L, L+2, L+1, L+3, L+4 (and the same from D).
hdi::core::ImageIDs imageFamily(int light, int dark);
// Six picture ids of a family from one base L: light 1x, 1.5x, 2x at L, L+2, L+1 and dark at L+5, L+7, L+6.
hdi::core::ImageIDs imageFamilySix(int base);

// Makes every widget of the table in `window`, bound to `plugin`, in table order.
std::vector<hdi::core::Widget> buildWidgets(Plugin& plugin, hdi::core::Window& window,
                                            std::span<const WidgetSpec> table);

// A modal dialog's size grown so that what it holds, down to contentBottom, shows with the framework's OK
// and Cancel below it (they sit 34 above the dialog's bottom edge).
hdi::core::Size withButtonStrip(hdi::core::Size laidOut, double contentBottom);

// A typed handle to a widget built from a table (the widget is shared, not copied).
template <class W>
W as(const hdi::core::Widget& w) {
    W out;
    static_cast<hdi::core::Widget&>(out) = w;
    return out;
}

}  // namespace qor
