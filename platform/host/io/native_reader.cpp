/*
 * Turns the text of a native file into a Document, or throws an IoError that says where in the
 * file the trouble is. Gradients and symbols are read before the layers, because colours and
 * instances refer to them by name; the art tree is built next, and a last stage sets what needs
 * all art in place, such as references, selection and locks. File ids are mapped to the art made
 * for them, and the map is kept up to date whenever a copy replaces an art. Records of built art
 * point into the parsed JSON, which therefore has to live until reading ends.
 */
#include "platform/host/io/file_text.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/native_codes.h"
#include "platform/host/io/native_format.h"
#include "platform/host/io/svg_reader.h"
#include "platform/values/number_bounds.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace qorhost {
namespace {

using Json = nlohmann::json;
using namespace hdi::core;

// Building art recurses once or more for each level of nesting, so a limit on the depth also
// limits the stack a file can use.
constexpr int kMaxDepth = 256;

// A text of the file as a message quotes it: in quotes, cut after its first characters, so that telling a
// hostile value costs no more than a line.
std::string quoteOf(const std::string& s) {
    constexpr std::size_t kMaxQuoted = 40;
    if (s.size() <= kMaxQuoted) return "\"" + s + "\"";
    // The text is longer than the limit here, so s[cut] is the first byte left out. If that byte
    // continues a UTF-8 character, the cut moves back to the character's start: with a two-byte
    // character at bytes 39 and 40, the cut goes to 39 and the character is dropped whole.
    std::size_t cut = kMaxQuoted;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
    return "\"" + s.substr(0, cut) + "...\"";
}

// A value as a message quotes it: a number, true or false whole, a text cut short, and a list or an object by
// its kind alone (quoting one would recurse as deep as the file nests it).
std::string excerpt(const Json& v) {
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    if (v.is_string()) return quoteOf(v.get_ref<const std::string&>());
    // What is left is a number, true, false or null, so the dump is short.
    return v.dump();
}

// One art made from a file record: where it came from and what it is now.
struct Built {
    // Points into the JSON held by Reader::read, and is valid only while that call runs.
    const Json* rec = nullptr;
    ArtId id = kNoArt;
    // The record's path in the file, such as layers[0].children[2], for messages about it in later
    // stages.
    std::string where;
};

// Art of a subtree in a fixed order (members, then a plug-in art's edit and result groups), so two
// copies of one subtree can be matched art for art.
void preOrder(const Document& d, ArtId id, std::vector<ArtId>& out) {
    // Missing art adds nothing, so the lists of two copies can differ in length; callers compare
    // the lengths before matching by position.
    if (!d.exists(id)) return;
    out.push_back(id);
    for (ArtId c : d.children(id)) preOrder(d, c, out);
    if (d.kind(id) == ArtKind::PluginArt) {
        preOrder(d, d.editGroup(id), out);
        preOrder(d, d.resultGroup(id), out);
    }
}

// Reads one document. The id maps and the list of built art fill up as it goes and read() gives
// the document away at the end, so each document needs a new Reader. All checks end in fail(),
// which throws, and a half-built document is destroyed with the Reader.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    std::unique_ptr<Document> read(std::string_view text) {
        Json j;
        try {
            j = Json::parse(text.begin(), text.end());
        } catch (const Json::exception& e) {  // also a number too large for a double
            std::string what = e.what();
            // The library's messages start with a tag in square brackets, such as
            // [json.exception.parse_error.101]; only the text after it is kept.
            if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
            // The parser quotes the token it last read, which may be as long as the file: its last characters
            // say where it stopped.
            if (auto p = what.find("last read: '"); p != std::string::npos) {
                // 12 is the length of the searched text, so from is the first character of the
                // quoted token and end is its closing quote.
                const std::size_t from = p + 12, end = what.rfind('\'');
                if (end != std::string::npos && end > from + 40) {
                    // Keeps the last 40 bytes of the token: one of 100 bytes becomes "..." and its
                    // bytes from 60 on. The cut then moves forwards past continuation bytes, so
                    // that the kept part starts with a whole UTF-8 character.
                    std::size_t cut = end - 40;
                    while (cut < end && (static_cast<unsigned char>(what[cut]) & 0xC0) == 0x80) ++cut;
                    what = what.substr(0, from) + "..." + what.substr(cut);
                }
            }
            throw IoError(file_, "malformed JSON: " + what);
        }
        if (!j.is_object()) fail("", "not a Quorvane document (the file holds no JSON object)");
        if (!j.contains("format") || j["format"] != kNativeFormatName)
            fail("", std::string("not a Quorvane document (\"format\" is not \"") + kNativeFormatName + "\")");
        // The version is checked before anything else is read, so a newer file is refused for its
        // version and not for some field this reader does not know.
        std::int64_t version = integer(member(j, "version", ""), "version");
        if (version < 1) fail("version", "bad version " + std::to_string(version));
        if (version > kNativeFormatVersion)
            fail("version", "made by a newer version of the format (" + std::to_string(version) + ")");

        doc_ = std::make_unique<Document>();
        Document& d = *doc_;
        // The order matters. color() refuses a gradient the document does not hold yet, so
        // gradients come before whatever has colours, and an instance needs its symbol, so symbols
        // come before layers.
        readGradients(j);
        readSwatches(j);
        readSymbols(j);
        readLayers(j);
        // Symbol definitions and layers are finished together, once all ids are final, so a
        // dictionary in a definition can refer to art in a layer and the other way round.
        finish(all_);
        checkDrawnSize();

        // The settings from here on are optional: a field that is absent leaves what the new
        // document started with.
        if (j.contains("rulerUnits")) {
            auto u = rulerUnitsFromName(string(j["rulerUnits"], "rulerUnits"));
            if (!u) fail("rulerUnits", "unknown ruler units " + excerpt(j["rulerUnits"]));
            d.setRulerUnits(*u);
        }
        if (j.contains("colorModel")) {
            auto m = colorModelFromName(string(j["colorModel"], "colorModel"));
            if (!m) fail("colorModel", "unknown colour model " + excerpt(j["colorModel"]));
            d.setColorModel(*m);
        }
        if (j.contains("artboard") && !d.setArtboard(rect(j["artboard"], "artboard")))
            fail("artboard", "the artboard is empty");
        if (j.contains("view")) readView(j["view"]);
        if (j.contains("currentStyle")) d.setCurrentStyle(style(j["currentStyle"], "currentStyle"));
        if (j.contains("dictionary")) {
            Dictionary dict = dictionary(j["dictionary"], "dictionary", 0);
            // The document's own dictionary uses the same file ids as the art, so it too must wait
            // until the tree is built.
            remapRefs(dict);
            d.editDocumentDictionary() = std::move(dict);
        }
        // Reading filled the document through its editing calls; a document just read has no
        // changes to save.
        d.setModified(false);
        return std::move(doc_);
    }

private:
    std::string file_;
    std::unique_ptr<Document> doc_;
    std::unique_ptr<Document> standIn_;  // holds the art of every stand-in symbol: an empty group
    ArtId standInArt_ = kNoArt;
    std::map<std::int64_t, ArtId> ids_;  // file id -> art
    // Ids claimed so far in the whole file, by symbol art, layers and plug-in groups alike. An id
    // is claimed before its art is made, so this cannot be read off ids_.
    std::set<std::int64_t> seenIds_;
    std::vector<Built> all_;             // every art of the document, final ids

    Document& standIn() {
        if (!standIn_) {
            standIn_ = std::make_unique<Document>();
            standInArt_ = standIn_->newArt(ArtKind::Group, PaintOrder::InsideOnTop, kNoArt);
        }
        return *standIn_;
    }

    // Being noreturn, it can end a function that returns a value, as in color() and value(). An
    // empty where leaves the place out of the message.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw IoError(file_, where.empty() ? what : where + ": " + what);
    }

    // ---- typed fields ----------------------------------------------------------------------------

    const Json& member(const Json& o, const char* key, const std::string& where) const {
        // The check for an object comes first, so callers can pass any JSON value. The reference
        // returned points into o.
        if (!o.is_object()) fail(where, "object expected");
        auto it = o.find(key);
        if (it == o.end()) fail(where, std::string("\"") + key + "\" missing");
        return *it;
    }
    // Paths grow piece by piece: "layers" with index 0 gives "layers[0]", and that with "name"
    // gives "layers[0].name". At the top level the key stands alone.
    static std::string at(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }
    static std::string at(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }

    // Takes whole numbers as well as fractions. The limit holds for both signs and is itself
    // allowed: with 1e3, both -1000 and 1000 pass and 1000.5 does not.
    double number(const Json& v, const std::string& where, double limit = kMaxCoordinate) const {
        if (!v.is_number()) fail(where, "number expected, found " + std::string(v.type_name()));
        double x = v.get<double>();
        if (!std::isfinite(x)) fail(where, "not a finite number");
        if (std::abs(x) > limit) fail(where, "number out of range (" + excerpt(v) + ")");
        return x;
    }
    std::int64_t integer(const Json& v, const std::string& where) const {
        // A number written with a fraction is refused even when the fraction is zero: 3 passes,
        // 3.0 does not.
        if (!v.is_number_integer()) fail(where, "whole number expected, found " + excerpt(v));
        return v.get<std::int64_t>();
    }
    bool boolean(const Json& v, const std::string& where) const {
        if (!v.is_boolean()) fail(where, "true or false expected, found " + excerpt(v));
        return v.get<bool>();
    }
    std::string string(const Json& v, const std::string& where) const {
        if (!v.is_string()) fail(where, "text expected, found " + std::string(v.type_name()));
        return v.get<std::string>();
    }
    // A size of 0 means any length, so this cannot be used to demand an empty list.
    const Json& array(const Json& v, const std::string& where, std::size_t size = 0) const {
        if (!v.is_array()) fail(where, "list expected, found " + std::string(v.type_name()));
        if (size && v.size() != size) fail(where, "list of " + std::to_string(size) + " expected");
        return v;
    }
    bool flag(const Json& o, const char* key, const std::string& where, bool fallback = false) const {
        auto it = o.find(key);
        // Only an absent flag takes the fallback; one that is present but not true or false is an
        // error.
        return it == o.end() ? fallback : boolean(*it, at(where, key));
    }

    ArtboardPoint point(const Json& v, const std::string& where) const {
        array(v, where, 2);
        return {number(v[0], where), number(v[1], where)};
    }
    TransformMatrix matrix(const Json& v, const std::string& where) const {
        array(v, where, 6);
        double m[6];
        for (std::size_t i = 0; i < 6; ++i) m[i] = number(v[i], at(where, i));
        return {m[0], m[1], m[2], m[3], m[4], m[5]};
    }
    Angle angle(const Json& v, const std::string& where) const {
        // Two forms are read: a bare number is degrees, and {"radians": r} gives radians.
        if (v.is_object()) return Angle::radians(number(member(v, "radians", where), at(where, "radians")));
        return Angle::degrees(number(v, where));
    }
    ArtboardRect rect(const Json& v, const std::string& where) const {
        array(v, where, 4);
        return {number(v[0], where), number(v[1], where), number(v[2], where), number(v[3], where)};
    }

    ArtColor color(const Json& v, const std::string& where) const {
        std::string type = string(member(v, "type", where), at(where, "type"));
        // Reads exactly n components into the front of a four-place array and leaves the rest 0,
        // so n must not exceed 4. The bound of 1000 only stops absurd values; it is not the range
        // of a colour channel.
        auto comps = [&](const char* key, std::size_t n) {
            const Json& a = array(member(v, key, where), at(where, key), n);
            std::array<double, 4> c{};
            for (std::size_t i = 0; i < n; ++i) c[i] = number(a[i], at(at(where, key), i), 1e3);
            return c;
        };
        // A spot name changes the result for rgb and cmyk only, and an empty one counts as none.
        // It is read before the type is looked at, so a spot that is not a text is an error for
        // any type.
        std::string spot = v.contains("spot") ? string(v["spot"], at(where, "spot")) : std::string();
        if (type == "none") return ArtColor::none();
        if (type == "gray") return ArtColor::fromGray(number(member(v, "gray", where), at(where, "gray"), 1e3));
        if (type == "rgb") {
            auto c = comps("rgb", 3);
            return spot.empty() ? ArtColor::fromRGB(c[0], c[1], c[2]) : ArtColor::spotRGB(spot, c[0], c[1], c[2]);
        }
        if (type == "cmyk") {
            auto c = comps("cmyk", 4);
            return spot.empty() ? ArtColor::fromCMYK(c[0], c[1], c[2], c[3]) : ArtColor::spotCMYK(spot, c[0], c[1], c[2], c[3]);
        }
        if (type == "lab") {
            auto c = comps("lab", 3);
            return ArtColor::fromLab({c[0], c[1], c[2]});
        }
        if (type == "gradient") {
            GradientColor g;
            g.gradient = string(member(v, "gradient", where), at(where, "gradient"));
            // A gradient colour refers to its gradient by name, so the name must already be in the
            // document.
            if (!doc_->gradient(g.gradient)) fail(at(where, "gradient"), "no gradient named " + quoteOf(g.gradient));
            if (v.contains("origin")) g.origin = point(v["origin"], at(where, "origin"));
            if (v.contains("angle")) g.angle = angle(v["angle"], at(where, "angle"));
            if (v.contains("length")) g.length = number(v["length"], at(where, "length"));
            if (v.contains("matrix")) g.matrix = matrix(v["matrix"], at(where, "matrix"));
            if (v.contains("highlightAngle")) g.highlightAngle = angle(v["highlightAngle"], at(where, "highlightAngle"));
            if (v.contains("highlightLength")) g.highlightLength = number(v["highlightLength"], at(where, "highlightLength"));
            return ArtColor::gradient(g);
        }
        if (type == "pattern") {
            PatternColor p;
            // The pattern is kept by name alone; the name is not looked up here.
            p.pattern = string(member(v, "pattern", where), at(where, "pattern"));
            if (v.contains("matrix")) p.matrix = matrix(v["matrix"], at(where, "matrix"));
            return ArtColor::pattern(p);
        }
        fail(at(where, "type"), "unknown colour type " + quoteOf(type));
    }

    // Fields that are absent keep the defaults of PathStyle, with one exception: once a fill or
    // stroke object is present, its missing flags are read as false. So a fill with a colour but
    // no "on" is switched off.
    PathStyle style(const Json& v, const std::string& where) const {
        PathStyle s;
        if (!v.is_object()) fail(where, "object expected");
        if (v.contains("fill")) {
            const Json& f = v["fill"];
            std::string w = at(where, "fill");
            s.fill.on = flag(f, "on", w);
            if (f.contains("color")) s.fill.color = color(f["color"], at(w, "color"));
            s.fill.overprint = flag(f, "overprint", w);
            s.fill.evenOdd = flag(f, "evenOdd", w);
        }
        if (v.contains("stroke")) {
            const Json& k = v["stroke"];
            std::string w = at(where, "stroke");
            s.stroke.on = flag(k, "on", w);
            if (k.contains("color")) s.stroke.color = color(k["color"], at(w, "color"));
            s.stroke.overprint = flag(k, "overprint", w);
            if (k.contains("width")) {
                s.stroke.width = number(k["width"], at(w, "width"));
                if (s.stroke.width < 0) fail(at(w, "width"), "negative stroke width");
            }
            if (k.contains("cap")) {
                auto c = capFromName(string(k["cap"], at(w, "cap")));
                if (!c) fail(at(w, "cap"), "unknown cap " + excerpt(k["cap"]));
                s.stroke.cap = *c;
            }
            if (k.contains("join")) {
                auto jn = joinFromName(string(k["join"], at(w, "join")));
                if (!jn) fail(at(w, "join"), "unknown join " + excerpt(k["join"]));
                s.stroke.join = *jn;
            }
            if (k.contains("miterLimit")) {
                s.stroke.miterLimit = number(k["miterLimit"], at(w, "miterLimit"));
                if (s.stroke.miterLimit <= 0) fail(at(w, "miterLimit"), "miter limit must be above 0");
            }
            if (k.contains("dash")) {
                const Json& a = array(k["dash"], at(w, "dash"));
                for (std::size_t i = 0; i < a.size(); ++i) {
                    double x = number(a[i], at(at(w, "dash"), i));
                    // A length of 0 is accepted; only negative lengths are refused.
                    if (x < 0) fail(at(at(w, "dash"), i), "negative dash length");
                    s.stroke.dash.dashes.push_back(x);
                }
            }
            if (k.contains("dashOffset")) s.stroke.dash.offset = number(k["dashOffset"], at(w, "dashOffset"));
        }
        return s;
    }

    // ---- dictionaries (art references keep their file ids until remapRefs) -------------------------

    // A typed value; a dictionary's entry holds its "key" beside it (`keyed`), which is not part of the value.
    DictValue value(const Json& v, const std::string& where, int depth, bool keyed = false) const {
        // Lists and dictionaries each add one level, since both recurse through here. The count
        // starts at 0 for each dictionary on an art or on the document, apart from the nesting of
        // the art itself.
        if (depth > 64) fail(where, "dictionaries nested too deeply");
        // An entry such as {"key": "a", "integer": 1} needs two members, a value inside a list
        // only one.
        if (!v.is_object() || v.size() < (keyed ? 2u : 1u)) fail(where, "typed value expected, such as {\"integer\": 1}");
        auto has = [&](const char* k) { return v.contains(k); };
        // The type is the name of the member. If a record holds several known types, the first in
        // the order tested here is taken.
        if (has("integer")) return DictValue(integer(v["integer"], at(where, "integer")));
        if (has("real")) {
            const Json& r = v["real"];
            // Non-finite reals are stored by name; JSON has no number for them.
            if (r.is_string()) {
                std::string s = r.get<std::string>();
                if (s == "NaN") return DictValue(std::nan(""));
                if (s == "Infinity") return DictValue(HUGE_VAL);
                if (s == "-Infinity") return DictValue(-HUGE_VAL);
                fail(at(where, "real"), "number expected, found " + excerpt(r));
            }
            return DictValue(number(r, at(where, "real"), 3.5e38));
        }
        if (has("bool")) return DictValue(boolean(v["bool"], at(where, "bool")));
        if (has("string")) return DictValue(string(v["string"], at(where, "string")));
        if (has("array")) {
            const Json& a = array(v["array"], at(where, "array"));
            DictArray out;
            for (std::size_t i = 0; i < a.size(); ++i) out.append(value(a[i], at(at(where, "array"), i), depth + 1));
            return DictValue(std::move(out));
        }
        if (has("dictionary")) return DictValue(dictionary(v["dictionary"], at(where, "dictionary"), depth + 1));
        if (has("art")) {
            std::int64_t id = integer(v["art"], at(where, "art"));
            if (id < 0) fail(at(where, "art"), "bad art reference");
            // For now the reference holds the file's own id in the place of an art id. It must not
            // be used to look up art until remapRefs has replaced it.
            return DictValue(ArtRef{static_cast<ArtId>(id)});
        }
        // This JSON type keeps its members sorted, so "key" may stand before the unknown type; it
        // is stepped over to quote the type instead. The size check above makes sure another
        // member follows.
        auto type = v.begin();
        if (keyed && type.key() == "key") ++type;
        fail(where, "unknown value type " + quoteOf(type.key()));
    }

    Dictionary dictionary(const Json& v, const std::string& where, int depth) const {
        // Entries are a list and not an object because an object's members would come back sorted
        // by name, and the order of entries counts when documents are compared.
        const Json& entries = array(v, where);
        Dictionary d;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::string w = at(where, i);
            std::string key = string(member(entries[i], "key", w), at(w, "key"));
            // The entry is read in place: a copy would recurse as deep as whatever the file nests beside the value.
            d.set(key, value(entries[i], w + " (" + quoteOf(key) + ")", depth, true));
        }
        return d;
    }

    // Must run once ids_ is final. File ids are above 0, so a stored 0 finds nothing and becomes
    // an empty reference, as does the id of art the file does not hold.
    void remapRefs(Dictionary& dict) const {
        dict.forEachArtRef([&](ArtId& id) {
            auto it = ids_.find(static_cast<std::int64_t>(id));
            id = it == ids_.end() ? kNoArt : it->second;  // a reference to nothing stays empty
        });
    }

    // ---- resources -------------------------------------------------------------------------------

    void readGradients(const Json& j) {
        if (!j.contains("gradients")) return;
        const Json& list = array(j["gradients"], "gradients");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string w = at("gradients", i);
            std::string name = string(member(list[i], "name", w), at(w, "name"));
            // Colours find a gradient by its name, so a second one of the same name could not be
            // told apart.
            if (name.empty() || doc_->gradient(name)) fail(at(w, "name"), "empty or repeated gradient name " + quoteOf(name));
            doc_->newGradient(name);
            Gradient* g = doc_->editGradient(name);
            std::string type = list[i].contains("type") ? string(list[i]["type"], at(w, "type")) : "linear";
            if (type != "linear" && type != "radial") fail(at(w, "type"), "unknown gradient type " + quoteOf(type));
            g->type = type == "radial" ? GradientType::Radial : GradientType::Linear;
            // Only the stops listed in the file are to remain, whatever the new gradient started
            // with.
            g->stops.clear();
            const Json& stops = array(member(list[i], "stops", w), at(w, "stops"));
            for (std::size_t k = 0; k < stops.size(); ++k) {
                std::string sw = at(at(w, "stops"), k);
                GradientStop s;
                s.position = number(member(stops[k], "position", sw), at(sw, "position"));
                if (stops[k].contains("midpoint")) s.midpoint = number(stops[k]["midpoint"], at(sw, "midpoint"));
                s.color = color(member(stops[k], "color", sw), at(sw, "color"));
                if (stops[k].contains("opacity")) s.opacity = number(stops[k]["opacity"], at(sw, "opacity"));
                g->insertStop(s);
            }
        }
    }

    void readSwatches(const Json& j) {
        if (!j.contains("swatches")) return;
        const Json& sw = j["swatches"];
        // Fills the main group and the named groups in the same way, so both accept the same
        // swatch records.
        auto group = [&](const Json& list, const std::string& where, SwatchGroup& into) {
            array(list, where);
            for (std::size_t i = 0; i < list.size(); ++i) {
                std::string w = at(where, i);
                into.add(string(member(list[i], "name", w), at(w, "name")), color(member(list[i], "color", w), at(w, "color")));
            }
        };
        SwatchList& list = doc_->editSwatches();
        if (sw.contains("main")) group(sw["main"], "swatches.main", list.main());
        if (sw.contains("groups")) {
            const Json& groups = array(sw["groups"], "swatches.groups");
            for (std::size_t i = 0; i < groups.size(); ++i) {
                std::string w = at("swatches.groups", i);
                SwatchGroup& g = list.addGroup(string(member(groups[i], "name", w), at(w, "name")));
                if (groups[i].contains("swatches")) group(groups[i]["swatches"], at(w, "swatches"), g);
            }
        }
    }

    // ---- the art tree ----------------------------------------------------------------------------

    // Builds the structure and geometry of an art record in document d; names, dictionaries, tags,
    // flags and selection come later, once every art exists.
    ArtId build(Document& d, const Json& rec, PaintOrder order, ArtId relative, const std::string& where, int depth,
                std::vector<Built>& built) {
        // Tested before anything is made at this level, which ends the recursion with build and
        // buildChildren calling each other.
        if (depth > kMaxDepth) fail(where, "art nested too deeply");
        if (!rec.is_object()) fail(where, "art record expected");
        std::string kindName = string(member(rec, "kind", where), at(where, "kind"));
        auto kind = artKindFromName(kindName);
        if (!kind) fail(at(where, "kind"), "unknown kind of art " + quoteOf(kindName));
        std::int64_t fileId = integer(member(rec, "id", where), at(where, "id"));
        // The insert fails for an id claimed anywhere earlier in the file, even in another symbol.
        // Each id thus names one art, as references need.
        if (fileId <= 0 || !seenIds_.insert(fileId).second) fail(at(where, "id"), "missing or repeated id " + std::to_string(fileId));

        // Stays empty when the document refuses the art. The cases below leave the switch without
        // touching such art, and the one check after the switch reports it.
        ArtId id = kNoArt;
        switch (*kind) {
            case ArtKind::Group:
            case ArtKind::CompoundPath: id = d.newArt(*kind, order, relative); break;
            case ArtKind::Path: {
                const Json& segs = array(member(rec, "segments", where), at(where, "segments"));
                std::vector<ArtboardSegPoint> pts;
                for (std::size_t i = 0; i < segs.size(); ++i) {
                    std::string w = at(at(where, "segments"), i);
                    const Json& s = segs[i];
                    // The numbers are three points: the anchor, then the incoming and the outgoing
                    // handle. The seventh item is a flag that may be left out, which means it is
                    // false.
                    if (!s.is_array() || (s.size() != 6 && s.size() != 7)) fail(w, "segment point [x, y, inX, inY, outX, outY, corner] expected");
                    ArtboardSegPoint sp({number(s[0], w), number(s[1], w)}, {number(s[2], w), number(s[3], w)},
                                        {number(s[4], w), number(s[5], w)}, s.size() == 7 && boolean(s[6], w));
                    pts.push_back(sp);
                }
                bool closed = flag(rec, "closed", where);
                id = d.newPath(pts, closed, order, relative);
                if (id == kNoArt) break;
                if (rec.contains("style")) d.setStyle(id, style(rec["style"], at(where, "style")));
                if (rec.contains("widthProfile")) {
                    const Json& wp = array(rec["widthProfile"], at(where, "widthProfile"));
                    std::vector<WidthPoint> profile;
                    for (std::size_t i = 0; i < wp.size(); ++i) {
                        std::string w = at(at(where, "widthProfile"), i);
                        array(wp[i], w, 3);
                        profile.push_back({number(wp[i][0], w), number(wp[i][1], w), static_cast<int>(integer(wp[i][2], w))});
                    }
                    d.setWidthProfile(id, profile);
                }
                break;
            }
            case ArtKind::Text: {
                id = d.newText(rec.contains("text") ? string(rec["text"], at(where, "text")) : std::string(),
                               point(member(rec, "position", where), at(where, "position")), order, relative);
                if (id == kNoArt) break;
                // A record without them (older files) keeps the host's default look.
                const TextData look;
                double size = look.fontSize;
                if (rec.contains("fontSize")) {
                    size = number(rec["fontSize"], at(where, "fontSize"));
                    if (!(size > 0)) fail(at(where, "fontSize"), "font size must be above 0, found " + excerpt(rec["fontSize"]));
                }
                const ArtColor fill = rec.contains("fill") ? color(rec["fill"], at(where, "fill")) : look.fill;
                d.setTextLook(id, size, fill);
                break;
            }
            case ArtKind::Raster:
            case ArtKind::Placed: {
                ArtboardRect b = rect(member(rec, "bounds", where), at(where, "bounds"));
                std::string file = rec.contains("file") ? string(rec["file"], at(where, "file")) : std::string();
                id = d.newPlaced(*kind, b, file, order, relative);
                // The bounds are required; a matrix, if there is one, is set on the art after it
                // was placed by its bounds.
                if (id != kNoArt && rec.contains("matrix") && !d.setArtMatrix(id, matrix(rec["matrix"], at(where, "matrix"))))
                    fail(at(where, "matrix"), "the matrix cannot be used");
                break;
            }
            case ArtKind::SymbolInstance: {
                std::string sym = string(member(rec, "symbol", where), at(where, "symbol"));
                if (!d.symbol(sym)) {
                    // In the document itself the symbol must exist by now. In a scratch document
                    // the main one is asked, and it holds only the definitions listed earlier, so
                    // a definition can name neither a later symbol nor itself. This also rules out
                    // circles of symbols.
                    if (&d == doc_.get() || !doc_->symbol(sym)) fail(at(where, "symbol"), "no symbol named " + quoteOf(sym));
                    // A definition being read names the document's symbol through a stand-in of that name:
                    // copying the symbol (and every symbol it names) into each definition would cost as much
                    // again for every level a file nests them.
                    const Document& stand = standIn();
                    // Once this is done the scratch document knows the name, so further instances
                    // of the same symbol in that definition skip this step.
                    d.addSymbolFrom(stand, sym, standInArt_);
                }
                // A collapsed instance (projected onto a face seen edge-on) is placed whole, then given its matrix.
                TransformMatrix m = matrix(member(rec, "matrix", where), at(where, "matrix"));
                // A matrix whose linear part is all zero, for example, cannot be inverted: the
                // instance is placed with the identity and the real matrix follows in the next
                // step.
                id = d.placeSymbol(sym, m.isSingular() ? TransformMatrix::identity() : m, order, relative);
                if (id != kNoArt && m.isSingular() && !d.setArtMatrix(id, m))
                    fail(at(where, "matrix"), "the matrix cannot be used");
                break;
            }
            case ArtKind::PluginArt:
                id = d.newPluginArt(string(member(rec, "pluginGroup", where), at(where, "pluginGroup")), order, relative);
                break;
            default: break;
        }
        if (id == kNoArt) fail(where, "cannot place " + kindName + " art here");
        // An art is recorded before its members, so parents stand before children in the list, and
        // the first entry is the root. applyNames and readSymbols rely on this.
        built.push_back({&rec, id, where});
        // The id belongs to d. For a symbol definition that is the scratch document, and
        // readSymbols replaces the entry once the definition is copied.
        ids_[fileId] = id;

        if (*kind == ArtKind::Group || *kind == ArtKind::CompoundPath) {
            buildChildren(d, rec, id, where, depth, built, *kind == ArtKind::CompoundPath);
        } else if (*kind == ArtKind::PluginArt) {
            // The two groups come into being with the plug-in art, so they are looked up and not
            // made. Each has a file id and a record of its own and is entered like other art, so
            // that references, dictionaries and flags reach it.
            for (const char* key : {"editGroup", "resultGroup"}) {
                std::string w = at(where, key);
                const Json& g = member(rec, key, where);
                ArtId gid = std::string_view(key) == "editGroup" ? d.editGroup(id) : d.resultGroup(id);
                std::int64_t gFileId = integer(member(g, "id", w), at(w, "id"));
                if (gFileId <= 0 || !seenIds_.insert(gFileId).second) fail(at(w, "id"), "missing or repeated id " + std::to_string(gFileId));
                ids_[gFileId] = gid;
                built.push_back({&g, gid, w});
                // The group counts as a level of its own, between the plug-in art and the group's
                // members.
                buildChildren(d, g, gid, w, depth + 1, built, false);
            }
        }
        return id;
    }

    void buildChildren(Document& d, const Json& rec, ArtId parent, const std::string& where, int depth,
                       std::vector<Built>& built, bool pathsOnly) {
        if (!rec.contains("children")) return;
        const Json& kids = array(rec["children"], at(where, "children"));
        for (std::size_t i = 0; i < kids.size(); ++i) {
            std::string w = at(at(where, "children"), i);
            // Checked before the member is built, so the message names the rule and not just a
            // failed placing.
            if (pathsOnly && (!kids[i].is_object() || !kids[i].contains("kind") || kids[i]["kind"] != "path"))
                fail(w, "a compound path holds paths only");
            // Members are listed top-most first and each goes to the bottom, below those before
            // it: a list of A, B, C ends with A on top and C lowest.
            build(d, kids[i], PaintOrder::InsideOnBottom, parent, w, depth + 1, built);
        }
    }

    // Gives every built art its name. The host makes names unique as they are set; a document may hold
    // several art of one name (duplicates keep their names), so such art is copied in under its name
    // through a scratch document, where the name is free, and takes the place of the renamed one.
    void applyNames(Document& d, std::vector<Built>& built) {
        // Where each art stands among the built and under which file id: a copy that takes an art's place
        // updates its own entries alone, so that a file of many like-named art costs no more for each.
        std::unordered_map<ArtId, std::size_t> builtAt;
        // The reverse of ids_, so that a replaced art's file id is found without a search.
        std::unordered_map<ArtId, std::int64_t> fileIdOf;
        // The two indexes are filled at the first replacement only; a file without repeated names
        // does not pay for them.
        bool indexed = false;
        for (std::size_t i = 0; i < built.size(); ++i) {
            Built& b = built[i];
            // A record without a name asks for the empty name, so a name the host gave on its own
            // is removed.
            std::string wanted = b.rec->contains("name") ? string((*b.rec)["name"], at(b.where, "name")) : std::string();
            if (d.name(b.id) == wanted) continue;
            d.setName(b.id, wanted);
            // Most art is done here. If two art are called "hole", the first gets the name and the
            // second comes out renamed, and only the second goes on. Layers and the groups
            // directly inside plug-in art are not replaced by copies and keep the name they were
            // given.
            if (d.name(b.id) == wanted || d.isLayer(b.id) || d.kind(d.parent(b.id)) == ArtKind::PluginArt) continue;
            Document scratch;
            ArtId copy = scratch.duplicateFrom(d, b.id, PaintOrder::InsideOnTop, kNoArt);
            scratch.setName(copy, wanted);
            // If the name does not hold in the scratch document either, the art stays as it is,
            // under the name the host chose.
            if (scratch.name(copy) != wanted) continue;
            std::vector<ArtId> before;
            // The copy gives new ids to the members as well as to the art itself, so the whole
            // subtree is listed, to be matched with the copy by position.
            preOrder(d, b.id, before);
            ArtId placed = d.duplicateFrom(scratch, copy, PaintOrder::Above, b.id);
            if (placed == kNoArt) continue;
            std::vector<ArtId> after;
            preOrder(d, placed, after);
            // Without equal lengths the two lists cannot be matched, so the copy is dropped and
            // the original stays under its changed name.
            if (after.size() != before.size()) {
                d.dispose(placed);
                continue;
            }
            // The original goes only now, as the copy was placed relative to it.
            d.dispose(b.id);
            if (!indexed) {
                for (std::size_t k = 0; k < built.size(); ++k) {
                    builtAt[built[k].id] = k;
                    fileIdOf[built[k].id] = (*built[k].rec)["id"].get<std::int64_t>();
                }
                indexed = true;
            }
            for (std::size_t k = 0; k < before.size(); ++k) {
                // The old key gives way to the new one, so later rounds find the art again. If art
                // 7 with member 8 became 20 and 21, the entry for 8 now says 21, and when the loop
                // reaches that member it names 21 and not the disposed 8.
                if (auto at = builtAt.find(before[k]); at != builtAt.end()) {
                    const std::size_t index = at->second;
                    builtAt.erase(at);
                    built[index].id = after[k];
                    builtAt[after[k]] = index;
                }
                if (auto fid = fileIdOf.find(before[k]); fid != fileIdOf.end()) {
                    const std::int64_t fileId = fid->second;
                    fileIdOf.erase(fid);
                    // Keeps references right: remapRefs will find the copy under the original's
                    // file id.
                    ids_[fileId] = after[k];
                    fileIdOf[after[k]] = fileId;
                }
            }
        }
    }

    void readSymbols(const Json& j) {
        if (!j.contains("symbols")) return;
        const Json& list = array(j["symbols"], "symbols");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string w = at("symbols", i);
            std::string name = string(member(list[i], "name", w), at(w, "name"));
            // Instances find a symbol by its name, so the name must be present and unique.
            if (name.empty() || doc_->symbol(name)) fail(at(w, "name"), "empty or repeated symbol name " + quoteOf(name));
            // The definition is built in a scratch document and copied in whole.
            Document scratch;
            std::vector<Built> built;
            ArtId root = build(scratch, member(list[i], "art", w), PaintOrder::InsideOnTop, kNoArt, at(w, "art"), 1, built);
            applyNames(scratch, built);
            // applyNames may have put a copy in the root's place, so the id is taken again from
            // the first entry, which is the root's.
            root = built.front().id;
            std::string made = doc_->addSymbolFrom(scratch, name, root);
            // Instances in the file ask for exactly this name, so a symbol that ended up under
            // another one is of no use.
            if (made != name) fail(w, "cannot make the symbol " + quoteOf(name));
            std::vector<ArtId> from, to;
            // The copy in the document has new ids. Both trees are walked in the same order, and
            // equal lengths let the art be matched by position.
            preOrder(scratch, root, from);
            preOrder(*doc_, doc_->symbolArt(name), to);
            if (from.size() != to.size()) fail(w, "cannot make the symbol " + quoteOf(name));
            std::map<ArtId, ArtId> moved;
            for (std::size_t k = 0; k < from.size(); ++k) moved[from[k]] = to[k];
            // Every record of the definition is among those built: their file ids move with them, and no
            // other's need be looked at (which for a file of many symbols would cost as much again each).
            for (Built& b : built) {
                b.id = moved[b.id];
                ids_[(*b.rec)["id"].get<std::int64_t>()] = b.id;
                all_.push_back(b);
            }
        }
    }

    // What the symbols and the layers draw once every instance is drawn out stays within the host's bounds.
    void checkDrawnSize() const {
        // Nested instances multiply: a symbol with 10 instances of a symbol of 10 paths draws 100.
        // A small file can thus ask for a huge drawing, which is why sizes are counted with
        // instances drawn out. This needs the finished tree.
        const auto symbols = doc_->symbolDrawnSizes();
        for (std::size_t i = 0; i < symbols.size(); ++i)
            if (!isWithinDrawnBounds(symbols[i].second))
                fail(at("symbols", i) + " (" + quoteOf(symbols[i].first) + ")",
                     "the symbol " + drawnBoundsText(symbols[i].second));
        const DrawnSize drawing = doc_->drawnSize(doc_->layers());
        if (!isWithinDrawnBounds(drawing)) fail("layers", "the drawing " + drawnBoundsText(drawing));
    }

    void readLayers(const Json& j) {
        Document& d = *doc_;
        const Json& layers = array(member(j, "layers", ""), "layers");
        if (layers.empty()) fail("layers", "a document needs at least one layer");
        // The layer a new document comes with. It is removed only after the file's layers are
        // made, so the document is not left without a layer in between.
        ArtId initial = d.layers().front();
        std::vector<Built> built;
        // Keeps each new layer at its place in the file's list, since the layers are made from
        // last to first.
        std::vector<ArtId> made(layers.size());
        // Layers are listed top-most first and each new layer goes on top.
        for (std::size_t k = layers.size(); k-- > 0;) {
            std::string w = at("layers", k);
            const Json& rec = layers[k];
            if (!rec.is_object() || !rec.contains("kind") || rec["kind"] != "layer") fail(w, "layer expected");
            std::int64_t fileId = integer(member(rec, "id", w), at(w, "id"));
            if (fileId <= 0 || !seenIds_.insert(fileId).second) fail(at(w, "id"), "missing or repeated id " + std::to_string(fileId));
            std::string name = rec.contains("name") ? string(rec["name"], at(w, "name")) : std::string();
            ArtId layer = d.newLayer(name);
            made[k] = layer;
            ids_[fileId] = layer;
        }
        d.dispose(initial);
        // Contents are built in a second pass over the list, when all layers exist.
        for (std::size_t k = 0; k < layers.size(); ++k) {
            std::string w = at("layers", k);
            built.push_back({&layers[k], made[k], w});
            buildChildren(d, layers[k], made[k], w, 1, built, false);
        }
        applyNames(d, built);
        // Copied only after applyNames, so the entries in all_ carry the final ids.
        all_.insert(all_.end(), built.begin(), built.end());
        if (j.contains("currentLayer")) {
            std::int64_t cur = integer(j["currentLayer"], "currentLayer");
            if (cur < 0 || cur >= static_cast<std::int64_t>(layers.size())) fail("currentLayer", "no layer " + std::to_string(cur));
            // The number counts from the top-most layer, the order both of the file and of
            // layers().
            d.setCurrentLayer(d.layers()[static_cast<std::size_t>(cur)]);
        }
    }

    // Dictionaries, tags, flags, dirty state and selection, once every art exists with its final id.
    void finish(const std::vector<Built>& built) {
        // Works in passes over all art, because the steps depend on each other: content first,
        // then selection, then hiding and locks, then the dirty state.
        Document& d = *doc_;
        for (const Built& b : built) {
            const Json& rec = *b.rec;
            if (rec.contains("dictionary")) {
                Dictionary dict = dictionary(rec["dictionary"], at(b.where, "dictionary"), 0);
                remapRefs(dict);
                // Art for which the document gives no dictionary to edit leaves the file's entries
                // unused, though they were still checked.
                if (Dictionary* target = d.editDictionary(b.id)) *target = std::move(dict);
            }
            if (rec.contains("tags")) {
                const Json& tags = rec["tags"];
                if (!tags.is_object()) fail(at(b.where, "tags"), "object of texts expected");
                for (auto it = tags.begin(); it != tags.end(); ++it)
                    d.setTag(b.id, it.key(), string(it.value(), at(at(b.where, "tags"), it.key().c_str())));
            }
            if (flag(rec, "clipMask", b.where)) d.setAttribute(b.id, attr::ClipMask, true);
            if (flag(rec, "groupClipped", b.where)) d.setGroupClipped(b.id, true);
            // This flag is true when absent, so only a stored false needs setting.
            if (!flag(rec, "centerPointVisible", b.where, true)) d.setCenterPointVisible(b.id, false);
        }
        for (const Built& b : built) {
            const Json& rec = *b.rec;
            // A path with a segment selection takes its selection from there, and its "selected"
            // flag is not looked at.
            if (d.kind(b.id) == ArtKind::Path && rec.contains("segmentSelection")) {
                std::string w = at(b.where, "segmentSelection");
                const Json& sel = array(rec["segmentSelection"], w);
                // The entries go with the segment points by position, so there must be exactly one
                // for each.
                if (sel.size() != d.segmentCount(b.id)) fail(w, "one entry per segment point expected");
                for (std::size_t i = 0; i < sel.size(); ++i) {
                    std::int64_t bits = integer(sel[i], at(w, i));
                    // Three bits are allowed, so the values run from 0 to 7. The check also makes
                    // the narrowing to eight bits below lossless.
                    if (bits < 0 || bits > 7) fail(at(w, i), "bad selection bits " + std::to_string(bits));
                    d.setSegmentSelection(b.id, i, static_cast<std::uint8_t>(bits));
                }
            } else if (flag(rec, "selected", b.where)) {
                d.select(b.id);
            }
        }
        // Locks and hiding last: nothing can be put into locked or hidden containers.
        for (const Built& b : built) {
            if (flag(*b.rec, "hidden", b.where)) d.setHidden(b.id, true);
            if (flag(*b.rec, "locked", b.where)) d.setLocked(b.id, true);
        }
        // Plug-in art is dirty exactly as saved; building its groups marked it.
        for (const Built& b : built) {
            if (d.kind(b.id) != ArtKind::PluginArt) continue;
            if (flag(*b.rec, "dirty", b.where)) d.markDirty(b.id);
            else d.clearDirty(b.id);
        }
    }

    void readView(const Json& v) {
        DocumentView& view = doc_->view();
        // The setter tells whether the zoom is acceptable, so the permitted range is kept in the
        // view and not repeated here.
        if (v.contains("zoom") && !view.setZoom(number(v["zoom"], "view.zoom"))) fail("view.zoom", "zoom out of range");
        if (v.contains("center")) view.setCenter(point(v["center"], "view.center"));
        if (v.contains("size")) {
            const Json& s = array(v["size"], "view.size", 2);
            if (!view.setSize({number(s[0], "view.size"), number(s[1], "view.size")})) fail("view.size", "the view is empty");
        }
    }
};

}  // namespace

std::unique_ptr<Document> readNative(std::string_view text, const std::string& fileName) {
    // A new Reader for each call, as its ids and built art belong to one document.
    return Reader(fileName).read(text);
}

std::unique_ptr<Document> openNative(const std::filesystem::path& path) {
    // The path serves as the file name in messages, both for a failed read and for bad content.
    std::unique_ptr<Document> doc = readNative(readFileText(path), path.string());
    doc->setFilePath(path.string());
    doc->setTitle(path.filename().string());
    // Cleared once more after the path and title are set, so that an opened document starts out
    // unchanged.
    doc->setModified(false);
    return doc;
}

}  // namespace qorhost
