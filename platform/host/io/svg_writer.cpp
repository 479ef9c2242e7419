#include "platform/host/io/svg_writer.h"

#include "platform/host/io/file_text.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/svg_text.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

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
void appendPathData(std::string& d, std::span<const AnchorPoints> segs, bool closed) {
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
    auto piece = [&](const AnchorPoints& a, const AnchorPoints& b) {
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
        const AnchorPoints& last = segs.back();
        if (!(last.out == last.p && segs[0].in == segs[0].p)) piece(last, segs[0]);
        d += 'Z';
    }
}

// XML written as it is made, in pugixml's indented form (the exports were first written through pugixml, and
// the text is the same): each element on a line of its own, indented two spaces a level, an element without
// content closed as "<name ... />", text inline. Nothing of the document is gathered: a drawing of many
// thousands of paths costs a buffer, not a copy of its text.
class XmlStream {
public:
    explicit XmlStream(std::function<void(std::string_view)> sink) : sink_(std::move(sink)) {}

    void declaration() {
        buf_ += R"(<?xml version="1.0" encoding="UTF-8"?>)";
        newline_ = true;
    }
    void open(std::string_view name) {
        content();
        if (newline_) {
            buf_ += '\n';
            buf_.append(2 * open_.size(), ' ');
        }
        buf_ += '<';
        buf_ += name;
        open_.push_back({std::string(name), true});
    }
    void attribute(std::string_view name, std::string_view value) {
        buf_ += ' ';
        buf_ += name;
        buf_ += "=\"";
        escape(value, true);
        buf_ += '"';
    }
    void text(std::string_view value) {
        content();
        escape(value, false);
        newline_ = false;
    }
    void close() {
        const Open& e = open_.back();
        if (e.startOpen) {
            buf_ += " />";
        } else {
            if (newline_) {
                buf_ += '\n';
                buf_.append(2 * (open_.size() - 1), ' ');
            }
            buf_ += "</";
            buf_ += e.name;
            buf_ += '>';
        }
        open_.pop_back();
        newline_ = true;
        if (buf_.size() >= kFlushAt) flush();
    }
    void finish() {
        if (newline_) buf_ += '\n';
        flush();
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 16;
    struct Open {
        std::string name;
        bool startOpen;  // the start tag still takes attributes
    };

    // The start tag of the element that gets content is ended.
    void content() {
        if (!open_.empty() && open_.back().startOpen) {
            buf_ += '>';
            open_.back().startOpen = false;
        }
    }
    // As pugixml escapes: in attributes every control character, '&', '<' and '"'; in text the control
    // characters but tab, line feed and carriage return, and '&', '<' and '>'. A text ends at a NUL.
    void escape(std::string_view v, bool attribute) {
        std::size_t from = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(v[i]);
            const char* entity = nullptr;
            if (c == 0) {
                v = v.substr(0, i);
                break;
            }
            if (c == '&') entity = "&amp;";
            else if (c == '<') entity = "&lt;";
            else if (c == '"' && attribute) entity = "&quot;";
            else if (c == '>' && !attribute) entity = "&gt;";
            else if (c >= 32 || (!attribute && (c == '\t' || c == '\n' || c == '\r'))) continue;
            buf_.append(v.data() + from, i - from);
            from = i + 1;
            if (entity) {
                buf_ += entity;
            } else {
                const char code[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
                buf_.append(code, sizeof code);
            }
        }
        if (from < v.size()) buf_.append(v.data() + from, v.size() - from);
    }
    void flush() {
        sink_(buf_);
        buf_.clear();
    }

    std::function<void(std::string_view)> sink_;
    std::string buf_;
    std::vector<Open> open_;
    bool newline_ = false;  // the next tag goes on a line of its own
};

// A text of the document as a warning quotes it: cut after its first characters.
std::string shortQuote(const std::string& s) {
    constexpr std::size_t kMax = 80;
    if (s.size() <= kMax) return "\"" + s + "\"";
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + s.substr(0, cut) + "...\"";
}

// An element being written: into the stream (art), into a small tree kept for the definitions, or nowhere.
// A streamed element is ended when its handle goes (or by `end`), so its members must be made and ended
// within its life, and in order.
class Element {
public:
    Element() = default;
    static Element streamed(XmlStream& s, std::string_view name) {
        s.open(name);
        Element e;
        e.stream_ = &s;
        return e;
    }
    explicit Element(pugi::xml_node node) : node_(node) {}
    Element(Element&& o) noexcept : stream_(std::exchange(o.stream_, nullptr)), node_(o.node_) {}
    Element& operator=(Element&& o) noexcept {
        if (this != &o) {
            end();
            stream_ = std::exchange(o.stream_, nullptr);
            node_ = o.node_;
        }
        return *this;
    }
    ~Element() { end(); }

    void end() {
        if (stream_) stream_->close();
        stream_ = nullptr;
    }
    Element child(const char* name) {
        if (stream_) return streamed(*stream_, name);
        return node_ ? Element(node_.append_child(name)) : Element();
    }
    void attribute(const char* name, const std::string& value) { attribute(name, std::string_view(value)); }
    void attribute(const char* name, const char* value) { attribute(name, std::string_view(value)); }
    void attribute(const char* name, std::string_view value) {
        if (stream_) stream_->attribute(name, value);
        else if (node_) node_.append_attribute(name).set_value(value.data(), value.size());
    }
    void text(const std::string& value) {
        if (stream_) stream_->text(value);
        else if (node_) node_.append_child(pugi::node_pcdata).set_value(value.c_str());
    }

private:
    XmlStream* stream_ = nullptr;
    pugi::xml_node node_;
};

// The writer walks the document twice: the first walk gathers the definitions (gradients, clipping paths),
// which come first in the file, and writes no art; the second writes the art and no definitions. Both walks
// take every id in the same order, so that the art names the definitions the first walk made.
class Writer {
public:
    Writer(const Document& d, std::vector<std::string>* warnings) : d_(d), warnings_(warnings) {}

    // Every instance is written out with its symbol's art: what that comes to is bounded before a byte is.
    void checkBounds() const {
        const DrawnSize drawn = d_.drawnSize(d_.layers());
        if (!isWithinDrawnBounds(drawn)) throw IoError("", "cannot export: the drawing " + drawnBoundsText(drawn));
    }

    void write(const std::function<void(std::string_view)>& sink) {
        pugi::xml_document defsTree;
        const pugi::xml_node defs = defsTree.append_child("defs");
        defsWalk_ = true;
        defs_ = Element(defs);
        walk(Element());

        defsWalk_ = false;
        defs_ = Element();
        ids_.clear();
        clipCount_ = 0;
        XmlStream out(sink);
        out.declaration();
        Element svg = Element::streamed(out, "svg");
        svg.attribute("xmlns", "http://www.w3.org/2000/svg");
        svg.attribute("xmlns:inkscape", "http://www.inkscape.org/namespaces/inkscape");
        svg.attribute("version", "1.1");
        ArtboardRect ab = d_.artboard().normalized();
        svg.attribute("width", num(ab.width()));
        svg.attribute("height", num(ab.height()));
        svg.attribute("viewBox", num(ab.left) + " " + num(ab.top) + " " + num(ab.width()) + " " + num(ab.height()));
        if (defs.first_child()) copyTree(out, defs);
        walk(std::move(svg));
        out.finish();
    }

private:
    const Document& d_;
    std::vector<std::string>* warnings_;
    bool defsWalk_ = false;  // the first walk
    Element defs_;
    std::set<std::string> ids_;
    int clipCount_ = 0;
    std::string pathText_;  // the path data of one path at a time, its buffer kept from path to path

    // The layers into the root.
    void walk(Element svg) {
        // SVG paints in document order, so the bottom-most layer comes first.
        for (auto it = d_.layers().rbegin(); it != d_.layers().rend(); ++it) {
            if (d_.isHidden(*it)) continue;
            Element g = svg.child("g");
            setId(g, d_.name(*it));
            g.attribute("inkscape:groupmode", "layer");
            g.attribute("inkscape:label", d_.name(*it));
            members(g, *it);
        }
    }

    static void copyTree(XmlStream& out, pugi::xml_node n) {
        out.open(n.name());
        for (pugi::xml_attribute a : n.attributes()) out.attribute(a.name(), a.value());
        for (pugi::xml_node c : n.children()) {
            if (c.type() == pugi::node_pcdata) out.text(c.value());
            else copyTree(out, c);
        }
        out.close();
    }

    std::string uniqueId(const std::string& base) {
        std::string id = base;
        for (int k = 2; !ids_.insert(id).second; ++k) id = base + "_" + std::to_string(k);
        return id;
    }

    void setId(Element& n, const std::string& name) {
        if (name.empty()) return;
        std::string id = uniqueId(svgIdFromName(name));
        n.attribute("id", id);
        if (id != name) n.attribute("data-name", name);
    }

    // Path data of the segment points into `d`; the first walk writes none, only a mark where there would be
    // some (what is written, and which ids are taken, depends on whether there is any).
    void pathData(std::string& d, std::span<const AnchorPoints> segs, bool closed) const {
        if (!defsWalk_) appendPathData(d, segs, closed);
        else if (!segs.empty() && d.empty()) d = "M";
    }

    // Members bottom-most first; an isolation container is drawn as what it holds.
    void members(Element& parent, ArtId id) {
        std::vector<ArtId> kids = d_.children(id);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const ArtNode* n = d_.node(*it);
            if (n && n->isolationContainer) members(parent, *it);
            else art(parent, *it);
        }
    }

    void art(Element& parent, ArtId id) {
        const ArtNode* n = d_.node(id);
        if (!n || n->has(attr::Hidden)) return;
        switch (n->kind) {
            case ArtKind::Group: group(parent, *n); break;
            case ArtKind::Path:
                if (n->has(attr::ClipMask)) break;
                pathText_.clear();
                pathData(pathText_, n->path.segments.points(), n->path.closed);
                shape(parent, *n, pathText_, n->path.style.get());
                break;
            case ArtKind::CompoundPath: {
                if (n->has(attr::ClipMask)) break;
                std::string d;
                std::optional<PathStyle> style;
                for (ArtId c : n->children) {
                    const ArtNode* m = d_.node(c);
                    if (!m || m->kind != ArtKind::Path || m->has(attr::Hidden)) continue;
                    pathData(d, m->path.segments.points(), m->path.closed);
                    if (!style) style = m->path.style.get();
                }
                if (style) shape(parent, *n, d, *style);
                break;
            }
            case ArtKind::PluginArt: {
                // Only the result is seen.
                Element g = parent.child("g");
                setId(g, n->name);
                members(g, n->plugin->resultGroup);
                break;
            }
            case ArtKind::SymbolInstance: {
                const Symbol* s = d_.symbol(n->instance->symbol);
                if (!s) break;
                Element g = parent.child("g");
                setId(g, n->name);
                g.attribute("transform", matrixText(n->instance->matrix));
                art(g, s->art);
                break;
            }
            case ArtKind::Text: {
                Element t = parent.child("text");
                setId(t, n->name);
                t.attribute("x", num(n->text->position.x));
                t.attribute("y", num(n->text->position.y));
                t.attribute("font-size", num(n->text->fontSize));
                t.attribute("fill", paint(n->text->fill));
                // Blanks as the text holds them, never run together.
                if (n->text->text.find("  ") != std::string::npos || n->text->text.starts_with(' ') || n->text->text.ends_with(' '))
                    t.attribute("xml:space", "preserve");
                t.text(n->text->text);
                break;
            }
            case ArtKind::Raster:
            case ArtKind::Placed: {
                Element img = parent.child("image");
                setId(img, n->name);
                const ArtboardRect& b = n->placed->bounds;
                img.attribute("x", num(b.left));
                img.attribute("y", num(b.top));
                img.attribute("width", num(b.width()));
                img.attribute("height", num(b.height()));
                if (!n->placed->matrix.isIdentity()) img.attribute("transform", matrixText(n->placed->matrix));
                std::string why;
                if (const auto href = imageLink(n->placed->file, &why)) {
                    img.attribute("href", *href);
                } else if (!why.empty() && warnings_ && !defsWalk_) {
                    warnings_->push_back("the image " + (n->name.empty() ? std::string() : shortQuote(n->name) + " ") +
                                         "links to " + shortQuote(n->placed->file) + ", which " + why +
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

    void group(Element& parent, const ArtNode& n) {
        Element g = parent.child("g");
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
                    appendPathData(shape.d, m->path.segments.points(), m->path.closed);
                    shape.style = m->path.style.get();
                    evenOdd = m->path.style->fill.evenOdd;
                } else if (m->kind == ArtKind::CompoundPath) {
                    bool styled = false;
                    for (ArtId cc : m->children)
                        if (const ArtNode* p = d_.node(cc); p && p->kind == ArtKind::Path) {
                            appendPathData(shape.d, p->path.segments.points(), p->path.closed);
                            evenOdd = p->path.style->fill.evenOdd;
                            if (!styled) shape.style = p->path.style.get();
                            styled = true;
                        }
                }
                d += shape.d;
                if (!m->has(attr::Hidden) && !shape.d.empty()) clips.push_back(std::move(shape));
            }
            if (!d.empty()) {
                std::string id = uniqueId("clip" + std::to_string(++clipCount_));
                Element cp = defs_.child("clipPath");
                cp.attribute("id", id);
                Element p = cp.child("path");
                p.attribute("d", d);
                if (evenOdd) p.attribute("clip-rule", "evenodd");
                g.attribute("clip-path", "url(#" + id + ")");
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
        g.end();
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
        if (!defsWalk_) return id;
        bool radial = g->type == GradientType::Radial;
        Element e = defs_.child(radial ? "radialGradient" : "linearGradient");
        e.attribute("id", id);
        e.attribute("gradientUnits", "userSpaceOnUse");
        const ArtboardPoint o = gc.origin;
        if (radial) {
            e.attribute("cx", num(o.x));
            e.attribute("cy", num(o.y));
            e.attribute("r", num(gc.length));
            // The highlight sits at a fraction of the radius along its angle.
            ArtboardPoint f = o.moved(gc.highlightLength * gc.length, gc.highlightAngle);
            if (!(f == o)) {
                e.attribute("fx", num(f.x));
                e.attribute("fy", num(f.y));
            }
        } else {
            ArtboardPoint end = o.moved(gc.length, gc.angle);
            e.attribute("x1", num(o.x));
            e.attribute("y1", num(o.y));
            e.attribute("x2", num(end.x));
            e.attribute("y2", num(end.y));
        }
        if (!gc.matrix.isIdentity()) e.attribute("gradientTransform", matrixText(gc.matrix));
        auto stop = [&](double position, const ArtColor& c, double opacity) {
            Element s = e.child("stop");
            s.attribute("offset", num(std::clamp(position / 100.0, 0.0, 1.0)));
            s.attribute("stop-color", hex(c));
            if (opacity < 1) s.attribute("stop-opacity", num(opacity));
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

    void shape(Element& parent, const ArtNode& n, const std::string& d, const PathStyle& s) {
        if (d.empty()) return;
        Element p = parent.child("path");
        setId(p, n.name);
        p.attribute("d", d);
        p.attribute("fill", s.fill.on ? paint(s.fill.color) : std::string("none"));
        if (s.fill.on && s.fill.evenOdd) p.attribute("fill-rule", "evenodd");
        if (!s.stroke.on || s.stroke.width <= 0) return;
        p.attribute("stroke", paint(s.stroke.color));
        p.attribute("stroke-width", num(s.stroke.width));
        const char* cap = s.stroke.cap == StrokeCap::Round ? "round" : s.stroke.cap == StrokeCap::Projecting ? "square" : "butt";
        const char* join = s.stroke.join == StrokeJoin::Round ? "round" : s.stroke.join == StrokeJoin::Bevel ? "bevel" : "miter";
        p.attribute("stroke-linecap", cap);
        p.attribute("stroke-linejoin", join);
        p.attribute("stroke-miterlimit", num(s.stroke.miterLimit));
        if (!s.stroke.dash.isSolid()) {
            std::string dash;
            for (double v : s.stroke.dash.dashes) dash += (dash.empty() ? "" : " ") + num(v);
            p.attribute("stroke-dasharray", dash);
            if (s.stroke.dash.offset != 0) p.attribute("stroke-dashoffset", num(s.stroke.dash.offset));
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

std::string writeSvg(const Document& doc, std::vector<std::string>* warnings) {
    Writer writer(doc, warnings);
    writer.checkBounds();
    std::string text;
    writer.write([&](std::string_view piece) { text += piece; });
    return text;
}

std::vector<std::string> exportSvg(const Document& doc, const std::filesystem::path& path) {
    std::vector<std::string> warnings;
    Writer writer(doc, &warnings);
    writer.checkBounds();
    writeFileStreamed(path, [&](std::ostream& out) {
        writer.write([&](std::string_view piece) { out.write(piece.data(), static_cast<std::streamsize>(piece.size())); });
    });
    return warnings;
}

}  // namespace qorhost
