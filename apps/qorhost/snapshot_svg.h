#pragma once
// What the snapshot pictures share: SVG text helpers, the look of the host's own drawing in the light and
// the dark interface, and the plug-in's pictures, chosen for the snapshot's theme and display scale and
// embedded as PNG data so that each SVG file stands alone.

#include "platform/host/runtime/host.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qorhost::app {

std::string escaped(const std::string& text);
std::string num(double v);
std::string base64(std::string_view bytes);

// Text lines from the top-left corner; with a width, long lines wrap at blanks as the host's labels do
// (an average character is taken as 0.55 of the font size; characters, not bytes, count).
void textLines(std::ostream& o, double x, double y, const std::string& text, double size, const char* anchor = "start",
               double width = 0);

// Opens a group whose drawing is cut at the rectangle, as a host cuts what a widget draws at its frame; the
// caller closes it with "</g>". `id` names the clip path and is unique within the picture.
void openClip(std::ostream& o, const std::string& id, double x, double y, double width, double height);

// How a snapshot shows the interface: the display's scale, which picks the pictures of that scale and sets
// the pixels of the PNG, and the interface's theme, which picks the dark pictures and the host's colours.
struct Look {
    bool dark = false;
    double scale = 1;  // 1, 1.5, 2, 3 or 4

    // The host's own colours.
    const char* window() const { return dark ? "#323232" : "#f0f0f0"; }
    const char* frame() const { return dark ? "#1e1e1e" : "#666"; }
    const char* text() const { return dark ? "#d6d6d6" : "#000"; }
    const char* control() const { return dark ? "#4a4a4a" : "#e4e4e4"; }
    const char* controlEdge() const { return dark ? "#6a6a6a" : "#888"; }
    const char* field() const { return dark ? "#1e1e1e" : "white"; }
    const char* popup() const { return dark ? "#404040" : "#f7f7f7"; }
    const char* boxEdge() const { return dark ? "#5a5a5a" : "#999"; }
    const char* pointerOver() const { return dark ? "#5a5a5a" : "#d4d4d4"; }
    const char* selected() const { return dark ? "#24456b" : "#cfe3fa"; }
    const char* tab() const { return dark ? "#282828" : "#dcdcdc"; }
};

// The look a snapshot step asks for: "theme" ("light" or "dark", default light) and "scale" (1, 1.5, 2, 3
// or 4, default 1); a StepError for anything else.
Look lookOf(const nlohmann::json& step);

// The picture a display of this look shows from a set (see qorhost::chooseImage).
int chooseImage(const std::vector<int>& ids, const Look& look);

// Draws the pictures of one plug-in into a snapshot.
class PictureWriter {
public:
    PictureWriter(const Host& host, const PluginRecord* owner) : host_(host), owner_(owner) {}

    // The picture at its own size in interface units (its pixels divided by the scale it was made for, or
    // by `madeFor` when given), with its top-left corner at (x, y). A picture the plug-in's resources lack
    // is drawn as a red crossed box of `missingSize`, so that the fault shows. Returns the picture's file
    // name (empty when it is missing).
    std::string at(std::ostream& o, int id, double x, double y, double opacity = 1, double madeFor = 0,
                   double missingSize = 16) const;
    // The picture at its own size, centred in the box.
    std::string centred(std::ostream& o, int id, double x, double y, double w, double h) const;

private:
    const Host& host_;
    const PluginRecord* owner_;
};

}  // namespace qorhost::app
