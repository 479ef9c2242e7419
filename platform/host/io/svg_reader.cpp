/*
 * Reads SVG text into a scene of nested nodes with outlines in page units, resolved styles,
 * gradients and warnings. Reader parses the XML, indexes the ids, sets up the viewport and then
 * walks the elements, handing each level its own copy of the style and transform so that changes
 * reach children but not siblings. The index comes before the walk because a reference may point
 * forward. Paints stay as written until a shape uses them, since a gradient depends on that
 * shape's box and transform. Content that is not supported gives a warning, while unreadable
 * geometry ends the reading with an IoError naming the line.
 */
#include "platform/host/io/svg_reader.h"

#include "platform/host/io/file_text.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/svg_colors.h"
#include "platform/host/io/svg_geometry.h"
#include "platform/host/io/svg_path_data.h"
#include "platform/host/io/svg_text.h"
#include "platform/host/io/svg_xml_errors.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace qorhost::svg {
namespace {

// readElement and readChildren call each other once per level, so this bounds the stack a deeply
// nested file can use.
constexpr int kMaxDepth = 256;
// The largest size accepted for a number as written. It lies so far below the limits of a double
// that a few products of such numbers stay finite.
constexpr double kMaxNumber = 1e9;
constexpr double kPointsPerInch = 72.0;

// The parameter is an unsigned char because tolower is undefined for negative values, which bytes
// of non-ASCII text can be.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The element's name without the "svg:" prefix; empty for elements of other vocabularies.
std::string_view localName(pugi::xml_node n) {
    // The result views the name held by the node, so it is good while the document lives.
    // "svg:rect" gives "rect"; "inkscape:grid" gives nothing.
    std::string_view name = n.name();
    if (name.starts_with("svg:")) name.remove_prefix(4);
    if (name.find(':') != std::string_view::npos) return {};
    return name;
}

// A paint as written, resolved against the shape that uses it.
struct PaintSpec {
    // CurrentColor and Url stay references: the colour may be set further down the tree, and a
    // gradient is fitted to the shape that uses it. resolvePaint settles both.
    enum class Kind { None, Color, CurrentColor, Url };
    Kind kind = Kind::None;
    Rgb color;
    std::string url;
    Kind fallback = Kind::None;  // what a url() falls back to when its target cannot be used
    Rgb fallbackColor;
};

// The inherited properties at an element, plus the opacity of the groups around it.
struct Computed {
    PaintSpec fill{PaintSpec::Kind::Color, {}, {}, PaintSpec::Kind::None, {}};
    double fillOpacity = 1.0;
    bool evenOdd = false;
    PaintSpec stroke;
    double strokeOpacity = 1.0;
    double strokeWidth = 1.0;
    Cap cap = Cap::Butt;
    Join join = Join::Miter;
    double miterLimit = 4.0;
    std::vector<double> dashes;
    double dashOffset = 0.0;
    Rgb color;
    bool visible = true;
    bool clipEvenOdd = false;
    // SVG does not inherit opacity, but it applies to a group as a whole. The product of the
    // groups around an element travels here so that it reaches each shape's style.
    double groupOpacity = 1.0;
    double fontSize = 16.0;  // CSS's "medium"
    std::string textAnchor = "start";
};

// Properties of one element that are not inherited.
struct Own {
    // Kept out of Computed because children must not take these over. clipUrl is the id without
    // its "#", empty when the element has no clip.
    double opacity = 1.0;
    bool displayNone = false;
    std::string clipUrl;
};

// What an element hands to its children, copied at each level. ctm takes the element's user units
// to page units.
struct Ctx {
    Computed style;
    Geom::Affine ctm;
};

// collectProperties drops any name that is not in this list, so a new property needs an entry here
// as well as a branch in applyProperties.
const std::set<std::string_view> kProperties = {
    "fill", "fill-opacity", "fill-rule", "stroke", "stroke-opacity", "stroke-width", "stroke-linecap",
    "stroke-linejoin", "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset", "opacity", "display",
    "visibility", "color", "clip-path", "clip-rule", "mask", "filter", "marker", "marker-start", "marker-mid",
    "marker-end", "stop-color", "stop-opacity", "font-size", "text-anchor"};

// Must agree with shapeGeometry, whose last branch takes whatever name is left as a polyline or
// polygon.
const std::set<std::string_view> kShapes = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
// Elements that hold no drawing of their own or are drawn only where referenced.
const std::set<std::string_view> kSilent = {"title", "desc", "metadata", "defs", "linearGradient", "radialGradient",
                                            "clipPath", "symbol", "stop"};
// The second text completes the warning "... skipped: ...". Elements found in none of these tables
// are reported as unknown.
const std::map<std::string_view, std::string_view> kUnsupported = {
    {"image", "images are not imported"},
    {"use", "references are not imported"}, {"pattern", "patterns are not imported"},
    {"mask", "masks are not imported"},     {"filter", "filters are not imported"},
    {"marker", "markers are not imported"}, {"foreignObject", "foreign content is not imported"},
    {"script", "scripts are ignored"},      {"style", "style sheets are not read"},
    {"animate", "animation is ignored"},    {"animateTransform", "animation is ignored"},
    {"animateMotion", "animation is ignored"}, {"set", "animation is ignored"},
    {"view", "views are ignored"},          {"cursor", "cursors are ignored"},
    {"font", "fonts are ignored"},          {"font-face", "fonts are ignored"}};

class Reader {
public:
    Reader(std::string_view text, std::string file, std::function<void(Node&)> shapeRead = {})
        : text_(text), file_(std::move(file)), shapeRead_(std::move(shapeRead)) {
        // The first line starts at 0, so the list is never empty. It is filled here, before any
        // parsing, because parsing in place overwrites the text while offsets must still lead to
        // lines.
        lineStarts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') lineStarts_.push_back(i + 1);
    }

    // With `inPlace` (the text itself, writable) the text is parsed where it lies, which changes it: a file
    // that does not parse then gives nothing (the text can no longer say where it breaks).
    std::optional<Scene> read(std::string* inPlace = nullptr) {
        pugi::xml_document doc;
        // Blank character data is kept at parse where the file has text, so that a blank between a text's spans
        // stays; everywhere else it is dropped again at once. A file without text parses without it.
        const bool hasText = text_.find("<text") != std::string_view::npos || text_.find(":text") != std::string_view::npos;
        const unsigned options = pugi::parse_default | (hasText ? pugi::parse_ws_pcdata : 0u);
        pugi::xml_parse_result res =
            inPlace ? doc.load_buffer_inplace(inPlace->data(), inPlace->size(), options, pugi::encoding_utf8)
                    : doc.load_buffer(text_.data(), text_.size(), options, pugi::encoding_utf8);
        if (!res && inPlace) return std::nullopt;
        if (!res) {
            if (res.status == pugi::status_no_document_element)
                throw IoError(file_, "not an SVG file: the file holds no XML element");
            const XmlProblem problem = describeXmlError(text_, res);
            throw IoError(file_ + ":" + lineAndColumn(problem.offset), "malformed XML: " + problem.what);
        }
        if (hasText) dropBlanksOutsideText(doc);
        pugi::xml_node root = doc.document_element();
        if (localName(root) != "svg")
            throw IoError(file_, "not an SVG file: the root element is <" + std::string(root.name()) + ">");
        indexIds(root);
        Ctx ctx;
        // Comes before the root's own properties, since a percentage among them, such as a stroke
        // width, is measured against viewport_.
        setUpViewport(root, ctx);
        Own own = applyProperties(root, ctx.style);
        // The root becomes no node of its own, so its opacity can reach the drawing only through
        // its children.
        ctx.style.groupOpacity *= own.opacity;
        readChildren(root, ctx, scene_.nodes, 1);
        // A file with neither a usable size nor a viewBox leaves the artboard without an area; the
        // drawing's own bounds then make the page.
        if (scene_.artboard.width() <= 0 || scene_.artboard.height() <= 0) scene_.artboard = contentBounds();
        return std::move(scene_);
    }

private:
    std::string_view text_;
    std::string file_;
    std::function<void(Node&)> shapeRead_;
    std::vector<std::size_t> lineStarts_;
    std::map<std::string, pugi::xml_node> ids_;
    Scene scene_;
    SharedField<Style> lastStyle_;  // the style last given, see giveShared
    // As long as the file gives no size, this square of 100 makes one percent equal one user unit.
    Geom::Rect viewport_{0, 0, 100, 100};  // for percentages, in user units of the root

    int lineOf(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(it - lineStarts_.begin());
    }
    // "line:column", the column counted in characters as editors count them.
    std::string lineAndColumn(std::size_t offset) const {
        // An error may lie at the very end of the text, so the offset is capped there. It is not
        // negative, so the line is at least 1 and the index below holds.
        offset = std::min(offset, text_.size());
        const int line = lineOf(static_cast<std::ptrdiff_t>(offset));
        const std::string_view before = text_.substr(lineStarts_[static_cast<std::size_t>(line - 1)], offset - lineStarts_[static_cast<std::size_t>(line - 1)]);
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are left out, so an accented
        // letter of two bytes moves the column by one.
        const auto column = 1 + std::count_if(before.begin(), before.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        return std::to_string(line) + ":" + std::to_string(column);
    }
    int lineOf(pugi::xml_node n) const { return lineOf(n.offset_debug()); }
    std::string where(pugi::xml_node n) const { return file_ + ":" + std::to_string(lineOf(n)); }
    static std::string describe(pugi::xml_node n) {
        std::string d = "<" + std::string(n.name());
        if (auto id = n.attribute("id")) d += " id=\"" + std::string(id.value()) + "\"";
        return d + ">";
    }
    // fail ends the whole reading; warn below notes the place and lets it go on.
    [[noreturn]] void fail(pugi::xml_node n, const std::string& what) const { throw IoError(where(n), what); }
    void warn(pugi::xml_node n, const std::string& what) { scene_.warnings.push_back(where(n) + ": " + what); }

    // emplace keeps the first of several elements with the same id. The root is added by hand
    // because the traversal visits only what lies below it.
    void indexIds(pugi::xml_node root) {
        struct Walker : pugi::xml_tree_walker {
            std::map<std::string, pugi::xml_node>* ids;
            bool for_each(pugi::xml_node& n) override {
                if (n.type() == pugi::node_element)
                    if (auto id = n.attribute("id")) ids->emplace(id.value(), n);
                return true;
            }
        } walker;
        walker.ids = &ids_;
        if (auto id = root.attribute("id")) ids_.emplace(id.value(), root);
        root.traverse(walker);
    }

    // ---- numbers ---------------------------------------------------------------------------------

    double checked(pugi::xml_node n, std::string_view attr, std::string_view text, double v) const {
        // Strict where applyProperties is lenient: a coordinate out of range ends the reading,
        // while a stroke width out of range is ignored with a warning.
        if (!std::isfinite(v) || std::abs(v) > kMaxNumber)
            fail(n, "number out of range in " + std::string(attr) + "=\"" + std::string(text) + "\" of " + describe(n));
        return v;
    }

    // Tells what a percentage refers to: the viewport's width, its height, or its diagonal for
    // lengths that belong to neither axis.
    enum class Axis { X, Y, Other };

    // A length with an optional unit, in user units (1 px = 1 pt).
    std::optional<double> parseLength(std::string_view text, Axis axis) const {
        std::string_view s = trim(text);
        // The scan moves `s` past the number, and what is left is the unit. No number or an
        // unknown unit gives nothing. The range is left to the callers.
        auto v = scanNumber(s);
        if (!v) return std::nullopt;
        std::string unit = lower(trim(s));
        // The factor from the unit to user units: 10mm is 10 * 72 / 25.4, about 28.35. em and ex
        // count from a fixed size of 16 whatever the font size in force.
        double k = 1.0;
        if (unit.empty() || unit == "px" || unit == "pt") k = 1.0;
        else if (unit == "pc") k = 12.0;
        else if (unit == "in") k = kPointsPerInch;
        else if (unit == "mm") k = kPointsPerInch / 25.4;
        else if (unit == "cm") k = kPointsPerInch / 2.54;
        else if (unit == "em") k = 16.0;
        else if (unit == "ex") k = 8.0;
        else if (unit == "%") {
            // The diagonal is divided by the root of 2 so that a square viewport gives its side.
            // One of 300 by 400 gives 500 / 1.414, about 353.6, so 10% is about 35.4.
            double ref = axis == Axis::X   ? viewport_.width()
                         : axis == Axis::Y ? viewport_.height()
                                           : std::hypot(viewport_.width(), viewport_.height()) / std::sqrt(2.0);
            k = ref / 100.0;
        } else {
            return std::nullopt;
        }
        return *v * k;
    }

    double lengthAttr(pugi::xml_node n, const char* attr, Axis axis, double fallback) const {
        pugi::xml_attribute a = n.attribute(attr);
        // Only a missing attribute takes the fallback. One that is there but empty or unreadable
        // ends the reading.
        if (!a) return fallback;
        auto v = parseLength(a.value(), axis);
        if (!v) fail(n, "bad length in " + std::string(attr) + "=\"" + a.value() + "\" of " + describe(n));
        return checked(n, attr, a.value(), *v);
    }

    // ---- transforms ------------------------------------------------------------------------------

    Geom::Affine parseTransform(pugi::xml_node n, std::string_view attrName, std::string_view text) const {
        // Does not return, as fail throws, so the code after each check may rely on what was
        // checked.
        auto bad = [&](const std::string& why) {
            fail(n, "bad " + std::string(attrName) + "=\"" + std::string(text) + "\" (" + why + ")");
        };
        Geom::Affine result = Geom::identity();
        std::string_view s = trim(text);
        while (!s.empty()) {
            std::size_t i = 0;
            while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
            std::string name(s.substr(0, i));
            s = trim(s.substr(i));
            if (name.empty() || s.empty() || s.front() != '(') bad("expected a transform function");
            std::size_t close = s.find(')');
            if (close == std::string_view::npos) bad("missing ')'");
            auto args = parseNumberList(s.substr(1, close - 1));
            if (!args) bad("bad number");
            for (double v : *args) checked(n, attrName, text, v);
            s = s.substr(close + 1);
            skipCommaWsp(s);
            const std::vector<double>& a = *args;
            // Guards the indexing that follows: a[5] is reached only once six numbers are known to
            // be there.
            auto count = [&](std::initializer_list<std::size_t> allowed) {
                if (std::find(allowed.begin(), allowed.end(), a.size()) == allowed.end())
                    bad(name + " takes " + std::to_string(*allowed.begin()) + " numbers");
            };
            Geom::Affine t = Geom::identity();
            constexpr double kDeg = M_PI / 180.0;
            if (name == "matrix") {
                count({6});
                t = Geom::Affine(a[0], a[1], a[2], a[3], a[4], a[5]);
            } else if (name == "translate") {
                count({1, 2});
                t = Geom::Affine(1, 0, 0, 1, a[0], a.size() > 1 ? a[1] : 0.0);
            } else if (name == "scale") {
                count({1, 2});
                // One number scales both axes alike; a second one is for y.
                t = Geom::Affine(a[0], 0, 0, a.size() > 1 ? a[1] : a[0], 0, 0);
            } else if (name == "rotate") {
                count({1, 3});
                double c = std::cos(a[0] * kDeg), sn = std::sin(a[0] * kDeg);
                t = Geom::Affine(c, sn, -sn, c, 0, 0);
                // lib2geom applies a product from left to right: the centre goes to the origin,
                // the turn is made, and the centre goes back. With rotate(90 10 0) the point (20,
                // 0) becomes (10, 0), then (0, 10), then (10, 10).
                if (a.size() == 3)
                    t = Geom::Affine(1, 0, 0, 1, -a[1], -a[2]) * t * Geom::Affine(1, 0, 0, 1, a[1], a[2]);
            } else if (name == "skewX") {
                count({1});
                t = Geom::Affine(1, 0, std::tan(a[0] * kDeg), 1, 0, 0);
            } else if (name == "skewY") {
                count({1});
                t = Geom::Affine(1, std::tan(a[0] * kDeg), 0, 1, 0, 0);
            } else {
                bad("unknown function " + name);
            }
            // The first function listed is the outermost: it applies last.
            result = t * result;
        }
        // Each number was in range, but a long chain of functions can still multiply up to
        // infinity.
        for (int i = 0; i < 6; ++i)
            if (!std::isfinite(result[i])) bad("number out of range");
        return result;
    }

    // ---- properties ------------------------------------------------------------------------------

    std::vector<std::pair<std::string, std::string>> collectProperties(pugi::xml_node n) {
        // Attributes come first and the declarations of style after them. applyProperties works
        // through the list in order, so style wins over an attribute of the same name.
        std::vector<std::pair<std::string, std::string>> props;
        for (pugi::xml_attribute a : n.attributes())
            if (kProperties.count(a.name())) props.emplace_back(a.name(), std::string(trim(a.value())));
        if (pugi::xml_attribute style = n.attribute("style")) {
            std::string_view s = style.value();
            while (!s.empty()) {
                std::size_t semi = s.find(';');
                // Without a further semicolon this takes all that is left, so the last declaration
                // needs none.
                std::string_view decl = s.substr(0, semi);
                s = semi == std::string_view::npos ? std::string_view{} : s.substr(semi + 1);
                std::size_t colon = decl.find(':');
                if (trim(decl).empty()) continue;
                if (colon == std::string_view::npos) {
                    warn(n, "style declaration \"" + std::string(trim(decl)) + "\" ignored");
                    continue;
                }
                // Names inside style are matched without regard to case; attribute names above
                // must match as written.
                std::string name = lower(trim(decl.substr(0, colon)));
                std::string_view value = trim(decl.substr(colon + 1));
                if (value.ends_with("!important")) value = trim(value.substr(0, value.size() - 10));
                if (kProperties.count(name)) props.emplace_back(name, std::string(value));
            }
        }
        return props;
    }

    std::optional<PaintSpec> parsePaint(std::string_view v) {
        PaintSpec p;
        // The lowered copy serves the keywords only. The id is cut from `v` as written, since ids
        // tell upper from lower case. No value means unreadable, which differs from a paint of
        // "none".
        std::string lv = lower(v);
        if (lv == "none") return p;
        if (lv == "currentcolor") {
            p.kind = PaintSpec::Kind::CurrentColor;
            return p;
        }
        if (lv.starts_with("url(")) {
            std::size_t close = v.find(')');
            if (close == std::string_view::npos) return std::nullopt;
            std::string_view ref = trim(v.substr(4, close - 4));
            if (!ref.empty() && (ref.front() == '"' || ref.front() == '\'')) ref = trim(ref.substr(1, ref.size() - 2));
            if (!ref.starts_with("#")) return std::nullopt;
            p.kind = PaintSpec::Kind::Url;
            p.url = std::string(ref.substr(1));
            std::string_view rest = trim(v.substr(close + 1));
            if (!rest.empty()) {
                // What follows the url is its fallback, read by this same function: "url(#a) red"
                // keeps red for the case that #a cannot be used. A second url is not taken as a
                // fallback.
                auto fb = parsePaint(rest);
                if (fb && fb->kind != PaintSpec::Kind::Url) {
                    p.fallback = fb->kind;
                    p.fallbackColor = fb->color;
                }
            }
            return p;
        }
        if (auto c = parseColor(v)) {
            p.kind = PaintSpec::Kind::Color;
            p.color = *c;
            return p;
        }
        return std::nullopt;
    }

    // A font size: a length, a share of the inherited size (%, em, ex), or one of CSS's keywords; none for
    // anything else or a size below 0.
    std::optional<double> parseFontSize(std::string_view v, double inherited) const {
        static const std::map<std::string_view, double> kKeywords = {
            {"xx-small", 9}, {"x-small", 10}, {"small", 13}, {"medium", 16}, {"large", 18}, {"x-large", 24}, {"xx-large", 32}};
        const std::string word = lower(trim(v));
        if (auto k = kKeywords.find(word); k != kKeywords.end()) return k->second;
        if (word == "larger") return inherited * 1.2;
        if (word == "smaller") return inherited / 1.2;
        // A view into `word`, which therefore has to stay alive and unchanged until the unit has
        // been read.
        std::string_view s = word;
        auto n = scanNumber(s);
        if (!n || !std::isfinite(*n) || *n < 0) return std::nullopt;
        const std::string unit(trim(s));
        // These three are taken against the inherited size before parseLength sees them, as it
        // would use the viewport or a fixed 16. With 20 inherited, 1.5em is 30 and 50% is 10.
        if (unit == "%") return inherited * *n / 100.0;
        if (unit == "em") return inherited * *n;
        if (unit == "ex") return inherited * *n / 2.0;
        auto length = parseLength(word, Axis::Other);
        // Written as a negated comparison so that a value that is not a number is refused too.
        if (!length || !(std::abs(*length) <= kMaxNumber)) return std::nullopt;
        return *length;
    }

    // A number property in 0..1 (opacities), clamped as CSS does.
    static std::optional<double> parseFraction(std::string_view v) {
        std::string_view s = trim(v);
        auto n = scanNumber(s);
        if (!n || !std::isfinite(*n)) return std::nullopt;
        // Only a percent sign may follow the number: "50%" gives 0.5, "1.7" is clamped to 1 and
        // "0.5px" is refused.
        if (trim(s) == "%") *n /= 100.0;
        else if (!trim(s).empty()) return std::nullopt;
        return std::clamp(*n, 0.0, 1.0);
    }

    Own applyProperties(pugi::xml_node n, Computed& c) {
        // `c` comes in holding the parent's values and is overwritten property by property, so
        // callers pass a copy. A bad value warns and leaves what was there; properties that do not
        // inherit go back in Own.
        Own own;
        for (auto& property : collectProperties(n)) {
            // Named references, not structured bindings, so that the lambda below may use them.
            const std::string& name = property.first;
            std::string& value = property.second;
            auto ignored = [&] { warn(n, "bad " + name + " \"" + value + "\" ignored in " + describe(n)); };
            if (value == "inherit") {
                continue;  // the inherited value is already in place
            }
            if (name == "fill" || name == "stroke") {
                auto p = parsePaint(value);
                if (!p) {
                    ignored();
                    continue;
                }
                (name == "fill" ? c.fill : c.stroke) = *p;
            } else if (name == "fill-opacity" || name == "stroke-opacity" || name == "opacity") {
                auto f = parseFraction(value);
                if (!f) {
                    ignored();
                    continue;
                }
                if (name == "fill-opacity") c.fillOpacity = *f;
                else if (name == "stroke-opacity") c.strokeOpacity = *f;
                else own.opacity = *f;
            } else if (name == "fill-rule" || name == "clip-rule") {
                if (value != "evenodd" && value != "nonzero") {
                    ignored();
                    continue;
                }
                (name == "fill-rule" ? c.evenOdd : c.clipEvenOdd) = value == "evenodd";
            } else if (name == "stroke-width") {
                auto w = parseLength(value, Axis::Other);
                if (!w || !std::isfinite(*w) || *w < 0 || *w > kMaxNumber) {
                    ignored();
                    continue;
                }
                c.strokeWidth = *w;
            } else if (name == "stroke-linecap") {
                if (value == "butt") c.cap = Cap::Butt;
                else if (value == "round") c.cap = Cap::Round;
                else if (value == "square") c.cap = Cap::Square;
                else ignored();
            } else if (name == "stroke-linejoin") {
                if (value == "miter" || value == "miter-clip") c.join = Join::Miter;
                else if (value == "round") c.join = Join::Round;
                else if (value == "bevel") c.join = Join::Bevel;
                else ignored();
            } else if (name == "stroke-miterlimit") {
                auto m = parseNumber(value);
                if (!m || !std::isfinite(*m) || *m < 1 || *m > kMaxNumber) {
                    ignored();
                    continue;
                }
                c.miterLimit = *m;
            } else if (name == "stroke-dasharray") {
                if (value == "none") {
                    c.dashes.clear();
                    continue;
                }
                // Collected apart, so that a bad entry halfway leaves the inherited dashes
                // untouched.
                std::vector<double> dashes;
                bool ok = true;
                std::string_view s = value;
                while (ok && !trim(s).empty()) {
                    s = trim(s);
                    std::size_t end = s.find_first_of(", \t\r\n");
                    auto d = parseLength(s.substr(0, end), Axis::Other);
                    ok = d && std::isfinite(*d) && *d >= 0 && *d <= kMaxNumber;
                    if (ok) dashes.push_back(*d);
                    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
                    skipCommaWsp(s);
                }
                if (!ok) {
                    ignored();
                    continue;
                }
                bool allZero = std::all_of(dashes.begin(), dashes.end(), [](double d) { return d == 0; });
                // Dashes that are all 0 would draw nothing, so such a list stands for a solid
                // line.
                if (allZero) dashes.clear();
                if (dashes.size() % 2 == 1) dashes.insert(dashes.end(), dashes.begin(), dashes.end());
                c.dashes = dashes;
            } else if (name == "stroke-dashoffset") {
                auto o = parseLength(value, Axis::Other);
                if (!o || !std::isfinite(*o) || std::abs(*o) > kMaxNumber) {
                    ignored();
                    continue;
                }
                c.dashOffset = *o;
            } else if (name == "display") {
                // Any other value shows the element, so a style declaration can undo a "none"
                // given as an attribute.
                own.displayNone = value == "none";
            } else if (name == "visibility") {
                if (value == "visible") c.visible = true;
                else if (value == "hidden" || value == "collapse") c.visible = false;
                else ignored();
            } else if (name == "color") {
                auto col = parseColor(value);
                if (!col) {
                    ignored();
                    continue;
                }
                c.color = *col;
            } else if (name == "clip-path") {
                if (value == "none") continue;
                std::string_view v = value;
                if (!v.starts_with("url(") || v.find(')') == std::string_view::npos) {
                    ignored();
                    continue;
                }
                std::string_view ref = trim(v.substr(4, v.find(')') - 4));
                if (!ref.empty() && (ref.front() == '"' || ref.front() == '\'')) ref = trim(ref.substr(1, ref.size() - 2));
                if (!ref.starts_with("#")) {
                    ignored();
                    continue;
                }
                own.clipUrl = std::string(ref.substr(1));
            } else if (name == "font-size") {
                auto size = parseFontSize(value, c.fontSize);
                if (!size) {
                    ignored();
                    continue;
                }
                c.fontSize = *size;
            } else if (name == "text-anchor") {
                if (value != "start" && value != "middle" && value != "end") {
                    ignored();
                    continue;
                }
                c.textAnchor = value;
            } else if (name == "mask" || name == "filter" || name.starts_with("marker")) {
                // These names are in kProperties just so that their loss can be told here.
                if (value != "none") warn(n, name + " of " + describe(n) + " ignored (not imported)");
            }
            // stop-color and stop-opacity are read by the gradient stops themselves.
        }
        return own;
    }

    // ---- gradients -------------------------------------------------------------------------------

    pugi::xml_node gradientElement(const std::string& id) const {
        auto it = ids_.find(id);
        // A missing id and an id of some other element both give a null node; useGradient looks
        // the id up again to tell the two apart.
        if (it == ids_.end()) return {};
        std::string_view name = localName(it->second);
        return name == "linearGradient" || name == "radialGradient" ? it->second : pugi::xml_node{};
    }

    // The gradient chain through href, nearest first; a loop ends it.
    std::vector<pugi::xml_node> gradientChain(pugi::xml_node g) const {
        std::vector<pugi::xml_node> chain;
        std::set<const void*> seen;
        // The set of visited nodes stops a gradient that leads back to itself: a to b to a gives a
        // and b. The length is capped as well.
        while (g && seen.insert(g.internal_object()).second && chain.size() < 32) {
            chain.push_back(g);
            // A plain href wins over xlink:href. With neither, the value is empty and the chain
            // ends here.
            std::string_view href = g.attribute("href") ? g.attribute("href").value() : g.attribute("xlink:href").value();
            if (!href.starts_with("#")) break;
            g = gradientElement(std::string(href.substr(1)));
        }
        return chain;
    }

    std::vector<GradientStop> readStops(const std::vector<pugi::xml_node>& chain) {
        // The nearest gradient with stops supplies all of them; lists from several gradients are
        // not merged.
        for (pugi::xml_node g : chain) {
            std::vector<GradientStop> stops;
            for (pugi::xml_node s : g.children()) {
                if (localName(s) != "stop") continue;
                GradientStop stop;
                std::string_view off = trim(s.attribute("offset").value());
                if (!off.empty()) {
                    auto f = parseFraction(off);
                    if (!f) fail(s, "bad offset=\"" + std::string(off) + "\" in a gradient stop");
                    stop.offset = *f;
                }
                // Offsets may not run backwards: 0.6 followed by 0.4 becomes 0.6 twice, a sharp
                // change of colour.
                if (!stops.empty()) stop.offset = std::max(stop.offset, stops.back().offset);
                std::string color = "black", opacity = "1";
                for (auto& [name, value] : collectProperties(s)) {
                    if (name == "stop-color") color = value;
                    else if (name == "stop-opacity") opacity = value;
                }
                if (auto rgb = parseColor(color)) stop.color = *rgb;
                else warn(s, "bad stop-color \"" + color + "\" read as black");
                if (auto o = parseFraction(opacity)) stop.opacity = *o;
                else warn(s, "bad stop-opacity \"" + opacity + "\" ignored");
                stops.push_back(stop);
            }
            if (!stops.empty()) return stops;
        }
        return {};
    }

    // The scene's id of the gradient as `user` paints it, or nothing (then the fallback paints).
    std::optional<std::string> useGradient(const std::string& id, pugi::xml_node user, const Geom::OptRect& localBox,
                                           const Geom::Affine& ctm) {
        pugi::xml_node g = gradientElement(id);
        if (!g) {
            if (ids_.count(id)) warn(user, "paint of " + describe(user) + " refers to #" + id + ", which is not a gradient");
            else warn(user, "paint of " + describe(user) + " refers to a missing #" + id);
            return std::nullopt;
        }
        std::vector<pugi::xml_node> chain = gradientChain(g);
        // Each attribute is looked up on its own, so one gradient may take x1 from itself and its
        // units from the gradient it refers to.
        auto attr = [&](const char* name) -> pugi::xml_attribute {
            for (pugi::xml_node e : chain)
                if (auto a = e.attribute(name)) return a;
            return {};
        };
        Gradient out;
        // Linear or radial is decided by the element referred to, even when its stops come from a
        // gradient of the other type.
        out.radial = localName(g) == "radialGradient";
        out.stops = readStops(chain);
        if (out.stops.empty()) return std::nullopt;  // paints nothing, as SVG says
        std::string spread = attr("spreadMethod").value();
        if (!spread.empty() && spread != "pad") warn(g, "spreadMethod=\"" + spread + "\" read as pad");
        bool userSpace = std::string_view(attr("gradientUnits").value()) == "userSpaceOnUse";
        Geom::Affine units = Geom::identity();
        if (!userSpace) {
            // Fractions of a box need a box with an area. A horizontal line has height 0, so such
            // a gradient is not used for it and the fallback paints.
            if (!localBox || localBox->width() <= 0 || localBox->height() <= 0) return std::nullopt;
            // Maps 0..1 onto the box: for one at (10, 20), 100 wide and 50 high, (0.5, 0.5)
            // becomes (60, 45).
            units = Geom::Affine(localBox->width(), 0, 0, localBox->height(), localBox->left(), localBox->top());
        }
        // Bounding-box fractions are plain numbers; "50%" means 0.5 there.
        auto coord = [&](const char* name, Axis axis, double fallback) {
            pugi::xml_attribute a = attr(name);
            if (!a) return fallback;
            std::optional<double> v;
            if (userSpace) {
                v = parseLength(a.value(), axis);
            } else {
                std::string_view s = trim(a.value());
                v = scanNumber(s);
                if (v && trim(s) == "%") *v /= 100.0;
                else if (v && !trim(s).empty()) v.reset();
            }
            if (!v) fail(g, "bad " + std::string(name) + "=\"" + a.value() + "\" in " + describe(g));
            return checked(g, name, a.value(), *v);
        };
        auto pct = [&](double frac, Axis axis) {
            // Defaults are percentages in SVG. They stay plain fractions in box units, where
            // `units` scales them later, and become shares of the viewport in user space.
            if (!userSpace) return frac;
            return frac * (axis == Axis::X ? viewport_.width() : axis == Axis::Y ? viewport_.height() : std::hypot(viewport_.width(), viewport_.height()) / std::sqrt(2.0));
        };
        if (out.radial) {
            out.center = {coord("cx", Axis::X, pct(0.5, Axis::X)), coord("cy", Axis::Y, pct(0.5, Axis::Y))};
            out.radius = coord("r", Axis::Other, pct(0.5, Axis::Other));
            // The focus falls back to the centre, so the centre has to be read first.
            out.focus = {coord("fx", Axis::X, out.center.x()), coord("fy", Axis::Y, out.center.y())};
            if (out.radius <= 0) return std::nullopt;
        } else {
            out.start = {coord("x1", Axis::X, 0.0), coord("y1", Axis::Y, 0.0)};
            out.end = {coord("x2", Axis::X, pct(1.0, Axis::X)), coord("y2", Axis::Y, 0.0)};
        }
        Geom::Affine own = Geom::identity();
        if (auto t = attr("gradientTransform")) own = parseTransform(g, "gradientTransform", t.value());
        // Applied from left to right: the gradient's own transform, then the box, then the way to
        // the page.
        out.matrix = own * units * ctm;

        // One scene entry per distinct use, named after the gradient element.
        std::string key = id;
        // A gradient used in three different ways is stored as "a", "a-2" and "a-3". A name that
        // is taken is compared in full, so an element whose id really is "a-2" is not mistaken for
        // a copy.
        for (int i = 2;; ++i) {
            auto it = scene_.gradients.find(key);
            if (it == scene_.gradients.end()) break;
            const Gradient& o = it->second;
            if (o.radial == out.radial && o.start == out.start && o.end == out.end && o.center == out.center &&
                o.focus == out.focus && o.radius == out.radius && o.matrix == out.matrix && o.stops == out.stops)
                return key;
            key = id + "-" + std::to_string(i);
        }
        out.id = key;
        scene_.gradients.emplace(key, out);
        return key;
    }

    Paint resolvePaint(const PaintSpec& spec, const Computed& c, pugi::xml_node user, const Geom::OptRect& box,
                       const Geom::Affine& ctm) {
        Paint p;
        switch (spec.kind) {
            case PaintSpec::Kind::None: break;
            case PaintSpec::Kind::Color: p.kind = Paint::Kind::Color; p.color = spec.color; break;
            // Taken from the element being painted and not from the one that set the paint, so an
            // inherited currentColor follows a colour set further down.
            case PaintSpec::Kind::CurrentColor: p.kind = Paint::Kind::Color; p.color = c.color; break;
            case PaintSpec::Kind::Url:
                if (auto id = useGradient(spec.url, user, box, ctm)) {
                    p.kind = Paint::Kind::Gradient;
                    p.gradient = *id;
                } else if (spec.fallback == PaintSpec::Kind::Color) {
                    p.kind = Paint::Kind::Color;
                    p.color = spec.fallbackColor;
                } else if (spec.fallback == PaintSpec::Kind::CurrentColor) {
                    p.kind = Paint::Kind::Color;
                    p.color = c.color;
                }
                break;
        }
        return p;
    }

    Style resolveStyle(const Computed& c, double ownOpacity, pugi::xml_node n, const Geom::OptRect& box,
                       const Geom::Affine& ctm) {
        Style s;
        s.fill = resolvePaint(c.fill, c, n, box, ctm);
        s.fillOpacity = c.fillOpacity;
        s.evenOdd = c.evenOdd;
        s.stroke = resolvePaint(c.stroke, c, n, box, ctm);
        s.strokeOpacity = c.strokeOpacity;
        // The side of the square into which the transform turns a unit square's area: scale(2, 8)
        // has determinant 16, so a stroke of 1 becomes 4. A mirror makes the determinant negative,
        // hence abs.
        const double scale = std::sqrt(std::abs(ctm.det()));
        s.strokeWidth = c.strokeWidth * scale;
        s.cap = c.cap;
        s.join = c.join;
        s.miterLimit = c.miterLimit;
        for (double d : c.dashes) s.dashes.push_back(d * scale);
        s.dashOffset = c.dashOffset * scale;
        // Group and element multiply: 0.5 inside 0.5 gives 0.25. The fill's and stroke's own
        // opacities stay separate, since they may differ.
        s.opacity = c.groupOpacity * ownOpacity;
        return s;
    }

    // ---- shapes ----------------------------------------------------------------------------------

    // The shape's outline in its own user units, or nothing when SVG draws nothing for it.
    std::optional<Geom::PathVector> shapeGeometry(pugi::xml_node n, std::string_view name) {
        Geom::PathVector pv;
        if (name == "path") {
            std::string_view d = trim(n.attribute("d").value());
            if (d.empty()) return std::nullopt;
            try {
                pv = parsePathData(d);
            } catch (const PathDataError& e) {
                // The kind only chooses the wording; both cases end the reading with the element's
                // line and the place inside the data.
                if (e.kind() == PathDataError::Kind::OutOfRange)
                    fail(n, "number out of range in the path data of " + describe(n) + ": " + e.what());
                fail(n, "bad path data in " + describe(n) + ": " + e.what());
            }
            if (pv.empty()) return std::nullopt;
        } else if (name == "rect") {
            double x = lengthAttr(n, "x", Axis::X, 0), y = lengthAttr(n, "y", Axis::Y, 0);
            double w = lengthAttr(n, "width", Axis::X, 0), h = lengthAttr(n, "height", Axis::Y, 0);
            if (w < 0 || h < 0) {
                warn(n, "negative size of " + describe(n) + ": not drawn");
                return std::nullopt;
            }
            if (w == 0 || h == 0) return std::nullopt;
            // A radius that is absent, "auto" or negative counts as not given, and then the other
            // one stands in for it.
            auto radius = [&](const char* attr, Axis axis) -> std::optional<double> {
                pugi::xml_attribute a = n.attribute(attr);
                if (!a || std::string_view(a.value()) == "auto") return std::nullopt;
                double r = lengthAttr(n, attr, axis, 0);
                return r < 0 ? std::nullopt : std::optional<double>(r);
            };
            auto rx = radius("rx", Axis::X), ry = radius("ry", Axis::Y);
            // Order does no harm: with only ry given rx takes it, with only rx given the next line
            // copies it over, and with neither both stay empty and count as 0.
            if (!rx) rx = ry;
            if (!ry) ry = rx;
            // Each radius is cut to half of its side, as rectPath expects: rx 30 on a width of 40
            // becomes 20.
            double rxv = std::min(rx.value_or(0.0), w / 2), ryv = std::min(ry.value_or(0.0), h / 2);
            pv.push_back(rectPath(x, y, w, h, rxv, ryv));
        } else if (name == "circle" || name == "ellipse") {
            double cx = lengthAttr(n, "cx", Axis::X, 0), cy = lengthAttr(n, "cy", Axis::Y, 0);
            double rx = 0, ry = 0;
            if (name == "circle") {
                rx = ry = lengthAttr(n, "r", Axis::Other, 0);
            } else {
                // -1 marks a missing radius, and a negative one in the file is treated in the same
                // way.
                rx = lengthAttr(n, "rx", Axis::X, -1);
                ry = lengthAttr(n, "ry", Axis::Y, -1);
                if (rx < 0 && ry >= 0) rx = ry;  // a missing radius is "auto": the other one
                if (ry < 0 && rx >= 0) ry = rx;
            }
            if (rx < 0 || ry < 0) {
                // An ellipse without any radius is simply not drawn; the warning is for one whose
                // radius was written.
                if (n.attribute("r") || n.attribute("rx") || n.attribute("ry")) warn(n, "negative radius of " + describe(n) + ": not drawn");
                return std::nullopt;
            }
            if (rx == 0 || ry == 0) return std::nullopt;
            pv.push_back(ellipsePath(cx, cy, rx, ry));
        } else if (name == "line") {
            Geom::Path p(Geom::Point(lengthAttr(n, "x1", Axis::X, 0), lengthAttr(n, "y1", Axis::Y, 0)));
            p.appendNew<Geom::LineSegment>(Geom::Point(lengthAttr(n, "x2", Axis::X, 0), lengthAttr(n, "y2", Axis::Y, 0)));
            pv.push_back(p);
        } else {  // polyline, polygon
            std::string_view pts = n.attribute("points").value();
            std::vector<double> v;
            std::string_view s = trim(pts);
            while (!s.empty()) {
                // Kept so that the number can be quoted as written: the text between this and
                // where the scan stopped.
                const std::string_view from = s;
                auto num = scanNumber(s);
                if (!num) {
                    // Text that is no number ends the list, but the points before it are still
                    // drawn. A number out of range, below, ends the whole reading.
                    warn(n, "bad points of " + describe(n) + ": read up to \"" + std::string(s.substr(0, std::min<std::size_t>(s.size(), 24))) +
                                "\" (at character " + std::to_string(s.data() - pts.data() + 1) + "), which is no number");
                    break;
                }
                if (!std::isfinite(*num) || std::abs(*num) > kMaxNumber)
                    fail(n, "number out of range in the points of " + describe(n) + ": \"" +
                                std::string(from.substr(0, from.size() - s.size())) + "\" (at character " +
                                std::to_string(from.data() - pts.data() + 1) + ")");
                v.push_back(*num);
                skipCommaWsp(s);
            }
            if (v.size() % 2 == 1) {
                warn(n, "odd number of coordinates in the points of " + describe(n) + ": the last one ignored");
                v.pop_back();
            }
            // Two points are the least that draws a line.
            if (v.size() < 4) return std::nullopt;
            Geom::Path p(Geom::Point(v[0], v[1]));
            for (std::size_t i = 2; i + 1 < v.size(); i += 2) p.appendNew<Geom::LineSegment>(Geom::Point(v[i], v[i + 1]));
            if (name == "polygon") closeOutline(p);
            pv.push_back(p);
        }
        return pv;
    }

    Geom::PathVector placed(pugi::xml_node n, Geom::PathVector pv, const Geom::Affine& ctm) const {
        if (!ctm.isIdentity()) pv *= ctm;
        // Checked after the transform, since a modest shape can be scaled out of range. The
        // negated comparison also catches a coordinate that is not a number, for which
        // maxAbsCoordinate gives infinity.
        if (!(maxAbsCoordinate(pv) <= kMaxCoordinate))
            fail(n, "coordinates of " + describe(n) + " out of range (beyond " + std::to_string(static_cast<long>(kMaxCoordinate)) + " pt)");
        return pv;
    }

    Geom::Affine elementTransform(pugi::xml_node n, const Geom::Affine& parentCtm) const {
        // The element's own transform stands on the left, so it applies before those of its
        // ancestors.
        if (auto t = n.attribute("transform")) return parseTransform(n, "transform", t.value()) * parentCtm;
        return parentCtm;
    }

    std::string nameOf(pugi::xml_node n) const {
        // The first attribute present wins, even when its value is empty.
        for (const char* attr : {"data-name", "inkscape:label", "id"})
            if (auto a = n.attribute(attr)) return a.value();
        return {};
    }

    // The shapes of a clip path as they clip an element with transform `ctm`.
    std::vector<Node> readClip(pugi::xml_node user, const std::string& id, const Geom::Affine& ctm,
                               const std::function<Geom::OptRect()>& bounds) {
        auto it = ids_.find(id);
        if (it == ids_.end() || localName(it->second) != "clipPath") {
            warn(user, "clip-path of " + describe(user) + " refers to a missing #" + id + ": not clipped");
            return {};
        }
        pugi::xml_node cp = it->second;
        // A clip path is laid out in the user units of the element it clips, so the transform of
        // that element is the base and not the one of the place where the clip path stands.
        Geom::Affine base = elementTransform(cp, ctm);
        if (std::string_view(cp.attribute("clipPathUnits").value()) == "objectBoundingBox") {
            // Asked for only here, so other clips cost no bounds. The box is already in page
            // units, which is why `ctm` is left out of the base below.
            Geom::OptRect box = bounds();
            if (!box) return {};
            Geom::Affine units(box->width(), 0, 0, box->height(), box->left(), box->top());
            base = (cp.attribute("transform") ? parseTransform(cp, "transform", cp.attribute("transform").value())
                                              : Geom::Affine(Geom::identity())) * units;
        }
        std::vector<Node> shapes;
        // Starts from the defaults: clip shapes inherit from the clip path itself, not from what
        // surrounds it or from the element it clips.
        Computed style;
        applyProperties(cp, style);
        for (pugi::xml_node child : cp.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view name = localName(child);
            if (!kShapes.count(name)) {
                if (!name.empty() && !kSilent.count(name)) warn(child, "<" + std::string(name) + "> in a clip path ignored");
                continue;
            }
            Computed cs = style;
            Own own = applyProperties(child, cs);
            if (own.displayNone) continue;
            Geom::Affine m = elementTransform(child, base);
            auto local = shapeGeometry(child, name);
            if (!local) continue;
            Node shape;
            shape.element = std::string(name);
            shape.id = nameOf(child);
            shape.line = lineOf(child);
            shape.path = placed(child, std::move(*local), m);
            // A clip shape goes by clip-rule, not fill-rule; the field is shared so that users of
            // the scene find it in one place.
            shape.style.edit().evenOdd = cs.clipEvenOdd;
            shape.clipId = id;
            shapes.push_back(std::move(shape));
        }
        return shapes;
    }

    // The box of every anchor and handle, as a path's fast bounds are the box of its control points.
    static Geom::OptRect outlineBounds(const std::vector<Outline>& outlines) {
        Geom::OptRect r;
        for (const Outline& o : outlines)
            for (const hdi::core::ArtboardSegPoint& s : o.segments)
                for (const hdi::core::ArtboardPoint& p : {s.p, s.in, s.out}) r.unionWith(Geom::Rect(p.x, p.y, p.x, p.y));
        return r;
    }

    static Geom::OptRect boundsOf(const std::vector<Node>& nodes) {
        Geom::OptRect r;
        for (const Node& n : nodes) {
            // A shape handed to the callback may have lost its curves by now, so its outlines
            // serve when it has any. A text's width is not known here, and it counts as an upright
            // line from its origin up by the font size.
            if (n.kind == Node::Kind::Shape) r.unionWith(n.outlines.empty() ? n.path.boundsFast() : outlineBounds(n.outlines));
            else if (n.kind == Node::Kind::Text) r.unionWith(Geom::Rect(n.origin, n.origin + Geom::Point(0, -n.fontSize)));
            else r.unionWith(boundsOf(n.children));
        }
        return r;
    }

    Geom::Rect contentBounds() const {
        Geom::OptRect r = boundsOf(scene_.nodes);
        // An empty drawing, or one without width or height such as a single straight line, gets a
        // page of 612 by 792.
        if (!r || r->width() <= 0 || r->height() <= 0) return Geom::Rect(0, 0, 612, 792);
        return *r;
    }

    void readChildren(pugi::xml_node parent, const Ctx& ctx, std::vector<Node>& out, int depth) {
        for (pugi::xml_node child : parent.children())
            if (child.type() == pugi::node_element) readElement(child, ctx, out, depth);
    }

    void readElement(pugi::xml_node n, const Ctx& parentCtx, std::vector<Node>& out, int depth) {
        // The root's children are at depth 1, so this many levels may lie below the root.
        if (depth > kMaxDepth) fail(n, "elements nested too deeply (more than " + std::to_string(kMaxDepth) + " levels)");
        std::string_view name = localName(n);
        if (name.empty() || kSilent.count(name)) return;
        if (auto it = kUnsupported.find(name); it != kUnsupported.end()) {
            warn(n, describe(n) + " skipped: " + std::string(it->second));
            return;
        }
        if (name == "text") {
            readText(n, parentCtx, out);
            return;
        }
        const bool group = name == "g" || name == "a" || name == "switch" || name == "svg";
        if (!group && !kShapes.count(name)) {
            warn(n, "unknown element " + describe(n) + " skipped");
            return;
        }
        if (name == "switch") warn(n, "<switch> read as a group: every child is drawn");

        // A copy, so that what this element sets stays with it and its children.
        Ctx ctx = parentCtx;
        Own own = applyProperties(n, ctx.style);
        ctx.ctm = elementTransform(n, parentCtx.ctm);
        if (name == "svg") {
            warn(n, "nested <svg> read as a group without its clipping");
            // On the left, so that the viewBox is fitted first and the element's own transform
            // applies after it.
            ctx.ctm = nestedViewport(n) * ctx.ctm;
        }

        Node node;
        node.element = std::string(name);
        node.id = nameOf(n);
        node.line = lineOf(n);
        node.hidden = own.displayNone;
        if (group) {
            node.kind = Node::Kind::Group;
            // Only directly under the root does the mark make a layer; deeper down the element
            // stays a plain group.
            node.layer = depth == 1 && std::string_view(n.attribute("inkscape:groupmode").value()) == "layer";
            // The children get this group's opacity through `inner`. The group's own style is
            // worked out from `ctx` with the opacity passed beside it, or it would count twice.
            Ctx inner = ctx;
            inner.style.groupOpacity *= own.opacity;
            giveShared(node.style, lastStyle_, resolveStyle(ctx.style, own.opacity, n, Geom::OptRect(), ctx.ctm));
            readChildren(n, inner, node.children, depth + 1);
            // A group that holds nothing is dropped, but a marked layer is kept even when empty.
            if (node.children.empty() && !node.layer) return;
            // Waits for the children because a clip in box units is measured by their bounds.
            if (!own.clipUrl.empty())
                node.clip = readClip(n, own.clipUrl, ctx.ctm, [&] { return boundsOf(node.children); });
        } else {
            auto local = shapeGeometry(n, name);
            if (!local) return;
            node.kind = Node::Kind::Shape;
            // Only a gradient in bounding-box units asks for the shape's own bounds.
            const bool gradient = ctx.style.fill.kind == PaintSpec::Kind::Url || ctx.style.stroke.kind == PaintSpec::Kind::Url;
            // Taken before placed() moves the outline away, and in the shape's own units: the
            // gradient's matrix adds `ctm` itself.
            const Geom::OptRect box = gradient ? local->boundsFast() : Geom::OptRect();
            node.path = placed(n, std::move(*local), ctx.ctm);
            giveShared(node.style, lastStyle_, resolveStyle(ctx.style, own.opacity, n, box, ctx.ctm));
            // visibility is inherited and a child may turn it back on, so it hides single shapes
            // and not their group; display hides the group as a whole.
            node.hidden = node.hidden || !ctx.style.visible;
            if (!own.clipUrl.empty())
                node.clip = readClip(n, own.clipUrl, ctx.ctm, [&] { return node.path.boundsFast(); });
        }
        if (!own.clipUrl.empty()) node.clipId = own.clipUrl;
        // Comes last, once style, box and clip have been taken from the path, because the callback
        // may empty it.
        if (node.kind == Node::Kind::Shape && shapeRead_) shapeRead_(node);
        out.push_back(std::move(node));
    }

    // ---- text ------------------------------------------------------------------------------------

    // Removes the character data made of blanks alone from everything but text elements, where a blank
    // between spans is part of the text. Walks the tree without recursion: a file may nest elements deeper
    // than the reader goes.
    static void dropBlanksOutsideText(pugi::xml_node top) {
        auto blank = [](const char* s) { return std::string_view(s).find_first_not_of(" \t\r\n") == std::string_view::npos; };
        pugi::xml_node n = top.first_child();
        while (n) {
            pugi::xml_node next;
            // Goes down into any element but a text, whose whole content is passed over and so
            // keeps its blanks.
            if (n.type() == pugi::node_element && n.first_child() && localName(n) != "text") {
                next = n.first_child();
            } else {
                // With nothing to go down into, the nearest following sibling comes next, looked
                // for on each level up to `top`. Finding none ends the walk.
                for (pugi::xml_node up = n; up && up != top; up = up.parent()) {
                    if ((next = up.next_sibling())) break;
                }
            }
            // The next node is known by now, which matters because removing this one ends its
            // links.
            if (n.type() == pugi::node_pcdata && blank(n.value())) n.parent().remove_child(n);
            n = next;
        }
    }

    // The characters of a text element and its spans, in order. A span placed on its own (x, y, dx, dy,
    // rotate) is read in line with the rest, and told; other content (a text path, a link) is left out, told.
    void collectText(pugi::xml_node n, std::string& out, bool& placedSpans) {
        for (pugi::xml_node c : n.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                out += c.value();
                continue;
            }
            if (c.type() != pugi::node_element) continue;
            const std::string_view name = localName(c);
            if (name == "tspan") {
                for (const char* a : {"x", "y", "dx", "dy", "rotate"}) placedSpans = placedSpans || c.attribute(a);
                // The same string and flag go down, so characters keep their order: a "b" in a
                // span between "a" and "c" gives "abc". The flag is set and never cleared.
                collectText(c, out, placedSpans);
            } else if (!name.empty() && !kSilent.count(name)) {
                warn(c, describe(c) + " in a text skipped: only its characters and spans are read");
            }
        }
    }

    // White space as SVG lays it out: line breaks go, tabs become blanks, and (unless xml:space="preserve")
    // runs of blanks become one and the ends are trimmed.
    static std::string laidOut(const std::string& raw, bool preserve) {
        std::string out;
        for (char ch : raw) {
            // A line break leaves no blank unless white space is preserved, so two words parted by
            // a break alone run together.
            if (ch == '\n' || ch == '\r') {
                if (preserve) out += ' ';
                continue;
            }
            if (ch == '\t') ch = ' ';
            // Looks at what was written so far, so blanks on both sides of a line break also
            // become one: "Hello", blank, break, blank, "world" gives "Hello world".
            if (!preserve && ch == ' ' && (out.empty() || out.back() == ' ')) continue;
            out += ch;
        }
        if (!preserve && !out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }

    // The first length of a coordinate list ("10 20 30" places characters one by one; the text starts at the
    // first).
    double firstLength(pugi::xml_node n, const char* attr, Axis axis, bool& more) const {
        pugi::xml_attribute a = n.attribute(attr);
        if (!a) return 0;
        std::string_view s = trim(a.value());
        const std::size_t end = std::min(s.find_first_of(" \t\r\n,"), s.size());
        // Set but never cleared, so the calls for x and y can share one flag. "10 20 30" gives 10
        // and sets it.
        more = more || !trim(s.substr(end)).empty();
        auto v = parseLength(s.substr(0, end), axis);
        if (!v) fail(n, "bad length in " + std::string(attr) + "=\"" + a.value() + "\" of " + describe(n));
        return checked(n, attr, a.value(), *v);
    }

    // A text element as point text: its characters from the baseline origin at its first x and y, in its font
    // size and fill. What point text cannot hold is told and left out.
    void readText(pugi::xml_node n, const Ctx& parentCtx, std::vector<Node>& out) {
        Ctx ctx = parentCtx;
        const Own own = applyProperties(n, ctx.style);
        ctx.ctm = elementTransform(n, parentCtx.ctm);
        bool perCharacter = false, placedSpans = false;
        const Geom::Point at(firstLength(n, "x", Axis::X, perCharacter), firstLength(n, "y", Axis::Y, perCharacter));
        std::string raw;
        collectText(n, raw, placedSpans);
        const std::string text = laidOut(raw, std::string_view(n.attribute("xml:space").value()) == "preserve");
        // Ahead of the warnings below, so a text with nothing to show gives none of them.
        if (text.empty()) return;
        const std::string what = describe(n);
        if (perCharacter || n.attribute("dx") || n.attribute("dy") || n.attribute("rotate"))
            warn(n, "the places of single characters of " + what + " are not kept: it is read as one line from its first x and y");
        if (placedSpans) warn(n, "spans placed on their own in " + what + " are read in line with the rest");
        if (n.attribute("textLength")) warn(n, "textLength of " + what + " ignored");
        if (ctx.style.textAnchor != "start")
            warn(n, "text-anchor " + ctx.style.textAnchor + " of " + what + " read as start: the text begins at its x");
        // Point text stands upright: a turn, slant or mirror of its transform keeps only its size.
        const Geom::Affine& m = ctx.ctm;
        const double scale = std::sqrt(std::abs(m.det()));
        // Passes without a warning only for an even, upright scaling: no skew terms and two equal
        // factors above 0. The tolerance grows with the scale, so that large drawings are not
        // reported for rounding.
        if (std::abs(m[1]) > 1e-9 * scale || std::abs(m[2]) > 1e-9 * scale || m[0] <= 0 || m[3] <= 0 ||
            std::abs(m[0] - m[3]) > 1e-9 * scale)
            warn(n, what + " is turned, slanted, mirrored or stretched: it is read upright at its size");
        if (!own.clipUrl.empty()) warn(n, "clip-path of " + what + " ignored: a text is not clipped");
        Node node;
        node.kind = Node::Kind::Text;
        node.element = "text";
        node.id = nameOf(n);
        node.line = lineOf(n);
        node.hidden = own.displayNone || !ctx.style.visible;
        giveShared(node.style, lastStyle_, resolveStyle(ctx.style, own.opacity, n, Geom::OptRect(), m));
        if (node.style->stroke.kind != Paint::Kind::None && node.style->strokeWidth > 0)
            warn(n, "the outline (stroke) of " + what + " is not kept: text is filled only");
        if (node.style->fill.kind == Paint::Kind::Gradient)
            warn(n, what + " is filled with its gradient's first colour: text takes one colour");
        node.text = text;
        node.origin = at * m;
        // Point text has no transform of its own, so the scale goes into the size: 12 under
        // scale(2) becomes 24.
        node.fontSize = ctx.style.fontSize * scale;
        if (!(std::abs(node.origin.x()) <= kMaxCoordinate && std::abs(node.origin.y()) <= kMaxCoordinate))
            fail(n, "coordinates of " + what + " out of range (beyond " + std::to_string(static_cast<long>(kMaxCoordinate)) + " pt)");
        // A scale of 0 leaves no size. The negated test also catches a size that is not a number.
        if (!(node.fontSize > 0 && node.fontSize <= kMaxNumber)) {
            warn(n, what + " has no size: not drawn");
            return;
        }
        out.push_back(std::move(node));
    }

    struct ViewBoxFit {
        double sx = 1, sy = 1;  // user units to viewport units
        Geom::Point align;      // where the scaled viewBox's corner lies in the viewport
    };

    // The viewBox of an element, or nothing when it has none.
    std::optional<Geom::Rect> viewBoxOf(pugi::xml_node n) const {
        pugi::xml_attribute vb = n.attribute("viewBox");
        // A missing viewBox is fine, a bad one ends the reading. What is returned has sides above
        // 0, so callers may divide by them.
        if (!vb) return std::nullopt;
        auto v = parseNumberList(vb.value());
        if (!v || v->size() != 4) fail(n, std::string("bad viewBox=\"") + vb.value() + "\" (it takes four numbers: x, y, width, height)");
        for (double x : *v) checked(n, "viewBox", vb.value(), x);
        if ((*v)[2] <= 0 || (*v)[3] <= 0) fail(n, std::string("bad viewBox=\"") + vb.value() + "\" (its width and height must be above 0)");
        return Geom::Rect::from_xywh((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
    }

    // A viewBox fitted into a viewport of width × height by preserveAspectRatio: "none" stretches it, else it
    // is scaled alike on both axes to fit inside (meet, the default) or to cover (slice), and aligned.
    ViewBoxFit fitViewBox(pugi::xml_node n, const Geom::Rect& box, double width, double height) {
        // Begins with a separate factor for each axis, which is already the result for "none".
        ViewBoxFit fit{width / box.width(), height / box.height(), {}};
        // [defer] <align> [meet | slice], the keywords read without regard to case as renderers do.
        std::string par = lower(trim(n.attribute("preserveAspectRatio").value()));
        std::vector<std::string_view> words;
        for (std::string_view rest = par; !(rest = trim(rest)).empty();) {
            const std::size_t end = std::min(rest.find_first_of(" \t\r\n\f"), rest.size());
            words.push_back(rest.substr(0, end));
            rest.remove_prefix(end);
        }
        // "defer" changes nothing here and is taken off so that the alignment comes first.
        if (!words.empty() && words.front() == "defer") words.erase(words.begin());
        double fx = 0.5, fy = 0.5;
        bool slice = false, none = false, valid = true;
        if (!words.empty()) {
            const std::string_view align = words.front();
            // The length is tested first, which keeps the two indexes inside the word.
            const bool keyword = align.size() == 8 && align[0] == 'x' && align[4] == 'y';
            // -1 marks an unknown part, which the test for validity below turns down.
            auto part = [&](std::string_view p) { return p == "min" ? 0.0 : p == "mid" ? 0.5 : p == "max" ? 1.0 : -1.0; };
            none = align == "none";
            if (keyword) {
                fx = part(align.substr(1, 3));
                fy = part(align.substr(5, 3));
            }
            valid = (none || (keyword && fx >= 0 && fy >= 0)) && words.size() <= 2 &&
                    (words.size() < 2 || words[1] == "meet" || words[1] == "slice");
            slice = valid && words.size() == 2 && words[1] == "slice";
        } else {
            // Without words the attribute must be absent or blank; "defer" on its own also gets
            // here and is bad.
            valid = par.empty();
        }
        if (!valid) {
            warn(n, "bad preserveAspectRatio=\"" + std::string(n.attribute("preserveAspectRatio").value()) + "\" of " + describe(n) +
                        ": read as xMidYMid meet");
            // All of them are set back, as a half-understood value may have changed some already.
            fx = fy = 0.5;
            slice = none = false;
        }
        if (none) return fit;
        // A viewBox of 100 by 50 in a viewport of 200 by 200 has the ratios 2 and 4. meet takes 2
        // and leaves 100 of the height, so "mid" moves the art down by 50; slice takes 4, and
        // "mid" moves it left by 100.
        const double s = slice ? std::max(fit.sx, fit.sy) : std::min(fit.sx, fit.sy);
        fit.sx = fit.sy = s;
        fit.align = Geom::Point(fx * (width - box.width() * s), fy * (height - box.height() * s));
        return fit;
    }

    // A viewport's size: its width and height when given, else what its viewBox's shape makes of the one
    // given, else the viewBox's own size. A size in percent, of a window the file cannot know, counts as not
    // given, as renderers of standalone files read it.
    std::pair<double, double> viewportSize(pugi::xml_node n, const std::optional<Geom::Rect>& box) const {
        auto given = [&](const char* attr, Axis axis) {
            std::string_view v = trim(n.attribute(attr).value());
            // 0 stands for a size that is not given; a negative one is treated alike by the tests
            // below.
            return v.empty() || v == "auto" || v.ends_with("%") ? 0.0 : lengthAttr(n, attr, axis, 0);
        };
        double width = given("width", Axis::X), height = given("height", Axis::Y);
        if (!box) return {width, height};
        if (width <= 0 && height <= 0) return {box->width(), box->height()};
        // At most one side is missing from here on, and it follows the viewBox's shape: 100 by 50
        // with a height of 20 gives a width of 40.
        if (width <= 0) width = height * box->width() / box->height();
        if (height <= 0) height = width * box->height() / box->width();
        return {width, height};
    }

    // The root maps its viewBox as SVG places it in the page, shifted by the viewBox's scaled origin so that
    // a file drawn in points keeps its coordinates. The page is the viewport, whatever of the art it shows:
    // art it clips away is read all the same.
    void setUpViewport(pugi::xml_node root, Ctx& ctx) {
        const std::optional<Geom::Rect> box = viewBoxOf(root);
        const auto [width, height] = viewportSize(root, box);
        if (box) {
            // Inside the root one user unit is one viewBox unit, so percentages refer to the
            // viewBox and not to the page size.
            viewport_ = *box;
            const ViewBoxFit fit = fitViewBox(root, *box, width, height);
            const double x = box->left(), y = box->top();
            // The scaling is made about the viewBox's corner, which then moves to its scaled
            // place. With the viewBox 10 20 100 50 on 200 by 100 the factor is 2 and (10, 20)
            // lands on (20, 40), the corner of the artboard below.
            ctx.ctm = Geom::Translate(-x, -y) * Geom::Scale(fit.sx, fit.sy) *
                      Geom::Translate(fit.align.x() + x * fit.sx, fit.align.y() + y * fit.sy);
            scene_.artboard = Geom::Rect::from_xywh(x * fit.sx, y * fit.sy, width, height);
        } else if (width > 0 && height > 0) {
            // Without a viewBox the user units are the page's own, and the transform stays as it
            // was.
            viewport_ = Geom::Rect(0, 0, width, height);
            scene_.artboard = viewport_;
        }
    }

    // A nested <svg>: its viewBox placed in its viewport at x, y of the parent's user space.
    Geom::Affine nestedViewport(pugi::xml_node n) {
        const Geom::Translate at(lengthAttr(n, "x", Axis::X, 0), lengthAttr(n, "y", Axis::Y, 0));
        const std::optional<Geom::Rect> box = viewBoxOf(n);
        // With no viewBox there is nothing to scale, so width and height are not looked at.
        if (!box) return at;
        auto size = [&](const char* attr, Axis axis, double whole) {
            const double v = lengthAttr(n, attr, axis, whole);
            // A size that is missing or not above 0 takes the whole of the root's viewport.
            return v > 0 ? v : whole;
        };
        const ViewBoxFit fit = fitViewBox(n, *box, size("width", Axis::X, viewport_.width()), size("height", Axis::Y, viewport_.height()));
        // From left to right: the viewBox's corner goes to the origin, is scaled, aligned in the
        // viewport and moved to x, y.
        return Geom::Translate(-box->min()) * Geom::Scale(fit.sx, fit.sy) * Geom::Translate(fit.align) * at;
    }
};

}  // namespace

// Without a buffer to parse in place, read returns a scene or throws, so the result can be taken
// without a test.
Scene readScene(std::string_view text, const std::string& fileName) { return *Reader(text, fileName).read(); }

Scene readSceneFile(const std::filesystem::path& path) { return readSceneFile(path, {}); }

Scene readSceneFile(const std::filesystem::path& path, const std::function<void(Node&)>& shapeRead) {
    // Parsed where it was read, so that a large drawing is not held twice; a file that does not parse is read
    // again to say where it breaks.
    std::string text = readFileText(path);
    // The reader views the same string the parser overwrites, so `text` must stay alive through
    // the call. A parse that fails does so before the walk, so shapeRead sees no shape twice.
    if (std::optional<Scene> scene = Reader(text, path.string(), shapeRead).read(&text)) return std::move(*scene);
    // The fresh text is a temporary that lasts to the end of this statement, which is as long as
    // the reader needs it.
    return *Reader(readFileText(path), path.string(), shapeRead).read();
}

}  // namespace qorhost::svg
