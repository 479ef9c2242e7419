/*
 * Turns a document in memory into the text of the native JSON format and saves that text to a
 * file. Small free functions translate points, matrices, colours and styles, while Writer walks
 * the document and calls them as it goes. It first numbers the art, then builds one JSON tree in
 * which art is nested and references between art are given by number. saveNative passes the
 * finished text through the reader before it writes, so a failed check leaves the file on disk as
 * it was. ordered_json keeps keys in the order they are inserted, so the order of the assignments
 * here is the order in the file.
 */
#include "platform/host/io/file_text.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/json_text.h"
#include "platform/host/io/native_codes.h"
#include "platform/host/io/native_format.h"

#include <cmath>
#include <map>

namespace qorhost {
namespace {

using Json = nlohmann::ordered_json;
using namespace hdi::core;

Json point(ArtboardPoint p) { return Json::array({p.x, p.y}); }
Json matrix(const TransformMatrix& m) { return Json::array({m.a, m.b, m.c, m.d, m.tx, m.ty}); }
// Degrees as a plain number; an angle kept in radians says so.
Json angle(Angle a) {
    // The stored value goes out unconverted in both cases, so no precision is lost between units:
    // 90 degrees gives 90, while an angle of 1.5 radians gives {"radians": 1.5}.
    if (a.unit() == Angle::Unit::Degrees) return a.value();
    Json j;
    j["radians"] = a.value();
    return j;
}
Json rect(const ArtboardRect& r) { return Json::array({r.left, r.top, r.right, r.bottom}); }

// "type" tells which other keys follow. The components are read by position, and just as many as
// the type has: one for gray, three for rgb and lab, four for cmyk. None leaves "type" alone.
Json color(const ArtColor& c) {
    Json j;
    const auto& k = c.components();
    switch (c.type()) {
        case ArtColor::Type::None: j["type"] = "none"; break;
        case ArtColor::Type::Gray: j["type"] = "gray"; j["gray"] = k[0]; break;
        case ArtColor::Type::RGB: j["type"] = "rgb"; j["rgb"] = Json::array({k[0], k[1], k[2]}); break;
        case ArtColor::Type::CMYK: j["type"] = "cmyk"; j["cmyk"] = Json::array({k[0], k[1], k[2], k[3]}); break;
        case ArtColor::Type::Lab: j["type"] = "lab"; j["lab"] = Json::array({k[0], k[1], k[2]}); break;
        case ArtColor::Type::Gradient: {
            const GradientColor& g = c.gradientColor();
            j["type"] = "gradient";
            j["gradient"] = g.gradient;
            j["origin"] = point(g.origin);
            j["angle"] = angle(g.angle);
            j["length"] = g.length;
            j["matrix"] = matrix(g.matrix);
            j["highlightAngle"] = angle(g.highlightAngle);
            j["highlightLength"] = g.highlightLength;
            break;
        }
        case ArtColor::Type::Pattern:
            j["type"] = "pattern";
            j["pattern"] = c.patternColor().pattern;
            j["matrix"] = matrix(c.patternColor().matrix);
            break;
    }
    // A spot name is added beside the type and components rather than replacing them, so the
    // colour values stay in the file too.
    if (c.isSpot()) j["spot"] = c.spotName();
    return j;
}

// Colour, width and the other settings are written even when "on" is false, so a fill or stroke
// that is switched off keeps its settings in the file.
Json style(const PathStyle& s) {
    Json fill;
    fill["on"] = s.fill.on;
    fill["color"] = color(s.fill.color);
    fill["overprint"] = s.fill.overprint;
    fill["evenOdd"] = s.fill.evenOdd;
    Json stroke;
    stroke["on"] = s.stroke.on;
    stroke["color"] = color(s.stroke.color);
    stroke["overprint"] = s.stroke.overprint;
    stroke["width"] = s.stroke.width;
    stroke["cap"] = capName(s.stroke.cap);
    stroke["join"] = joinName(s.stroke.join);
    stroke["miterLimit"] = s.stroke.miterLimit;
    stroke["dash"] = s.stroke.dash.dashes;
    stroke["dashOffset"] = s.stroke.dash.offset;
    Json j;
    j["fill"] = fill;
    j["stroke"] = stroke;
    return j;
}

// Holds the state of one pass over a document. The map of numbers is filled before any JSON is
// built, and the const methods that build it then just read the map.
class Writer {
public:
    explicit Writer(const Document& d) : d_(d) {}

    Json document() {
        // Must run before anything else is written. A dictionary may refer to art that comes later
        // in the file, and fileId() would give 0 for art not yet numbered.
        numberAll();
        Json j;
        j["format"] = kNativeFormatName;
        j["version"] = kNativeFormatVersion;
        j["rulerUnits"] = rulerUnitsName(d_.rulerUnits());
        j["colorModel"] = colorModelName(d_.colorModel());
        j["artboard"] = rect(d_.artboard());
        Json view;
        view["zoom"] = d_.view().zoom();
        view["center"] = point(d_.view().center());
        view["size"] = Json::array({d_.view().size().width, d_.view().size().height});
        j["view"] = view;
        j["currentStyle"] = style(d_.currentStyle());
        j["dictionary"] = dictionary(d_.documentDictionary());
        Json gradients = Json::array();
        for (const Gradient* g : d_.gradientsInUse()) {
            Json gj;
            gj["name"] = g->name;
            // Every type other than Radial is written as "linear".
            gj["type"] = g->type == GradientType::Radial ? "radial" : "linear";
            Json stops = Json::array();
            for (const GradientStop& s : g->stops) {
                Json sj;
                sj["position"] = s.position;
                sj["midpoint"] = s.midpoint;
                sj["color"] = color(s.color);
                sj["opacity"] = s.opacity;
                stops.push_back(sj);
            }
            gj["stops"] = stops;
            gradients.push_back(gj);
        }
        j["gradients"] = gradients;
        j["swatches"] = swatches();
        Json symbols = Json::array();
        for (const Symbol& s : d_.symbols()) {
            Json sj;
            sj["name"] = s.name;
            sj["art"] = art(s.art);
            symbols.push_back(sj);
        }
        j["symbols"] = symbols;
        Json layers = Json::array();
        // Position of the current layer in the "layers" array, counted from 0: the third layer
        // gives 2. It stays 0 when no layer matches or there are no layers.
        int current = 0;
        for (std::size_t i = 0; i < d_.layers().size(); ++i) {
            if (d_.layers()[i] == d_.currentLayer()) current = static_cast<int>(i);
            layers.push_back(art(d_.layers()[i]));
        }
        j["layers"] = layers;
        j["currentLayer"] = current;
        return j;
    }

private:
    // Held by reference, not copied, so the document must outlive the writer and should not change
    // between numbering and writing.
    const Document& d_;
    // Maps art in memory to its number in the file. Numbers start at 1, which leaves 0 free to
    // mean "no such art".
    std::map<ArtId, std::int64_t> ids_;

    // An isolation container is not written: its members stand in its place.
    std::vector<ArtId> childrenOf(ArtId id) const {
        // Containers are opened recursively and order is kept: children A, a container holding B
        // and C, then D give A, B, C, D. An id without a node is passed on as it is.
        std::vector<ArtId> out;
        for (ArtId c : d_.children(id)) {
            const ArtNode* n = d_.node(c);
            if (n && n->isolationContainer) {
                for (ArtId cc : childrenOf(c)) out.push_back(cc);
            } else {
                out.push_back(c);
            }
        }
        return out;
    }

    // Numbers the art before its descendants, depth first, using the same childrenOf() as art().
    // An isolation container met among the children therefore gets no number of its own, just as
    // it gets no entry in the file.
    void number(ArtId id) {
        const ArtNode* n = d_.node(id);
        if (!n) return;
        // The right side is evaluated before ids_[id] inserts its entry, so the first art gets 0 +
        // 1 = 1 and the next gets 2. The numbers are unique as long as the walk reaches each art
        // once.
        ids_[id] = static_cast<std::int64_t>(ids_.size()) + 1;
        for (ArtId c : childrenOf(id)) number(c);
        if (n->kind == ArtKind::PluginArt) {
            // The edit and result groups are held in the plugin data and art() writes them from
            // there, so they are numbered explicitly here.
            number(n->plugin->editGroup);
            number(n->plugin->resultGroup);
        }
    }

    void numberAll() {
        // Symbols come before layers, as in document(), so that numbers rise in the order the art
        // appears in the file.
        for (const Symbol& s : d_.symbols()) number(s.art);
        for (ArtId l : d_.layers()) number(l);
    }

    // Returns 0 for art the numbering did not reach, such as an isolation container among a
    // group's children, so a reference to it is written as 0 and not as an error.
    std::int64_t fileId(ArtId id) const {
        auto it = ids_.find(id);
        return it == ids_.end() ? 0 : it->second;
    }

    // Gives an object with a single member whose key is the type. This keeps an integer 1 apart
    // from a real 1, which the bare JSON number might not. Arrays and dictionaries recurse, the
    // latter through dictionary().
    Json value(const DictValue& v) const {
        Json j;
        switch (v.type()) {
            case EntryType::Integer: j["integer"] = *v.integer(); break;
            case EntryType::Real: {
                double r = *v.real();
                // JSON has no number for NaN or the infinities, and the library would write them
                // as null, so they become strings. Finite values are narrowed to float first and
                // written from that.
                if (std::isnan(r)) j["real"] = "NaN";
                else if (std::isinf(r)) j["real"] = r > 0 ? "Infinity" : "-Infinity";
                else j["real"] = shortestFloatValue(static_cast<float>(r));
                break;
            }
            case EntryType::Bool: j["bool"] = *v.boolean(); break;
            case EntryType::String: j["string"] = *v.string(); break;
            case EntryType::Array: {
                Json items = Json::array();
                for (const DictValue& item : v.array()->items()) items.push_back(value(item));
                j["array"] = items;
                break;
            }
            case EntryType::Dictionary: j["dictionary"] = dictionary(*v.dictionary()); break;
            case EntryType::Art: j["art"] = fileId(*v.art()); break;
        }
        return j;
    }

    // Entries form an array in the order the dictionary yields them, and an empty dictionary gives
    // an empty array.
    Json dictionary(const Dictionary& dict) const {
        Json entries = Json::array();
        for (const auto& [key, v] : dict.entries()) {
            Json e;
            e["key"] = key;
            Json typed = value(v);
            // Lifts the typed member up beside the key, so key "size" with integer 3 becomes
            // {"key": "size", "integer": 3} with no nested object.
            for (auto it = typed.begin(); it != typed.end(); ++it) e[it.key()] = it.value();
            entries.push_back(e);
        }
        return entries;
    }

    Json swatches() const {
        // Shared by the main swatches and the named groups, so both lists have the same form; the
        // name of a group is added outside it.
        auto group = [&](const SwatchGroup& g) {
            Json list = Json::array();
            for (const Swatch& s : g.swatches()) {
                Json sj;
                sj["name"] = s.name;
                sj["color"] = color(s.color);
                list.push_back(sj);
            }
            return list;
        };
        Json j;
        j["main"] = group(d_.swatches().main());
        Json groups = Json::array();
        for (const SwatchGroup& g : d_.swatches().groups()) {
            Json gj;
            gj["name"] = g.name();
            gj["swatches"] = group(g);
            groups.push_back(gj);
        }
        j["groups"] = groups;
        return j;
    }

    Json art(ArtId id) const {
        // The id must belong to an existing node, since the pointer is dereferenced directly.
        const ArtNode& n = *d_.node(id);
        Json j;
        j["id"] = fileId(id);
        // Being a layer takes precedence over the node's kind, so "layer" is written whatever kind
        // the node has.
        j["kind"] = n.isLayer ? "layer" : artKindName(n.kind);
        if (!n.name.empty()) j["name"] = n.name;
        // Flags are written just when they depart from the usual state, which keeps the file
        // short. For centerPointVisible the usual state is true, so there it is false that gets
        // written.
        if (n.has(attr::Locked)) j["locked"] = true;
        if (n.has(attr::Hidden)) j["hidden"] = true;
        if (n.has(attr::ClipMask)) j["clipMask"] = true;
        if (n.groupClipped) j["groupClipped"] = true;
        if (!n.centerPointVisible) j["centerPointVisible"] = false;
        // The selection of containers follows their members; paths keep theirs per segment point.
        bool leaf = n.kind != ArtKind::Group && n.kind != ArtKind::CompoundPath && n.kind != ArtKind::PluginArt &&
                    n.kind != ArtKind::Path && !n.isLayer;
        if (leaf && n.has(attr::Selected)) j["selected"] = true;
        if (!n.tags->empty()) {
            Json tags;
            for (const auto& [k, v] : n.tags.get()) tags[k] = v;
            j["tags"] = tags;
        }
        if (!n.dictionary.empty()) j["dictionary"] = dictionary(n.dictionary);
        switch (n.kind) {
            case ArtKind::Path: {
                j["closed"] = n.path.closed;
                Json segs = Json::array();
                // One flat array of seven values per point: the point itself, its in handle, its
                // out handle, then the corner value, as in [x, y, inX, inY, outX, outY, corner].
                for (const ArtboardSegPoint& s : n.path.segments)
                    segs.push_back(Json::array({s.p.x, s.p.y, s.in.x, s.in.y, s.out.x, s.out.y, s.corner}));
                j["segments"] = segs;
                bool anySelected = false;
                for (auto b : n.path.selection) anySelected = anySelected || b != 0;
                // The whole list is written, zeros included, because a value's position tells
                // which point it belongs to: 0, 2, 0 is kept in full, while 0, 0, 0 is left out.
                if (anySelected) j["segmentSelection"] = n.path.selection;
                j["style"] = style(n.path.style.get());
                if (!n.path.widthProfile->empty()) {
                    Json wp = Json::array();
                    for (const WidthPoint& w : n.path.widthProfile.get()) wp.push_back(Json::array({w.fraction, w.width, w.option}));
                    j["widthProfile"] = wp;
                }
                break;
            }
            case ArtKind::Text:
                j["text"] = n.text->text;
                j["position"] = point(n.text->position);
                j["fontSize"] = n.text->fontSize;
                j["fill"] = color(n.text->fill);
                break;
            case ArtKind::Raster:
            // Both kinds store their data in the same member and write the same keys, so "kind"
            // alone tells them apart in the file.
            case ArtKind::Placed:
                j["bounds"] = rect(n.placed->bounds);
                j["matrix"] = matrix(n.placed->matrix);
                j["file"] = n.placed->file;
                break;
            case ArtKind::SymbolInstance:
                j["symbol"] = n.instance->symbol;
                j["matrix"] = matrix(n.instance->matrix);
                break;
            case ArtKind::PluginArt:
                j["pluginGroup"] = n.plugin->pluginGroup;
                j["dirty"] = n.plugin->dirty;
                // Both groups are written in full as nested art, not as numbers that refer to art
                // elsewhere.
                j["editGroup"] = art(n.plugin->editGroup);
                j["resultGroup"] = art(n.plugin->resultGroup);
                break;
            default: break;
        }
        if (n.kind == ArtKind::Group || n.kind == ArtKind::CompoundPath || n.isLayer) {
            Json kids = Json::array();
            // Must use childrenOf(), as number() does. Taking the document's raw children would
            // write isolation containers, which have no number.
            for (ArtId c : childrenOf(id)) kids.push_back(art(c));
            j["children"] = kids;
        }
        return j;
    }
};

}  // namespace

std::string writeNative(const Document& doc) { return prettyJson(Writer(doc).document()); }

void saveNative(const Document& doc, const std::filesystem::path& path) {
    const std::string text = writeNative(doc);
    // A saved document must open again: what the reader would refuse (art beyond the artboard's bound, a
    // number out of range) is refused here, before the file on disk is touched, so that nothing is lost.
    try {
        // The result is dropped, as the call matters just for what it throws. The path given is
        // empty, and the real one is put into the error raised below. Exceptions other than
        // IoError pass through, also before the write.
        readNative(text, "");
    } catch (const IoError& e) {
        throw IoError(path.string(), std::string("not saved, as it would not open again: ") + e.what());
    }
    // Writes the very string that was just read back, not a second rendering of the document.
    writeFileText(path, text);
}

}  // namespace qorhost
