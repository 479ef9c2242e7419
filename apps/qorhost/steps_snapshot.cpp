// The snapshot step: a picture of a panel, a dialog or the control bar as the host holds it, so that a
// person can check a layout by eye. Each widget is drawn at its frame with its text, value, checked and
// enabled state (disabled ones faded, hidden ones left out); pictures are boxes labelled with their ids;
// custom widgets are drawn by the plug-in. Beside the SVG (and the PNG when rsvg-convert is there) the
// step can write the same facts as JSON, which end-to-end runs compare.
//
// {"step": "snapshot", "window": "Quorvane Projection", "file": "projection.svg", "png": "projection.png",
//  "json": "projection.json"}
//
// With "window": "canvas" the picture is the current document's view: its art as exported, at the view's
// zoom, and over it what the annotators draw now (hints, previews, markers, zones; pictures as labelled
// boxes). The JSON then lists the drawing calls.

#include "apps/qorhost/run_context.h"
#include "apps/qorhost/step_table.h"
#include "apps/qorhost/widget_action.h"
#include "platform/host/io/document_files.h"
#include "platform/host/io/svg_writer.h"
#include "platform/host/ui/interface.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace qorhost::app {
namespace {

using json = nlohmann::json;

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string num(double v) {
    std::ostringstream s;
    s << std::round(v * 100) / 100;
    return s.str();
}

const char* kindName(int kind) {
    switch (kind) {
        case kQorButtonWidget: return "button";
        case kQorLabelWidget: return "label";
        case kQorTextFieldWidget: return "field";
        case kQorTextViewWidget: return "text view";
        case kQorCheckboxWidget: return "checkbox";
        case kQorRadioButtonWidget: return "radio";
        case kQorPopupMenuWidget: return "popup";
        case kQorComboBoxWidget: return "combo box";
        case kQorBoxWidget: return "box";
        case kQorSliderWidget: return "slider";
        case kQorColorWellWidget: return "colour well";
        case kQorListViewWidget: return "list";
        case kQorTreeViewWidget: return "tree";
        case kQorCustomWidget: return "custom";
        case kQorDividerWidget: return "divider";
        case kQorWebViewWidget: return "web view";
        default: return "widget";
    }
}

// The byte offset of character (code point) `n` of a UTF-8 text; the text's size when it has no more.
std::size_t characterOffset(const std::string& s, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < s.size(); ++at) {
        if ((static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) continue;
        if (seen++ == n) return at;
    }
    return s.size();
}

// Text lines from the top-left corner; with a width, long lines wrap at blanks as the host's labels do
// (an average character is taken as 0.55 of the font size; characters, not bytes, count).
void textLines(std::ostream& o, double x, double y, const std::string& text, double size, const char* anchor = "start",
               double width = 0) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        const std::size_t fits = width > 0 ? static_cast<std::size_t>(std::max(1.0, width / (0.55 * size))) : 0;
        while (fits && characterOffset(paragraph, fits) < paragraph.size()) {
            const std::size_t limit = characterOffset(paragraph, fits);
            std::size_t cut = paragraph.rfind(' ', limit);
            if (cut == std::string::npos || cut == 0) cut = limit;
            lines.push_back(paragraph.substr(0, cut));
            paragraph.erase(0, paragraph[cut] == ' ' ? cut + 1 : cut);
        }
        lines.push_back(paragraph);
    }
    o << "<text font-size=\"" << num(size) << "\" font-family=\"sans-serif\" text-anchor=\"" << anchor
      << "\" xml:space=\"preserve\">";
    for (std::size_t i = 0; i < lines.size(); ++i)
        o << "<tspan x=\"" << num(x) << "\" y=\"" << num(y + size + static_cast<double>(i) * (size + 2)) << "\">"
          << escaped(lines[i]) << "</tspan>";
    o << "</text>\n";
}

std::string colour(const QorUiColor& c) {
    auto ch = [](double v) { return std::to_string(static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255))); };
    return "rgb(" + ch(c.r) + "," + ch(c.g) + "," + ch(c.b) + ")";
}

void pictureBox(std::ostream& o, double x, double y, double w, double h, const std::vector<int>& ids) {
    o << "<rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w) << "\" height=\"" << num(h)
      << "\" fill=\"#dfe6f2\" stroke=\"#5a6f99\" stroke-dasharray=\"2,1\" stroke-width=\"0.5\"/>\n";
    const int id = ids.empty() ? 0 : ids.front();
    const double size = std::clamp(std::min(h * 0.6, w / 4.2), 3.0, 8.0);
    textLines(o, x + w / 2, y + (h - size) / 2 - 1, std::to_string(id), size, "middle");
}

// Pictures drawn by the plug-in fill the rest of the widget: the host knows their ids, not their sizes.
void customOps(std::ostream& o, double x, double y, double w, double h, const std::vector<WidgetDrawOp>& ops) {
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
                    pictureBox(o, op.points[0].first, op.points[0].second, w - op.points[0].first, h - op.points[0].second,
                               {op.imageId});
                break;
        }
    }
    o << "</g>\n";
}

void drawWidget(std::ostream& o, Interface& ui, const WidgetRecord& r) {
    const double x = r.frame.x, y = r.frame.y, w = r.frame.width, h = r.frame.height;
    const bool hasPicture = !r.images.empty() && std::any_of(r.images.begin(), r.images.end(), [](int id) { return id != 0; });
    const double small = r.style(kQorTextStyle) == 10 ? 9 : 10;
    o << "<g id=\"w" << r.id << "\" opacity=\"" << (r.enabled ? "1" : "0.4") << "\">\n";
    switch (r.kind) {
        case kQorBoxWidget:
            o << "<rect x=\"" << num(x) << "\" y=\"" << num(y + 5) << "\" width=\"" << num(w) << "\" height=\""
              << num(h - 5) << "\" rx=\"3\" fill=\"none\" stroke=\"#999\" stroke-width=\"0.75\"/>\n";
            if (!r.text.empty()) {
                o << "<rect x=\"" << num(x + 5) << "\" y=\"" << num(y) << "\" width=\"" << num(r.text.size() * 5.2 + 4)
                  << "\" height=\"11\" fill=\"#f0f0f0\"/>\n";
                textLines(o, x + 7, y - 0.5, r.text, 9);
            }
            break;
        case kQorButtonWidget:
            if (hasPicture) {
                pictureBox(o, x, y, w, h, r.images);
            } else {
                o << "<rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w) << "\" height=\"" << num(h)
                  << "\" rx=\"4\" fill=\"#e4e4e4\" stroke=\"#888\" stroke-width=\"0.75\"/>\n";
                textLines(o, x + w / 2, y + (h - 11) / 2, r.text, 10, "middle");
            }
            break;
        case kQorLabelWidget:
            if (hasPicture)
                pictureBox(o, x, y, w, h, r.images);
            else
                textLines(o, x, y + 1, r.text, small, "start", w);
            break;
        case kQorTextFieldWidget:
        case kQorTextViewWidget:
        case kQorComboBoxWidget:
            o << "<rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w) << "\" height=\"" << num(h)
              << "\" fill=\"white\" stroke=\"#888\" stroke-width=\"0.75\"/>\n";
            textLines(o, x + 3, y + (h - small) / 2 - 1, r.text, small);
            break;
        case kQorCheckboxWidget:
        case kQorRadioButtonWidget: {
            const double cy = y + h / 2;
            if (r.kind == kQorCheckboxWidget) {
                o << "<rect x=\"" << num(x + 1) << "\" y=\"" << num(cy - 6) << "\" width=\"12\" height=\"12\" rx=\"2\" "
                  << "fill=\"white\" stroke=\"#666\" stroke-width=\"0.75\"/>\n";
                if (r.value == 1)
                    o << "<polyline points=\"" << num(x + 3.5) << "," << num(cy) << " " << num(x + 6) << "," << num(cy + 3)
                      << " " << num(x + 11) << "," << num(cy - 4) << "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
                else if (r.value == -1)
                    o << "<line x1=\"" << num(x + 4) << "\" y1=\"" << num(cy) << "\" x2=\"" << num(x + 10) << "\" y2=\""
                      << num(cy) << "\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
            } else {
                o << "<circle cx=\"" << num(x + 7) << "\" cy=\"" << num(cy) << "\" r=\"6\" fill=\"white\" stroke=\"#666\" "
                  << "stroke-width=\"0.75\"/>\n";
                if (r.value == 1) o << "<circle cx=\"" << num(x + 7) << "\" cy=\"" << num(cy) << "\" r=\"3\"/>\n";
            }
            textLines(o, x + 18, cy - 6.5, r.text, 10);
            break;
        }
        case kQorPopupMenuWidget: {
            o << "<rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w) << "\" height=\"" << num(h)
              << "\" rx=\"3\" fill=\"#f7f7f7\" stroke=\"#888\" stroke-width=\"0.75\"/>\n";
            const std::string chosen = r.chosen >= 0 && r.chosen < static_cast<int>(r.entries.size()) ? r.entries[r.chosen].title : "";
            textLines(o, x + 4, y + (h - 10) / 2 - 1, chosen, 10);
            textLines(o, x + w - 10, y + (h - 10) / 2 - 1, "\xE2\x96\xBE", 10);
            break;
        }
        case kQorCustomWidget:
            o << "<rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w) << "\" height=\"" << num(h)
              << "\" fill=\"none\" stroke=\"#ccc\" stroke-dasharray=\"1,1\" stroke-width=\"0.5\"/>\n";
            customOps(o, x, y, w, h, ui.render(r.id));
            break;
        default:
            o << "<rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w) << "\" height=\"" << num(h)
              << "\" fill=\"none\" stroke=\"#888\"/>\n";
            textLines(o, x + 2, y + 1, std::string(kindName(r.kind)) + " " + r.text, 9);
    }
    o << "</g>\n";
}

json describeWidget(const WidgetRecord& r) {
    json j{{"kind", kindName(r.kind)},
           {"frame", {r.frame.x, r.frame.y, r.frame.width, r.frame.height}},
           {"text", r.text},
           {"enabled", r.enabled},
           {"visible", r.visible}};
    if (!r.tooltip.empty()) j["tooltip"] = r.tooltip;
    if (r.kind == kQorCheckboxWidget || r.kind == kQorRadioButtonWidget) j["value"] = r.value;
    if (!r.images.empty()) j["images"] = r.images;
    if (r.kind == kQorPopupMenuWidget) j["chosen"] = r.chosen;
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
void annotationOps(std::ostream& o, const std::vector<DrawOp>& ops) {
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
                if (!op.points.empty()) {
                    o << "<g opacity=\"" << num(op.opacity) << "\">\n";
                    pictureBox(o, op.points[0].first, op.points[0].second, 24, 24, {op.imageId});
                    o << "</g>\n";
                }
                break;
        }
    }
}

json describeDrawOp(const DrawOp& op) {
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
    if (op.kind == DrawOp::Image) j["image"] = op.imageId;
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

void canvasSnapshot(RunContext& ctx, const json& step) {
    Document& doc = ctx.document();
    const hdi::core::Rect view = doc.view().visibleRect();
    const std::vector<DrawOp> ops = ctx.session().drawAnnotations();
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
        << "width=\"" << num(view.width()) << "\" height=\"" << num(view.height()) << "\" viewBox=\"" << num(view.left)
        << " " << num(view.top) << " " << num(view.width()) << " " << num(view.height()) << "\">\n"
        << "<rect id=\"canvas\" x=\"" << num(view.left) << "\" y=\"" << num(view.top) << "\" width=\""
        << num(view.width()) << "\" height=\"" << num(view.height()) << "\" fill=\"#e8e8e8\"/>\n"
        << placedDocument(doc) << "<g id=\"annotations\">\n";
    annotationOps(svg, ops);
    svg << "</g>\n</svg>\n";
    json calls = json::array();
    for (const DrawOp& op : ops) calls.push_back(describeDrawOp(op));
    writeOutputs(ctx, step, svg.str(), json{{"window", "canvas"}, {"size", {view.width(), view.height()}}, {"annotations", calls}});
}

void snapshotStep(RunContext& ctx, const json& step) {
    if (textField(step, "window") == "canvas") return canvasSnapshot(ctx, step);
    Interface& ui = ctx.session().ui();
    const QorHandle window = windowNamed(ui, textField(step, "window"));
    const WidgetRecord* win = ui.widget(window);
    if (!win) throw StepError("the window is gone");
    const double width = win->frame.width, height = win->frame.height;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(width * 2) << "\" height=\"" << num(height * 2)
        << "\" viewBox=\"0 0 " << num(width) << " " << num(height) << "\">\n"
        << "<rect id=\"window\" x=\"0\" y=\"0\" width=\"" << num(width) << "\" height=\"" << num(height)
        << "\" fill=\"#f0f0f0\" stroke=\"#666\" stroke-width=\"0.5\"/>\n";
    json widgets = json::array();
    for (QorHandle child : win->children) {
        const WidgetRecord* r = ui.widget(child);
        if (!r) continue;
        widgets.push_back(describeWidget(*r));
        if (r->visible) drawWidget(svg, ui, *r);
    }
    svg << "</svg>\n";
    const std::filesystem::path path = ctx.output(step);
    {
        std::ofstream f(path);
        if (!f) throw StepError("cannot write " + path.string());
        f << svg.str();
    }
    ctx.out() << "wrote " << path.string() << "\n";
    if (step.contains("json")) {
        const std::filesystem::path jpath = ctx.output(step, "json");
        std::ofstream f(jpath);
        if (!f) throw StepError("cannot write " + jpath.string());
        f << json{{"window", win->text}, {"size", {width, height}}, {"visible", win->visible}, {"widgets", widgets}}.dump(1)
          << "\n";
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

}  // namespace

void registerSnapshotSteps(StepTable& table) { table.add("snapshot", snapshotStep); }

}  // namespace qorhost::app
