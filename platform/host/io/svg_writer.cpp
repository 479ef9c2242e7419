#include "platform/host/io/svg_writer.h"

#include "platform/host/io/file_text.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/svg_text.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

namespace qorhost {
namespace {

using namespace hdi::core;

std::string num(double v) { return svg::formatNumber(v); }

std::string hex(const ArtColor& c) {
    RGBComponents rgb = c.toRGB();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    for (double v : {rgb.r, rgb.g, rgb.b}) {
        const long byte = std::lround(std::clamp(v, 0.0, 1.0) * 255.0);
        out += kDigits[byte / 16];
        out += kDigits[byte % 16];
    }
    return out;
}

std::string matrixText(const TransformMatrix& m) {
    return "matrix(" + num(m.a) + " " + num(m.b) + " " + num(m.c) + " " + num(m.d) + " " + num(m.tx) + " " + num(m.ty) + ")";
}

bool isNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool isNameChar(unsigned char c) { return isNameStart(c) || std::isdigit(c) || c == '-' || c == '.'; }

// Path data of segment points, appended to `d`: straight where both handles are retracted, else a cubic.
// Each piece is written whole into a buffer and appended at once.
void appendPathData(std::string& d, const std::vector<ArtboardSegPoint>& segs, bool closed) {
    if (segs.empty()) return;
    char buf[8 * svg::kNumberTextSize];
    auto point = [](char* at, ArtboardPoint p) {
        at = svg::writeNumber(at, p.x);
        *at++ = ' ';
        return svg::writeNumber(at, p.y);
    };
    char* end = buf;
    *end++ = 'M';
    end = point(end, segs[0].p);
    d.append(buf, end);
    auto piece = [&](const ArtboardSegPoint& a, const ArtboardSegPoint& b) {
        char* at = buf;
        if (a.out == a.p && b.in == b.p) {
            *at++ = 'L';
        } else {
            *at++ = 'C';
            at = point(at, a.out);
            *at++ = ' ';
            at = point(at, b.in);
            *at++ = ' ';
        }
        at = point(at, b.p);
        d.append(buf, at);
    };
    for (std::size_t i = 0; i + 1 < segs.size(); ++i) piece(segs[i], segs[i + 1]);
    if (closed) {
        const ArtboardSegPoint& last = segs.back();
        if (!(last.out == last.p && segs[0].in == segs[0].p)) piece(last, segs[0]);
        d += 'Z';
    }
}

// pugixml's output gathered in one string.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// A text of the document as a warning quotes it: cut after its first characters.
std::string shortQuote(const std::string& s) {
    constexpr std::size_t kMax = 80;
    if (s.size() <= kMax) return "\"" + s + "\"";
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + s.substr(0, cut) + "...\"";
}

class Writer {
public:
    Writer(const Document& d, std::vector<std::string>* warnings) : d_(d), warnings_(warnings) {}

    std::string write() {
        // Every instance is written out with its symbol's art: what that comes to is bounded before a byte is.
        const DrawnSize drawn = d_.drawnSize(d_.layers());
        if (!isWithinDrawnBounds(drawn)) throw IoError("", "cannot export: the drawing " + drawnBoundsText(drawn));
        pugi::xml_document xml;
        auto decl = xml.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "UTF-8";
        pugi::xml_node svg = xml.append_child("svg");
        svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
        svg.append_attribute("xmlns:inkscape") = "http://www.inkscape.org/namespaces/inkscape";
        svg.append_attribute("version") = "1.1";
        ArtboardRect ab = d_.artboard().normalized();
        svg.append_attribute("width") = num(ab.width()).c_str();
        svg.append_attribute("height") = num(ab.height()).c_str();
        svg.append_attribute("viewBox") = (num(ab.left) + " " + num(ab.top) + " " + num(ab.width()) + " " + num(ab.height())).c_str();
        defs_ = svg.append_child("defs");
        // SVG paints in document order, so the bottom-most layer comes first.
        for (auto it = d_.layers().rbegin(); it != d_.layers().rend(); ++it) {
            if (d_.isHidden(*it)) continue;
            pugi::xml_node g = svg.append_child("g");
            setId(g, d_.name(*it));
            g.append_attribute("inkscape:groupmode") = "layer";
            g.append_attribute("inkscape:label") = d_.name(*it).c_str();
            members(g, *it);
        }
        if (!defs_.first_child()) svg.remove_child(defs_);
        StringWriter out;
        xml.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
        return std::move(out.text);
    }

private:
    const Document& d_;
    std::vector<std::string>* warnings_;
    pugi::xml_node defs_;
    std::set<std::string> ids_;
    int clipCount_ = 0;
    std::string pathText_;  // the path data of one path at a time, its buffer kept from path to path

    std::string uniqueId(const std::string& base) {
        std::string id = base;
        for (int k = 2; !ids_.insert(id).second; ++k) id = base + "_" + std::to_string(k);
        return id;
    }

    void setId(pugi::xml_node n, const std::string& name) {
        if (name.empty()) return;
        std::string id = uniqueId(svgIdFromName(name));
        n.append_attribute("id") = id.c_str();
        if (id != name) n.append_attribute("data-name") = name.c_str();
    }

    // Members bottom-most first; an isolation container is drawn as what it holds.
    void members(pugi::xml_node parent, ArtId id) {
        std::vector<ArtId> kids = d_.children(id);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const ArtNode* n = d_.node(*it);
            if (n && n->isolationContainer) members(parent, *it);
            else art(parent, *it);
        }
    }

    void art(pugi::xml_node parent, ArtId id) {
        const ArtNode* n = d_.node(id);
        if (!n || n->has(attr::Hidden)) return;
        switch (n->kind) {
            case ArtKind::Group: group(parent, *n); break;
            case ArtKind::Path:
                if (n->has(attr::ClipMask)) break;
                pathText_.clear();
                appendPathData(pathText_, n->path.segments, n->path.closed);
                shape(parent, *n, pathText_, n->path.style);
                break;
            case ArtKind::CompoundPath: {
                if (n->has(attr::ClipMask)) break;
                std::string d;
                std::optional<PathStyle> style;
                for (ArtId c : n->children) {
                    const ArtNode* m = d_.node(c);
                    if (!m || m->kind != ArtKind::Path || m->has(attr::Hidden)) continue;
                    appendPathData(d, m->path.segments, m->path.closed);
                    if (!style) style = m->path.style;
                }
                if (style) shape(parent, *n, d, *style);
                break;
            }
            case ArtKind::PluginArt: {
                // Only the result is seen.
                pugi::xml_node g = parent.append_child("g");
                setId(g, n->name);
                members(g, n->plugin.resultGroup);
                break;
            }
            case ArtKind::SymbolInstance: {
                const Symbol* s = d_.symbol(n->instance.symbol);
                if (!s) break;
                pugi::xml_node g = parent.append_child("g");
                setId(g, n->name);
                g.append_attribute("transform") = matrixText(n->instance.matrix).c_str();
                art(g, s->art);
                break;
            }
            case ArtKind::Text: {
                pugi::xml_node t = parent.append_child("text");
                setId(t, n->name);
                t.append_attribute("x") = num(n->text.position.x).c_str();
                t.append_attribute("y") = num(n->text.position.y).c_str();
                t.append_attribute("font-size") = num(n->text.fontSize).c_str();
                t.append_attribute("fill") = paint(n->text.fill).c_str();
                // Blanks as the text holds them, never run together.
                if (n->text.text.find("  ") != std::string::npos || n->text.text.starts_with(' ') || n->text.text.ends_with(' '))
                    t.append_attribute("xml:space") = "preserve";
                t.append_child(pugi::node_pcdata).set_value(n->text.text.c_str());
                break;
            }
            case ArtKind::Raster:
            case ArtKind::Placed: {
                pugi::xml_node img = parent.append_child("image");
                setId(img, n->name);
                const ArtboardRect& b = n->placed.bounds;
                img.append_attribute("x") = num(b.left).c_str();
                img.append_attribute("y") = num(b.top).c_str();
                img.append_attribute("width") = num(b.width()).c_str();
                img.append_attribute("height") = num(b.height()).c_str();
                if (!n->placed.matrix.isIdentity()) img.append_attribute("transform") = matrixText(n->placed.matrix).c_str();
                std::string why;
                if (const auto href = imageLink(n->placed.file, &why)) {
                    img.append_attribute("href") = href->c_str();
                } else if (!why.empty() && warnings_) {
                    warnings_->push_back("the image " + (n->name.empty() ? std::string() : shortQuote(n->name) + " ") +
                                         "links to " + shortQuote(n->placed.file) + ", which " + why +
                                         ": the link was left out");
                }
                break;
            }
            default: break;
        }
    }

    // A clipping path of a clipped group: its outline and its own paint.
    struct ClipShape {
        const ArtNode* node;
        std::string d;
        PathStyle style;
    };

    void group(pugi::xml_node parent, const ArtNode& n) {
        pugi::xml_node g = parent.append_child("g");
        setId(g, n.name);
        std::vector<ClipShape> clips;
        if (n.groupClipped) {
            std::string d;
            bool evenOdd = false;
            for (ArtId c : n.children) {
                const ArtNode* m = d_.node(c);
                if (!m || !m->has(attr::ClipMask)) continue;
                ClipShape shape{m, {}, {}};
                if (m->kind == ArtKind::Path) {
                    appendPathData(shape.d, m->path.segments, m->path.closed);
                    shape.style = m->path.style;
                    evenOdd = m->path.style.fill.evenOdd;
                } else if (m->kind == ArtKind::CompoundPath) {
                    bool styled = false;
                    for (ArtId cc : m->children)
                        if (const ArtNode* p = d_.node(cc); p && p->kind == ArtKind::Path) {
                            appendPathData(shape.d, p->path.segments, p->path.closed);
                            evenOdd = p->path.style.fill.evenOdd;
                            if (!styled) shape.style = p->path.style;
                            styled = true;
                        }
                }
                d += shape.d;
                if (!m->has(attr::Hidden) && !shape.d.empty()) clips.push_back(std::move(shape));
            }
            if (!d.empty()) {
                std::string id = uniqueId("clip" + std::to_string(++clipCount_));
                pugi::xml_node cp = defs_.append_child("clipPath");
                cp.append_attribute("id") = id.c_str();
                pugi::xml_node p = cp.append_child("path");
                p.append_attribute("d").set_value(d.data(), d.size());
                if (evenOdd) p.append_attribute("clip-rule") = "evenodd";
                g.append_attribute("clip-path") = ("url(#" + id + ")").c_str();
            } else {
                clips.clear();
            }
        }
        // As the host shows a clipping path's own paint: its fill behind the clipped art, its stroke over it,
        // whole (not clipped).
        for (const ClipShape& c : clips) {
            if (!c.style.fill.on) continue;
            PathStyle fill = c.style;
            fill.stroke.on = false;
            shape(g, *c.node, c.d, fill);
        }
        std::vector<ArtId> kids = n.children;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const ArtNode* m = d_.node(*it);
            if (m && m->isolationContainer) members(g, *it);
            else art(g, *it);
        }
        for (const ClipShape& c : clips) {
            if (!c.style.stroke.on || c.style.stroke.width <= 0) continue;
            PathStyle stroke = c.style;
            stroke.fill.on = false;
            shape(parent, *c.node, c.d, stroke);
        }
    }

    std::string gradient(const GradientColor& gc) {
        const Gradient* g = d_.gradient(gc.gradient);
        if (!g || g->stops.empty()) return {};
        std::string id = uniqueId(svgIdFromName(g->name.empty() ? "gradient" : g->name));
        bool radial = g->type == GradientType::Radial;
        pugi::xml_node e = defs_.append_child(radial ? "radialGradient" : "linearGradient");
        e.append_attribute("id") = id.c_str();
        e.append_attribute("gradientUnits") = "userSpaceOnUse";
        const ArtboardPoint o = gc.origin;
        if (radial) {
            e.append_attribute("cx") = num(o.x).c_str();
            e.append_attribute("cy") = num(o.y).c_str();
            e.append_attribute("r") = num(gc.length).c_str();
            // The highlight sits at a fraction of the radius along its angle.
            ArtboardPoint f = o.moved(gc.highlightLength * gc.length, gc.highlightAngle);
            if (!(f == o)) {
                e.append_attribute("fx") = num(f.x).c_str();
                e.append_attribute("fy") = num(f.y).c_str();
            }
        } else {
            ArtboardPoint end = o.moved(gc.length, gc.angle);
            e.append_attribute("x1") = num(o.x).c_str();
            e.append_attribute("y1") = num(o.y).c_str();
            e.append_attribute("x2") = num(end.x).c_str();
            e.append_attribute("y2") = num(end.y).c_str();
        }
        if (!gc.matrix.isIdentity()) e.append_attribute("gradientTransform") = matrixText(gc.matrix).c_str();
        auto stop = [&](double position, const ArtColor& c, double opacity) {
            pugi::xml_node s = e.append_child("stop");
            s.append_attribute("offset") = num(std::clamp(position / 100.0, 0.0, 1.0)).c_str();
            s.append_attribute("stop-color") = hex(c).c_str();
            if (opacity < 1) s.append_attribute("stop-opacity") = num(opacity).c_str();
        };
        for (std::size_t i = 0; i < g->stops.size(); ++i) {
            const GradientStop& s = g->stops[i];
            stop(s.position, s.color, s.opacity);
            // SVG mixes stops evenly; a moved midpoint becomes a stop of its own.
            if (i + 1 < g->stops.size() && std::abs(s.midpoint - 50.0) > 1e-9) {
                double at = s.position + (g->stops[i + 1].position - s.position) * s.midpoint / 100.0;
                auto [c, op] = g->colorAt(at);
                stop(at, c, op);
            }
        }
        return id;
    }

    std::string paint(const ArtColor& c) {
        if (c.isGradient()) {
            std::string id = gradient(c.gradientColor());
            return id.empty() ? "none" : "url(#" + id + ")";
        }
        if (c.isNone() || c.isPattern()) return "none";
        return hex(c);
    }

    void shape(pugi::xml_node parent, const ArtNode& n, const std::string& d, const PathStyle& s) {
        if (d.empty()) return;
        pugi::xml_node p = parent.append_child("path");
        setId(p, n.name);
        p.append_attribute("d").set_value(d.data(), d.size());
        p.append_attribute("fill") = s.fill.on ? paint(s.fill.color).c_str() : "none";
        if (s.fill.on && s.fill.evenOdd) p.append_attribute("fill-rule") = "evenodd";
        if (!s.stroke.on || s.stroke.width <= 0) return;
        p.append_attribute("stroke") = paint(s.stroke.color).c_str();
        p.append_attribute("stroke-width") = num(s.stroke.width).c_str();
        const char* cap = s.stroke.cap == StrokeCap::Round ? "round" : s.stroke.cap == StrokeCap::Projecting ? "square" : "butt";
        const char* join = s.stroke.join == StrokeJoin::Round ? "round" : s.stroke.join == StrokeJoin::Bevel ? "bevel" : "miter";
        p.append_attribute("stroke-linecap") = cap;
        p.append_attribute("stroke-linejoin") = join;
        p.append_attribute("stroke-miterlimit") = num(s.stroke.miterLimit).c_str();
        if (!s.stroke.dash.isSolid()) {
            std::string dash;
            for (double v : s.stroke.dash.dashes) dash += (dash.empty() ? "" : " ") + num(v);
            p.append_attribute("stroke-dasharray") = dash.c_str();
            if (s.stroke.dash.offset != 0) p.append_attribute("stroke-dashoffset") = num(s.stroke.dash.offset).c_str();
        }
    }
};

}  // namespace

std::string svgIdFromName(const std::string& name) {
    std::string id;
    for (unsigned char c : name) id += isNameChar(c) ? static_cast<char>(c) : '_';
    if (id.empty() || !isNameStart(static_cast<unsigned char>(id[0]))) id = "_" + id;
    return id;
}

std::optional<std::string> imageLink(const std::string& file, std::string* why) {
    const auto refuse = [&](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (why) why->clear();
    if (file.empty()) return std::nullopt;  // nothing linked, nothing to tell
    if (file.front() == '/' || file.front() == '\\') return refuse("is an absolute path");
    // A colon before the first separator makes a scheme ("javascript:", "http:") or a drive ("C:").
    if (file.find(':') < file.find_first_of("/\\")) return refuse("names a scheme or a drive");
    std::string href;
    std::size_t start = 0;
    while (start <= file.size()) {
        // A backslash separates folders as a slash does: browsers read it so in a link.
        std::size_t end = file.find_first_of("/\\", start);
        if (end == std::string::npos) end = file.size();
        const std::string part = file.substr(start, end - start);
        if (part == "..") return refuse("leads out of the document's folder");
        if (!href.empty() || start > 0) href += '/';
        // Every byte but the unreserved ones is escaped: the name is a file's, never read as part of a link
        // ("%2e%2e" stays a name, not a way up).
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (unsigned char c : part) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                href += static_cast<char>(c);
            } else {
                href += '%';
                href += kHex[c >> 4];
                href += kHex[c & 15];
            }
        }
        start = end + 1;
    }
    return href;
}

std::string writeSvg(const Document& doc, std::vector<std::string>* warnings) { return Writer(doc, warnings).write(); }

std::vector<std::string> exportSvg(const Document& doc, const std::filesystem::path& path) {
    std::vector<std::string> warnings;
    writeFileText(path, writeSvg(doc, &warnings));
    return warnings;
}

}  // namespace qorhost
