// The snapshot step: a picture of a panel, a dialog or the control bar as the host holds it, so that a
// person can check a layout by eye. Each widget is drawn at its frame with its text, value, checked and
// enabled state (disabled ones faded, hidden ones left out) and its picture: the plug-in's own, of the
// snapshot's theme and scale, the rollover one while the pointer is over the widget. Lists and trees show
// their rows, sliders their thumb, colour wells their colour, web views their page's address; custom
// widgets are drawn by the plug-in alone. As on screen, a text view and a label of several lines wrap their
// text at blanks to the frame's width, line under line, and every widget's drawing is cut at its frame; the
// JSON keeps each text whole. Beside the SVG (and the PNG when rsvg-convert is there) the step can write
// the same facts as JSON, which end-to-end runs compare.
//
// A panel is drawn under its tab, which shows its icon and title.
//
// {"step": "snapshot", "window": "Quorvane Projection", "file": "projection.svg", "png": "projection.png",
//  "json": "projection.json", "theme": "dark", "scale": 2}
//
// "theme" is "light" (the default) or "dark"; "scale" is the display's scale (1, the default, 1.5, 2, 3 or 4):
// it picks the pictures made for it and multiplies the pixels of the picture written.
//
// With "window": "canvas" the picture is the current document's view: its art as exported, at the view's
// zoom, over it what the annotators draw now (hints, previews, markers, zones, pictures) and the cursor at
// the pointer. The JSON then lists the drawing calls and the cursor.
//
// With "window": "toolbox" the picture is the host's toolbox: each group of tools, each set a column headed by
// the tool the toolbox shows, the others below it as its flyout holds them, every tool with its icon.

#include "apps/qorhost/run_context.h"
#include "apps/qorhost/snapshot_svg.h"
#include "apps/qorhost/step_table.h"
#include "apps/qorhost/widget_action.h"
#include "platform/host/io/document_files.h"
#include "platform/host/io/svg_writer.h"
#include "platform/host/ui/interface.h"
#include "platform/values/text_lines.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace qorhost::app {
namespace {

using json = nlohmann::json;

std::string colour(const QorUiColor& c) {
    auto ch = [](double v) { return std::to_string(static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255))); };
    return "rgb(" + ch(c.r) + "," + ch(c.g) + "," + ch(c.b) + ")";
}

std::string svgStart(double width, double height, const Look& look, const std::string& viewBox) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
           num(width * look.scale) + "\" height=\"" + num(height * look.scale) + "\" viewBox=\"" + viewBox + "\">\n";
}

bool anyPicture(const std::vector<int>& ids) {
    return std::any_of(ids.begin(), ids.end(), [](int id) { return id != 0; });
}

// The pictures a widget shows now: those for the pointer over it while it is, else its own.
const std::vector<int>& shownSet(const Interface& ui, const WidgetRecord& r) {
    return ui.pointerOver() == r.id && anyPicture(r.rolloverImages) ? r.rolloverImages : r.images;
}

// The picture a widget shows in this look: its id, and its file name (empty when the plug-in lacks it).
std::pair<int, std::string> shownPicture(Interface& ui, const WidgetRecord& r, const Look& look) {
    const int id = chooseImage(shownSet(ui, r), look);
    const std::optional<Picture> p = ui.host().picture(ui.host().record(r.pluginRef), id);
    return {id, p ? p->fileName : std::string()};
}

// Pictures drawn by the plug-in fill the rest of the widget: the host knows their ids, not their sizes.
void customOps(std::ostream& o, const PictureWriter& pictures, double x, double y,
               const std::vector<WidgetDrawOp>& ops) {
    o << "<g transform=\"translate(" << num(x) << "," << num(y) << ")\">\n";
    for (const WidgetDrawOp& op : ops) {
        const std::string c = colour(op.color);
        const std::string paint = "stroke=\"" + c + "\" stroke-opacity=\"" + num(op.color.opacity) +
                                  "\" stroke-width=\"" + num(op.lineWidth) + "\"";
        const std::string fill = op.filled ? "fill=\"" + c + "\" fill-opacity=\"" + num(op.color.opacity) + "\"" : "fill=\"none\"";
        switch (op.kind) {
            case WidgetDrawOp::Line:
            case WidgetDrawOp::Polygon: {
                o << "<" << (op.closed ? "polygon" : "polyline") << " points=\"";
                for (const auto& [px, py] : op.points) o << num(px) << "," << num(py) << " ";
                o << "\" " << paint << " " << fill << "/>\n";
                break;
            }
            case WidgetDrawOp::Rect:
            case WidgetDrawOp::Ellipse:
                if (op.points.size() >= 2) {
                    const auto [x0, y0] = op.points[0];
                    const auto [x1, y1] = op.points[1];
                    if (op.kind == WidgetDrawOp::Rect)
                        o << "<rect x=\"" << num(x0) << "\" y=\"" << num(y0) << "\" width=\"" << num(x1 - x0)
                          << "\" height=\"" << num(y1 - y0) << "\" " << paint << " " << fill << "/>\n";
                    else
                        o << "<ellipse cx=\"" << num((x0 + x1) / 2) << "\" cy=\"" << num((y0 + y1) / 2) << "\" rx=\""
                          << num((x1 - x0) / 2) << "\" ry=\"" << num((y1 - y0) / 2) << "\" " << paint << " " << fill << "/>\n";
                }
                break;
            case WidgetDrawOp::Text:
                if (!op.points.empty()) textLines(o, op.points[0].first, op.points[0].second, op.text, 9);
                break;
            case WidgetDrawOp::Image:
                if (!op.points.empty())
                    pictures.at(o, op.imageId, op.points[0].first, op.points[0].second, op.color.opacity, op.scale);
                break;
        }
    }
    o << "</g>\n";
}

void rect(std::ostream& o, double x, double y, double w, double h, const std::string& attributes) {
    o << "<rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w) << "\" height=\"" << num(h) << "\" "
      << attributes << "/>\n";
}

// Opens a group whose drawing is cut at the widget's frame, `inset` units inside it (1 keeps it within the
// edge of a widget drawn with one); the caller closes it.
void clippedToFrame(std::ostream& o, const WidgetRecord& r, double inset = 1) {
    const QorFrame& f = r.frame;
    const double w = std::max(0.0, f.width), h = std::max(0.0, f.height);
    const double dx = std::min(inset, w / 2), dy = std::min(inset, h / 2);
    openClip(o, "clip-w" + std::to_string(r.id), f.x + dx, f.y + dy, w - 2 * dx, h - 2 * dy);
}

// The rows a list or tree shows: a list all its entries, a tree those whose every ancestor is expanded.
// The host keeps a tree depth first, each entry with its level.
std::vector<std::size_t> shownRows(const WidgetRecord& r) {
    std::vector<std::size_t> rows;
    int hiddenBelow = -1;  // the level of the collapsed entry whose descendants are passed over
    for (std::size_t i = 0; i < r.entries.size(); ++i) {
        const UiEntry& e = r.entries[i];
        if (r.kind == kQorTreeViewWidget && hiddenBelow >= 0) {
            if (e.depth > hiddenBelow) continue;
            hiddenBelow = -1;
        }
        rows.push_back(i);
        if (r.kind == kQorTreeViewWidget && !e.expanded) hiddenBelow = e.depth;
    }
    return rows;
}

bool hasChildren(const WidgetRecord& r, std::size_t i) {
    return i + 1 < r.entries.size() && r.entries[i + 1].depth > r.entries[i].depth;
}

constexpr double kRowHeight = 16;
constexpr double kTreeIndent = 12;
constexpr double kViewMargin = 3;   // between a text view's edge and its lines
constexpr double kPopupArrow = 13;  // the arrow at a pop-up's right end

// A list or tree: its rows from the top, the chosen one highlighted, everything clipped to the frame.
void drawRows(std::ostream& o, const WidgetRecord& r, const Look& look, const std::string& edge) {
    const double x = r.frame.x, y = r.frame.y, w = r.frame.width, h = r.frame.height;
    rect(o, x, y, w, h, std::string("fill=\"") + look.field() + "\" " + edge);
    clippedToFrame(o, r);
    double top = y + 1;
    for (std::size_t i : shownRows(r)) {
        if (top >= y + h) break;
        const UiEntry& e = r.entries[i];
        if (e.separator) {
            o << "<line class=\"row-separator\" x1=\"" << num(x + 4) << "\" y1=\"" << num(top + kRowHeight / 2) << "\" x2=\""
              << num(x + w - 4) << "\" y2=\"" << num(top + kRowHeight / 2) << "\" stroke=\"" << look.boxEdge()
              << "\" stroke-width=\"0.75\"/>\n";
            top += kRowHeight;
            continue;
        }
        if (static_cast<int>(i) == r.chosen)
            rect(o, x + 1, top, w - 2, kRowHeight, std::string("class=\"selected-row\" fill=\"") + look.selected() + "\"");
        double tx = x + 4;
        if (r.kind == kQorTreeViewWidget) {
            tx += e.depth * kTreeIndent;
            if (hasChildren(r, i)) {
                // The disclosure mark: pointing down when open, right when closed.
                const double cx = tx + 3, cy = top + kRowHeight / 2;
                o << "<polygon class=\"disclosure\" points=\"";
                if (e.expanded)
                    o << num(cx - 3.5) << "," << num(cy - 2) << " " << num(cx + 3.5) << "," << num(cy - 2) << " " << num(cx)
                      << "," << num(cy + 2.5);
                else
                    o << num(cx - 2) << "," << num(cy - 3.5) << " " << num(cx - 2) << "," << num(cy + 3.5) << " "
                      << num(cx + 2.5) << "," << num(cy);
                o << "\" fill=\"" << look.text() << "\"/>\n";
            }
            tx += 10;
        }
        o << "<g class=\"row\"" << (e.enabled ? "" : " opacity=\"0.4\"") << ">\n";
        textLines(o, tx, top + (kRowHeight - 10) / 2 - 1, e.title, 10);
        o << "</g>\n";
        top += kRowHeight;
    }
    o << "</g>\n";
}

// Where a slider's thumb stands: its value's place between the minimum and the maximum along the track.
double thumbCentre(const WidgetRecord& r, double left, double right) {
    const double span = r.maximum - r.minimum;
    const double t = span > 0 ? std::clamp((r.value - r.minimum) / span, 0.0, 1.0) : 0.0;
    return left + t * (right - left);
}

// The page a web view shows: the stand-in loads no page text, so the address stands for it.
std::string webPage(const WidgetRecord& r) {
    return r.historyIndex >= 0 && r.historyIndex < static_cast<int>(r.history.size())
               ? r.history[static_cast<std::size_t>(r.historyIndex)]
               : std::string();
}

void drawWidget(std::ostream& o, Interface& ui, const WidgetRecord& r, const Look& look) {
    const double x = r.frame.x, y = r.frame.y, w = r.frame.width, h = r.frame.height;
    const bool hasPicture = anyPicture(r.images);
    const double small = r.style(kQorTextStyle) == 10 ? 9 : 10;
    const PictureWriter pictures(ui.host(), ui.host().record(r.pluginRef));
    const std::string edge = std::string("stroke=\"") + look.controlEdge() + "\" stroke-width=\"0.75\"";
    o << "<g id=\"w" << r.id << "\" opacity=\"" << (r.enabled ? "1" : "0.4") << "\">\n";
    switch (r.kind) {
        case kQorBoxWidget:
            rect(o, x, y + 5, w, h - 5, std::string("rx=\"3\" fill=\"none\" stroke=\"") + look.boxEdge() + "\" stroke-width=\"0.75\"");
            if (!r.text.empty()) {
                // The title breaks the top edge and ends at the box's sides.
                clippedToFrame(o, r, 0);
                rect(o, x + 5, y, static_cast<double>(hdi::core::characterCount(r.text)) * 5.2 + 4, 11,
                     std::string("fill=\"") + look.window() + "\"");
                textLines(o, x + 7, y - 0.5, r.text, 9);
                o << "</g>\n";
            }
            break;
        case kQorButtonWidget:
            // An image button shows its picture alone; without the image-button display it sits on a bezel.
            if (!hasPicture || r.style(kQorImageButtonDisplay) == 0)
                rect(o, x, y, w, h, std::string("rx=\"4\" fill=\"") + look.control() + "\" " + edge);
            if (hasPicture) {
                if (ui.pointerOver() == r.id) rect(o, x, y, w, h, std::string("rx=\"3\" fill=\"") + look.pointerOver() + "\"");
                pictures.centred(o, chooseImage(shownSet(ui, r), look), x, y, w, h);
            } else {
                clippedToFrame(o, r);
                textLines(o, x + w / 2, y + (h - 11) / 2, r.text, 10, "middle");
                o << "</g>\n";
            }
            break;
        case kQorLabelWidget:
            if (hasPicture) {
                pictures.centred(o, chooseImage(shownSet(ui, r), look), x, y, w, h);
            } else {
                clippedToFrame(o, r, 0);
                textLines(o, x, y + 1, r.text, small, "start", r.showsSeveralLines() ? w : 0);
                o << "</g>\n";
            }
            break;
        case kQorTextFieldWidget:
        case kQorComboBoxWidget:
            rect(o, x, y, w, h, std::string("fill=\"") + look.field() + "\" " + edge);
            clippedToFrame(o, r);
            textLines(o, x + 3, y + (h - small) / 2 - 1, r.text, small);
            o << "</g>\n";
            break;
        case kQorTextViewWidget:
            // Line after line from the top, wrapped within the margins; what the frame cannot hold is cut.
            rect(o, x, y, w, h, std::string("fill=\"") + look.field() + "\" " + edge);
            clippedToFrame(o, r);
            textLines(o, x + kViewMargin, y + 2, r.text, small, "start", std::max(1.0, w - 2 * kViewMargin));
            o << "</g>\n";
            break;
        case kQorCheckboxWidget:
        case kQorRadioButtonWidget: {
            const double cy = y + h / 2;
            const std::string mark = look.text();
            if (r.kind == kQorCheckboxWidget) {
                rect(o, x + 1, cy - 6, 12, 12, std::string("rx=\"2\" fill=\"") + look.field() + "\" " + edge);
                if (r.value == 1)
                    o << "<polyline points=\"" << num(x + 3.5) << "," << num(cy) << " " << num(x + 6) << "," << num(cy + 3)
                      << " " << num(x + 11) << "," << num(cy - 4) << "\" fill=\"none\" stroke=\"" << mark
                      << "\" stroke-width=\"1.5\"/>\n";
                else if (r.value == -1)
                    o << "<line x1=\"" << num(x + 4) << "\" y1=\"" << num(cy) << "\" x2=\"" << num(x + 10) << "\" y2=\""
                      << num(cy) << "\" stroke=\"" << mark << "\" stroke-width=\"1.5\"/>\n";
            } else {
                o << "<circle cx=\"" << num(x + 7) << "\" cy=\"" << num(cy) << "\" r=\"6\" fill=\"" << look.field() << "\" "
                  << edge << "/>\n";
                if (r.value == 1)
                    o << "<circle cx=\"" << num(x + 7) << "\" cy=\"" << num(cy) << "\" r=\"3\" fill=\"" << mark << "\"/>\n";
            }
            clippedToFrame(o, r, 0);
            textLines(o, x + 18, cy - 6.5, r.text, 10);
            o << "</g>\n";
            break;
        }
        case kQorPopupMenuWidget: {
            rect(o, x, y, w, h, std::string("rx=\"3\" fill=\"") + look.popup() + "\" " + edge);
            const std::string chosen = r.chosen >= 0 && r.chosen < static_cast<int>(r.entries.size()) ? r.entries[r.chosen].title : "";
            // The chosen entry ends clear of the arrow.
            clippedToFrame(o, r);
            openClip(o, "clip-w" + std::to_string(r.id) + "-chosen", x + 1, y + 1, w - 2 - kPopupArrow, h - 2);
            textLines(o, x + 4, y + (h - 10) / 2 - 1, chosen, 10);
            o << "</g>\n";
            textLines(o, x + w - 10, y + (h - 10) / 2 - 1, "\xE2\x96\xBE", 10);
            o << "</g>\n";
            break;
        }
        case kQorListViewWidget:
        case kQorTreeViewWidget:
            drawRows(o, r, look, edge);
            break;
        case kQorSliderWidget: {
            constexpr double kThumb = 6;
            const double cy = y + h / 2, left = x + kThumb, right = x + w - kThumb;
            const double tx = thumbCentre(r, left, right);
            rect(o, left, cy - 2, std::max(0.0, right - left), 4,
                 std::string("class=\"track\" rx=\"2\" fill=\"") + look.field() + "\" " + edge);
            o << "<circle class=\"thumb\" cx=\"" << num(tx) << "\" cy=\"" << num(cy) << "\" r=\"" << num(kThumb)
              << "\" fill=\"" << look.control() << "\" " << edge << "/>\n";
            break;
        }
        case kQorColorWellWidget:
            rect(o, x, y, w, h, "class=\"well\" fill=\"" + colour(r.color) + "\"" +
                                    (r.color.opacity < 1 ? " fill-opacity=\"" + num(std::max(0.0, r.color.opacity)) + "\"" : "") +
                                    " " + edge);
            break;
        case kQorDividerWidget: {
            // Along its longer side, through the middle of its frame.
            const bool across = w >= h;
            const double x1 = across ? x : x + w / 2, y1 = across ? y + h / 2 : y;
            o << "<line class=\"divider\" x1=\"" << num(x1) << "\" y1=\"" << num(y1) << "\" x2=\""
              << num(across ? x + w : x1) << "\" y2=\"" << num(across ? y1 : y + h) << "\" stroke=\"" << look.boxEdge()
              << "\" stroke-width=\"1\"/>\n";
            break;
        }
        case kQorWebViewWidget: {
            rect(o, x, y, w, h, std::string("fill=\"") + look.field() + "\" " + edge);
            clippedToFrame(o, r);
            textLines(o, x + 6, y + 5, webPage(r), 10);
            o << "</g>\n";
            break;
        }
        case kQorCustomWidget:
            // The plug-in draws the whole of it, edge included; the host adds nothing and cuts at the frame.
            clippedToFrame(o, r, 0);
            customOps(o, pictures, x, y, ui.render(r.id));
            o << "</g>\n";
            break;
        default:
            rect(o, x, y, w, h, std::string("fill=\"none\" ") + edge);
    }
    o << "</g>\n";
}

json describeWidget(Interface& ui, const WidgetRecord& r, const Look& look) {
    json j{{"kind", widgetKindWord(r.kind)},
           {"id", widgetId(ui, r.id)},
           {"frame", {r.frame.x, r.frame.y, r.frame.width, r.frame.height}},
           {"text", r.text},
           {"enabled", r.enabled},
           {"visible", r.visible}};
    if (!r.tooltip.empty()) j["tooltip"] = r.tooltip;
    if (r.kind == kQorCheckboxWidget || r.kind == kQorRadioButtonWidget) j["value"] = r.value;
    if (!r.images.empty()) {
        j["images"] = r.images;
        if (anyPicture(r.images)) j["picture"] = shownPicture(ui, r, look).second;
    }
    switch (r.kind) {
        case kQorPopupMenuWidget: j["chosen"] = r.chosen; break;
        case kQorListViewWidget:
        case kQorTreeViewWidget: {
            json entries = json::array();
            for (std::size_t i = 0; i < r.entries.size(); ++i) {
                const UiEntry& e = r.entries[i];
                if (r.kind == kQorListViewWidget) {
                    entries.push_back(e.title);
                    continue;
                }
                // Only a branch opens and closes.
                json entry{{"id", e.id}, {"title", e.title}, {"depth", e.depth}};
                if (hasChildren(r, i)) entry["expanded"] = e.expanded;
                entries.push_back(entry);
            }
            j["entries"] = entries;
            j["chosen"] = r.chosen;
            break;
        }
        case kQorSliderWidget:
            j["value"] = r.value;
            j["range"] = {r.minimum, r.maximum};
            break;
        case kQorColorWellWidget: j["color"] = {r.color.r, r.color.g, r.color.b, r.color.opacity}; break;
        case kQorWebViewWidget: j["url"] = webPage(r); break;
        default: break;
    }
    return j;
}

const char* drawKindName(DrawOp::Kind kind) {
    switch (kind) {
        case DrawOp::Line: return "line";
        case DrawOp::Rect: return "rect";
        case DrawOp::Ellipse: return "ellipse";
        case DrawOp::Polygon: return "polygon";
        case DrawOp::Text: return "text";
        case DrawOp::Image: return "image";
    }
    return "?";
}

// Annotation drawing calls as SVG, in view pixels.
void annotationOps(std::ostream& o, const Host& host, const std::vector<DrawOp>& ops) {
    for (const DrawOp& op : ops) {
        const QorUiColor c{op.r, op.g, op.b, op.opacity};
        const std::string paint = "stroke=\"" + colour(c) + "\" stroke-opacity=\"" + num(op.opacity) +
                                  "\" stroke-width=\"" + num(op.lineWidth) + "\"";
        const std::string fill = op.filled ? "fill=\"" + colour(c) + "\" fill-opacity=\"" + num(op.opacity) + "\"" : "fill=\"none\"";
        switch (op.kind) {
            case DrawOp::Line:
            case DrawOp::Polygon:
                o << "<" << (op.kind == DrawOp::Polygon && op.closed ? "polygon" : "polyline") << " points=\"";
                for (const auto& [px, py] : op.points) o << num(px) << "," << num(py) << " ";
                o << "\" " << paint << " " << fill << "/>\n";
                break;
            case DrawOp::Rect:
            case DrawOp::Ellipse:
                if (op.points.size() >= 2) {
                    const auto [x0, y0] = op.points[0];
                    const auto [x1, y1] = op.points[1];
                    if (op.kind == DrawOp::Rect)
                        o << "<rect x=\"" << num(std::min(x0, x1)) << "\" y=\"" << num(std::min(y0, y1)) << "\" width=\""
                          << num(std::fabs(x1 - x0)) << "\" height=\"" << num(std::fabs(y1 - y0)) << "\" " << paint << " "
                          << fill << "/>\n";
                    else
                        o << "<ellipse cx=\"" << num((x0 + x1) / 2) << "\" cy=\"" << num((y0 + y1) / 2) << "\" rx=\""
                          << num(std::fabs(x1 - x0) / 2) << "\" ry=\"" << num(std::fabs(y1 - y0) / 2) << "\" " << paint << " "
                          << fill << "/>\n";
                }
                break;
            case DrawOp::Text:
                if (!op.points.empty()) {
                    o << "<g fill=\"" << colour(c) << "\" fill-opacity=\"" << num(op.opacity) << "\""
                      << (op.fontKind == 2 ? " font-weight=\"bold\"" : "") << ">\n";
                    textLines(o, op.points[0].first, op.points[0].second, op.text, op.fontSize);
                    o << "</g>\n";
                }
                break;
            case DrawOp::Image:
                // At the opacity of the colour in force, as the host draws a picture.
                if (!op.points.empty())
                    PictureWriter(host, op.owner).at(o, op.imageId, op.points[0].first, op.points[0].second, op.opacity);
                break;
        }
    }
}

json describeDrawOp(const Host& host, const DrawOp& op) {
    json points = json::array();
    for (const auto& [x, y] : op.points) points.push_back({x, y});
    json j{{"kind", drawKindName(op.kind)}, {"points", points}, {"colour", {op.r, op.g, op.b, op.opacity}}};
    if (op.kind == DrawOp::Line || op.kind == DrawOp::Rect || op.kind == DrawOp::Ellipse || op.kind == DrawOp::Polygon)
        j["lineWidth"] = op.lineWidth;
    if (op.kind == DrawOp::Rect || op.kind == DrawOp::Ellipse || op.kind == DrawOp::Polygon) j["filled"] = op.filled;
    if (op.kind == DrawOp::Text) {
        j["text"] = op.text;
        j["font"] = {op.fontKind, op.fontSize};
    }
    if (op.kind == DrawOp::Image) {
        j["image"] = op.imageId;
        const std::optional<Picture> p = host.picture(op.owner, op.imageId);
        j["file"] = p ? p->fileName : std::string();
    }
    return j;
}

// The host's own cursors, drawn around the pointer at (0, 0) in view pixels: black with a white edge.
void builtInCursor(std::ostream& o, int kind) {
    const char* paint = "fill=\"#000\" stroke=\"#fff\" stroke-width=\"1\" stroke-linejoin=\"round\"";
    switch (kind) {
        case 20:  // crosshair
            o << "<path d=\"M-8 0 H8 M0 -8 V8\" stroke=\"#fff\" stroke-width=\"3\"/><path d=\"M-8 0 H8 M0 -8 V8\" "
                 "stroke=\"#000\" stroke-width=\"1\"/>\n";
            break;
        case 420:  // two-way arrows: upper left to lower right, lower left to upper right, vertical, horizontal
        case 440:
        case 450:
        case 430: {
            const int angle = kind == 420 ? 45 : kind == 440 ? -45 : kind == 450 ? 90 : 0;
            o << "<path transform=\"rotate(" << angle << ")\" d=\"M-9 0 L-5 -4 V-1.5 H5 V-4 L9 0 L5 4 V1.5 H-5 V4 Z\" "
              << paint << "/>\n";
            break;
        }
        case 210:  // hands: a round palm, open with fingers
        case 220:
            o << "<path d=\"M-5 -1 V-6 A1.2 1.2 0 0 1 -2.6 -6 V-3 V-8 A1.2 1.2 0 0 1 -0.2 -8 V-3 V-7 A1.2 1.2 0 0 1 2.2 -7 "
                 "V-3 V-5 A1.2 1.2 0 0 1 4.6 -5 V2 A5 5 0 0 1 -0.4 7 A5 5 0 0 1 -5 2 Z\" "
              << paint << (kind == 210 ? " transform=\"scale(1 0.8)\"" : "") << "/>\n";
            break;
        case 190:  // eyedroppers
        case 200:
            o << "<path d=\"M0 0 L2 -5 L8 -11 L11 -8 L5 -2 Z\" " << (kind == 200 ? paint : "fill=\"#fff\" stroke=\"#000\" stroke-width=\"1\"")
              << "/>\n";
            break;
        default: {  // the arrows: black, hollow (140), hollow with a second one for copying (150)
            const bool hollow = kind == 140 || kind == 150;
            o << "<path d=\"M0 0 V14 L3.5 10.5 L6 16 L8 15 L5.5 9.5 H10 Z\" "
              << (hollow ? "fill=\"#fff\" stroke=\"#000\" stroke-width=\"1\"" : paint) << "/>\n";
            if (kind == 150) o << "<path d=\"M9 2 V10 L11 8 L12.5 11 L13.5 10.5 L12 7.5 H14.5 Z\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"0.75\"/>\n";
        }
    }
}

// The cursor at the pointer: the plug-in's picture (placed by its hot spot) or the host's own kind.
json drawCursor(std::ostream& o, Host& host, Document& doc, const Look& look) {
    const Host::Cursor& c = host.cursor();
    const hdi::core::Point at = doc.view().artboardToView(host.pointer());
    if (c.kind == 0 && c.images[0] == 0) return nullptr;
    json j{{"at", {at.x, at.y}}};
    o << "<g id=\"cursor\">\n";
    if (c.kind != 0) {
        o << "<g transform=\"translate(" << num(at.x) << "," << num(at.y) << ")\">\n";
        builtInCursor(o, c.kind);
        o << "</g>\n";
        j["kind"] = c.kind;
    } else {
        const int id = chooseImage({c.images[0], c.images[1], c.images[2]}, look);
        j["images"] = c.images;
        j["hotSpot"] = {c.hotX, c.hotY};
        j["file"] = PictureWriter(host, c.owner).at(o, id, at.x - c.hotX, at.y - c.hotY);
    }
    o << "</g>\n";
    return j;
}

// The document's exported SVG placed in the view: its artboard where the view shows it, at the view's zoom.
std::string placedDocument(const Document& doc) {
    std::string art = writeSvg(doc);
    if (art.rfind("<?xml", 0) == 0) art.erase(0, art.find("?>") + 2);
    const hdi::core::ArtboardRect ab = doc.artboard().normalized();
    const hdi::core::Point a = doc.view().artboardToView({ab.left, ab.top});
    const hdi::core::Point b = doc.view().artboardToView({ab.right, ab.bottom});
    const std::size_t at = art.find("<svg");
    const std::size_t width = art.find(" width=\"", at), height = art.find(" height=\"", at);
    const std::size_t widthEnd = art.find('"', width + 8), heightEnd = art.find('"', height + 9);
    if (at == std::string::npos || width == std::string::npos || height == std::string::npos) return {};
    // Height first, so the width's place stays where it was found.
    art.replace(height, heightEnd + 1 - height, " height=\"" + num(b.y - a.y) + "\"");
    art.replace(width, widthEnd + 1 - width,
                " width=\"" + num(b.x - a.x) + "\" x=\"" + num(a.x) + "\" y=\"" + num(a.y) + "\"");
    return art;
}

void writeOutputs(RunContext& ctx, const json& step, const std::string& svg, const json& facts) {
    const std::filesystem::path path = ctx.output(step);
    {
        std::ofstream f(path);
        if (!f) throw StepError("cannot write " + path.string());
        f << svg;
    }
    ctx.out() << "wrote " << path.string() << "\n";
    if (step.contains("json")) {
        const std::filesystem::path jpath = ctx.output(step, "json");
        std::ofstream f(jpath);
        if (!f) throw StepError("cannot write " + jpath.string());
        f << facts.dump(1) << "\n";
        ctx.out() << "wrote " << jpath.string() << "\n";
    }
    if (step.contains("png")) {
        const std::filesystem::path png = ctx.output(step, "png");
        if (!findRsvgConvert()) {
            ctx.warn("rsvg-convert is not installed: " + png.filename().string() + " not rendered");
            return;
        }
        renderPng(path, png);
        ctx.out() << "wrote " << png.string() << "\n";
    }
}

void canvasSnapshot(RunContext& ctx, const json& step, const Look& look) {
    Document& doc = ctx.document();
    Host& host = ctx.session().host();
    const hdi::core::Rect view = doc.view().visibleRect();
    const std::vector<DrawOp> ops = ctx.session().drawAnnotations();
    std::ostringstream svg;
    svg << svgStart(view.width(), view.height(), look,
                    num(view.left) + " " + num(view.top) + " " + num(view.width()) + " " + num(view.height()))
        << "<rect id=\"canvas\" x=\"" << num(view.left) << "\" y=\"" << num(view.top) << "\" width=\""
        << num(view.width()) << "\" height=\"" << num(view.height()) << "\" fill=\"#e8e8e8\"/>\n"
        << placedDocument(doc) << "<g id=\"annotations\">\n";
    annotationOps(svg, host, ops);
    svg << "</g>\n";
    const json cursor = drawCursor(svg, host, doc, look);
    svg << "</svg>\n";
    json calls = json::array();
    for (const DrawOp& op : ops) calls.push_back(describeDrawOp(host, op));
    writeOutputs(ctx, step, svg.str(),
                 json{{"window", "canvas"}, {"size", {view.width(), view.height()}}, {"annotations", calls}, {"cursor", cursor}});
}

// The toolbox: groups one under the other, each set a column; a tool is a 32 by 32 button with its icon and
// its title beside it; the current tool's button is marked.
void toolboxSnapshot(RunContext& ctx, const json& step, const Look& look) {
    Host& host = ctx.session().host();
    const Toolbox& box = host.toolbox();
    constexpr double kColumn = 190, kRow = 36, kButton = 32, kMargin = 10, kCaption = 18;
    std::ostringstream body;
    json groups = json::array();
    double y = kMargin, width = 2 * kMargin + kColumn;
    for (std::size_t g = 0; g < box.groupCount(); ++g) {
        const auto sets = box.groupLayout(g);
        json groupFacts = json::array();
        textLines(body, kMargin, y, "Group " + std::to_string(g + 1), 10);
        y += kCaption;
        std::size_t tallest = 0;
        for (std::size_t s = 0; s < sets.size(); ++s) {
            json setFacts = json::array();
            const double x = kMargin + static_cast<double>(s) * kColumn;
            for (std::size_t i = 0; i < sets[s].size(); ++i) {
                const ToolRecord* t = box.findByNumber(sets[s][i]);
                if (!t) continue;
                // The head of a set stands in the toolbox; the others follow it in its flyout.
                const double ty = y + static_cast<double>(i) * kRow + (i > 0 ? 8 : 0);
                if (i == 1)
                    body << "<path d=\"M" << num(x) << " " << num(ty - 4) << " h" << num(kColumn - 12) << "\" stroke=\""
                         << look.boxEdge() << "\" stroke-width=\"0.75\" stroke-dasharray=\"2,2\"/>\n";
                const bool current = box.current() == t->handle;
                rect(body, x, ty, kButton, kButton,
                     std::string("rx=\"4\" fill=\"") + (current ? look.selected() : look.control()) + "\" stroke=\"" +
                         look.controlEdge() + "\" stroke-width=\"0.75\"");
                const auto icons = t->icons();
                const int id = chooseImage({icons.begin(), icons.end()}, look);
                const std::string file = PictureWriter(host, t->owner).centred(body, id, x, ty, kButton, kButton);
                textLines(body, x + kButton + 6, ty + kButton / 2 - 6.5, t->title, 10);
                setFacts.push_back(json{{"number", t->number}, {"title", t->title}, {"internalName", t->internalName},
                                        {"icons", {t->lightIcon, t->darkIcon}}, {"picture", file}, {"current", current}});
            }
            tallest = std::max(tallest, sets[s].size());
            width = std::max(width, x + kColumn + kMargin);
            groupFacts.push_back(setFacts);
        }
        y += static_cast<double>(tallest) * kRow + (tallest > 1 ? 8 : 0) + kMargin;
        groups.push_back(groupFacts);
    }
    const double height = y + kMargin;
    std::ostringstream svg;
    svg << svgStart(width, height, look, "0 0 " + num(width) + " " + num(height))
        << "<rect id=\"window\" x=\"0\" y=\"0\" width=\"" << num(width) << "\" height=\"" << num(height) << "\" fill=\""
        << look.window() << "\" stroke=\"" << look.frame() << "\" stroke-width=\"0.5\"/>\n"
        << "<g fill=\"" << look.text() << "\">\n" << body.str() << "</g>\n</svg>\n";
    writeOutputs(ctx, step, svg.str(), json{{"window", "toolbox"}, {"size", {width, height}}, {"groups", groups}});
}

// The height of a panel's tab above its content.
constexpr double kPanelTab = 26;

// The interface drawn for the look: custom widgets ask the host for the display's scale and theme.
class InterfaceLook {
public:
    InterfaceLook(Interface& ui, const Look& look) : ui_(ui), dark_(ui.darkInterface), scale_(ui.displayScale) {
        ui.darkInterface = look.dark;
        ui.displayScale = look.scale;
    }
    ~InterfaceLook() {
        ui_.darkInterface = dark_;
        ui_.displayScale = scale_;
    }
    InterfaceLook(const InterfaceLook&) = delete;
    InterfaceLook& operator=(const InterfaceLook&) = delete;

private:
    Interface& ui_;
    bool dark_;
    double scale_;
};

void snapshotStep(RunContext& ctx, const json& step) {
    const Look look = lookOf(step);
    const std::string title = textField(step, "window");
    if (title == "canvas") return canvasSnapshot(ctx, step, look);
    if (title == "toolbox") return toolboxSnapshot(ctx, step, look);
    Interface& ui = ctx.session().ui();
    const QorHandle window = windowNamed(ui, title);
    const WidgetRecord* win = ui.widget(window);
    if (!win) throw StepError("the window is gone");
    const InterfaceLook shown(ui, look);
    const double width = win->frame.width, height = win->frame.height;
    // A panel stands under its tab, with its icon and title, above the content's own coordinates.
    const bool panel = win->kind == kQorPanelWindow;
    const double tab = panel ? kPanelTab : 0;
    std::ostringstream svg;
    svg << svgStart(width, height + tab, look, "0 " + num(-tab) + " " + num(width) + " " + num(height + tab))
        << "<rect id=\"window\" x=\"0\" y=\"0\" width=\"" << num(width) << "\" height=\"" << num(height) << "\" fill=\""
        << look.window() << "\" stroke=\"" << look.frame() << "\" stroke-width=\"0.5\"/>\n"
        << "<g fill=\"" << look.text() << "\">\n";
    json facts{{"window", win->text}, {"size", {width, height}}, {"visible", win->visible}};
    if (panel) {
        rect(svg, 0, -tab, width, tab, std::string("id=\"tab\" fill=\"") + look.tab() + "\" stroke=\"" + look.frame() +
                                           "\" stroke-width=\"0.5\"");
        std::string icon;
        if (anyPicture(win->images))
            icon = PictureWriter(ui.host(), ui.host().record(win->pluginRef))
                       .centred(svg, chooseImage(win->images, look), 2, -tab, tab, tab);
        openClip(svg, "clip-tab", 0, -tab, width, tab);
        textLines(svg, tab + 4, -tab + (tab - 10) / 2 - 1, win->text, 10);
        svg << "</g>\n";
        facts["icon"] = icon;
    }
    json widgets = json::array();
    const std::vector<QorHandle> children = win->children;
    for (QorHandle child : children) {
        const WidgetRecord* r = ui.widget(child);
        if (!r) continue;
        widgets.push_back(describeWidget(ui, *r, look));
        if (r->visible) drawWidget(svg, ui, *r, look);
    }
    svg << "</g>\n</svg>\n";
    facts["widgets"] = widgets;
    writeOutputs(ctx, step, svg.str(), facts);
}

}  // namespace

void registerSnapshotSteps(StepTable& table) { table.add("snapshot", {"window", "file", "png", "json", "theme", "scale"}, snapshotStep); }

}  // namespace qorhost::app
