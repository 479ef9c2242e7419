/*
 * Turns a layout table into live controls. buildWidgets walks the rows in order, has makeOne
 * construct the control a row's kind asks for and bind its handlers to the plugin, then adds it to
 * the window and returns the widgets by row. The WidgetSpec methods answer from a row's data
 * alone, before any control exists, and the image helpers spread a base ID into the set of IDs an
 * image row carries.
 */
#include "ui/widget_table.h"

#include "core/plugin.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/custom_widget.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/list_view.h"
#include "platform/framework/ui/popup_menu.h"
#include "platform/framework/ui/simple_widgets.h"
#include "platform/framework/ui/text_field.h"

#include <algorithm>

namespace qor {

using namespace hdi::core;

Rect WidgetSpec::frame() const { return Rect::fromOriginSize({x, y}, {width, height}); }

// A height of 0 stands for the control's own default height, looked up by kind; a row at y 40 with
// height 30 ends at 70.
double WidgetSpec::bottom() const {
    if (height > 0) return y + height;
    switch (kind) {
        case WidgetKind::TextButton: return y + Button::kDefaultHeight;
        case WidgetKind::TextField: return y + TextField::kDefaultHeight;
        case WidgetKind::Popup: return y + PopupMenu::kDefaultHeight;
        case WidgetKind::Checkbox:
        case WidgetKind::Radio: return y + Checkbox::kDefaultHeight;
        case WidgetKind::Label: return y + Label::kDefaultHeight;
        // The remaining kinds have no default here, so without a height they end at their own y.
        default: return y;
    }
}

bool WidgetSpec::interactive() const {
    switch (kind) {
        case WidgetKind::Box: return false;
        // The tooltip is dereferenced unchecked, here and in buildWidgets: a row without one holds
        // an empty string, never null.
        case WidgetKind::Label: return *tooltip != '\0';  // captions with a tooltip take clicks
        case WidgetKind::ImageLabel: return !passive;
        case WidgetKind::Custom: return custom != nullptr;
        default: return true;
    }
}

// The second and third IDs trade places: l = 100 gives 100, 102, 101, 103, 104, and d continues
// the same pattern.
ImageIDs imageFamily(int l, int d) { return ImageIDs(l, l + 2, l + 1, l + 3, l + 4, d, d + 2, d + 1, d + 3, d + 4); }

// With l = 100 this gives 100, 102, 101, 105, 107, 106; 103 and 104 are skipped.
ImageIDs imageFamilySix(int l) { return ImageIDs(l, l + 2, l + 1, l + 5, l + 7, l + 6); }

namespace {

// The callback gets the plugin's address, so the plugin must outlive the widgets bound to it.
__Callback<Plugin> bind(Plugin& p, Handler h) { return __Callback<Plugin>(&p, h); }

// Returns the concrete control as its Widget base, so whatever is specific to the kind has to be
// set before the return.
Widget makeOne(Plugin& plugin, const WidgetSpec& s) {
    const Point at{s.x, s.y};
    switch (s.kind) {
        case WidgetKind::ImageButton: {
            Button b(s.frame(), ImageWithRolloverIDs(s.images), Button::kPlainButton);
            b.setImageButtonDisplay(true);
            if (s.handler) {
                b.setClickCallback(bind(plugin, s.handler));
                // Both clicks run the same handler, which has to tell them apart itself if it
                // matters.
                if (s.doubleClick) b.setDoubleClickCallback(bind(plugin, s.handler));
            }
            return b;
        }
        case WidgetKind::TextButton: {
            Button b(at, s.text, s.width);
            if (s.handler) b.setClickCallback(bind(plugin, s.handler));
            return b;
        }
        case WidgetKind::ImageLabel: {
            Label l(s.frame(), ImageWithRolloverIDs(s.images), s.handler != nullptr);
            if (s.handler) l.setClickCallback(bind(plugin, s.handler));
            return l;
        }
        case WidgetKind::Label: {
            Label l(at, s.text, s.width, s.height);
            if (s.textStyle) l.setTextStyle(s.textStyle);
            if (s.handler) l.setClickCallback(bind(plugin, s.handler));
            return l;
        }
        case WidgetKind::TextField: {
            TextField f(at, s.width, s.text);
            if (s.textStyle) f.setTextStyle(s.textStyle);
            // Bound after construction, so setting the table's initial text cannot run the
            // handler.
            if (s.handler) f.setValueChangedCallback(bind(plugin, s.handler));
            return f;
        }
        case WidgetKind::Checkbox: {
            Checkbox c(at, s.text, s.width, s.state);
            if (s.handler) c.setClickCallback(bind(plugin, s.handler));
            return c;
        }
        case WidgetKind::Radio: {
            RadioButton r(at, s.text, s.width, s.state);
            if (s.handler) r.setClickCallback(bind(plugin, s.handler));
            return r;
        }
        case WidgetKind::Box: return Box(s.frame(), s.text);
        case WidgetKind::Custom: {
            CustomWidget c(s.frame());
            // A custom row may have no handler set, and a set may leave out any callback; only
            // those present are bound.
            if (const CustomHandlers* h = s.custom) {
                if (h->draw) c.setDrawCallback(bind(plugin, h->draw));
                if (h->mouseDown) c.setMouseDownCallback(bind(plugin, h->mouseDown));
                if (h->drag) c.setDragCallback(bind(plugin, h->drag));
                if (h->mouseUp) c.setMouseUpCallback(bind(plugin, h->mouseUp));
                if (h->enter) c.setMouseEnterCallback(bind(plugin, h->enter));
                if (h->leave) c.setMouseLeaveCallback(bind(plugin, h->leave));
            }
            return c;
        }
        case WidgetKind::List: {
            ListView l(s.frame());
            if (s.handler) l.setSelectionCallback(bind(plugin, s.handler));
            return l;
        }
        case WidgetKind::Popup: {
            PopupMenu m(at, s.width);
            if (s.handler) m.setValueChangedCallback(bind(plugin, s.handler));
            return m;
        }
    }
    // Reached only by a kind that matches no case; the row then gets a default Widget.
    return {};
}

}  // namespace

// The result has one widget per row in table order, hidden rows included, so a row's index in the
// table also finds its widget.
std::vector<Widget> buildWidgets(Plugin& plugin, Window& window, std::span<const WidgetSpec> table) {
    std::vector<Widget> out;
    out.reserve(table.size());
    for (const WidgetSpec& s : table) {
        Widget w = makeOne(plugin, s);
        if (*s.tooltip) w.setTooltip(s.tooltip);
        window.addWidget(w);
        if (!s.visible) w.hide();
        out.push_back(w);
    }
    return out;
}

// Keeps the width and adds 40 below the content, which gets a margin of at least 2: height 200
// with content ending at 210 gives 252, and with content ending at 150 gives 240.
hdi::core::Size withButtonStrip(hdi::core::Size laidOut, double contentBottom) {
    return {laidOut.width, std::max(laidOut.height, contentBottom + 2) + 40};
}

}  // namespace qor
