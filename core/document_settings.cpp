#include "core/document_settings.h"

#include "core/document_values.h"
#include "core/prefs_keys.h"
#include "core/stored_view.h"
#include "core/value_bounds.h"
#include "geometry/projection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

namespace mv {

using qorsuite::DictValue;
using Type = qorsuite::DictValue::Type;

namespace {

DictValue* findMutable(DictValue& dict, std::string_view key) {
    for (auto& [k, v] : dict.dictionary)
        if (k == key) return &v;
    return nullptr;
}

void put(DictValue& dict, std::string_view key, DictValue value) {
    if (DictValue* slot = findMutable(dict, key)) *slot = std::move(value);
    else dict.dictionary.emplace_back(std::string(key), std::move(value));
}

void erase(DictValue& dict, std::string_view key) {
    std::erase_if(dict.dictionary, [&](const auto& e) { return e.first == key; });
}

// A stored real, finite, as the document gives it back (a typed 20.3 reads as 20.3, not as its single
// 20.299999); an integer stands for the real of its value.
std::optional<double> storedReal(const DictValue* e) {
    if (!e) return std::nullopt;
    if (e->type == Type::Real && std::isfinite(e->real)) return qor::atStoredPrecision(e->real);
    if (e->type == Type::Integer) return static_cast<double>(e->integer);
    return std::nullopt;
}

// A stored integer; a real stands for the integer it equals exactly.
std::optional<std::int64_t> storedInteger(const DictValue* e) {
    if (!e) return std::nullopt;
    if (e->type == Type::Integer) return e->integer;
    std::int64_t whole = 0;
    if (e->type == Type::Real && qor::wholeNumberOf(e->real, whole)) return whole;
    return std::nullopt;
}

// What a stored real must be to be used.
enum class RealKind { Length, Angle, AxisScale };

bool acceptable(double v, RealKind kind) {
    switch (kind) {
        case RealKind::Length: return qor::isWithinArtboard(v);
        case RealKind::Angle: return qor::isUsableAngle(v);
        // An axis seen end on is foreshortened to nothing.
        case RealKind::AxisScale: return v >= 0 && v <= qor::kMaxRatio;
    }
    return false;
}

// Whether a setting still holds the value put in place of an unreadable entry. Reals go through the view's
// rebuild and the record's single precision, so they count as the same within a relative 1e-6.
bool sameInForce(const DictValue& now, const DictValue& then) {
    if (now.type == Type::Real && then.type == Type::Real)
        return std::fabs(now.real - then.real) <= 1e-6 * std::max({1.0, std::fabs(now.real), std::fabs(then.real)});
    return now == then;
}

// The common reference points in the record's order, with the stem of their keys.
struct NamedPoint {
    const char* stem;
    hdi::core::ArtboardPoint mvGlobals::*field;
};
constexpr NamedPoint kCommonPoints[] = {
    {"commonQorPt", &mvGlobals::commonQorPt},
    {"commonLeftPt", &mvGlobals::commonLeftPt},
    {"commonRightPt", &mvGlobals::commonRightPt},
    {"commonTopLeftPt", &mvGlobals::commonTopLeftPt},
    {"commonTopRightPt", &mvGlobals::commonTopRightPt},
    {"commonBottomLeftPt", &mvGlobals::commonBottomLeftPt},
    {"commonBottomRightPt", &mvGlobals::commonBottomRightPt},
};

// The view block of the current projection as the record stores it.
struct ViewBlock {
    double tilt, turn, xAxis, zAxis, xScaler, yScaler, zScaler;
};

ViewBlock viewOf(const qor::Projection& p) {
    return {p.viewTilt, p.viewTurn, p.xAxis.asDegrees(), p.zAxis.asDegrees(), p.xScale, p.yScale, p.zScale};
}

// Whether two blocks are one record: the document keeps each value in single precision.
bool storedAlike(const ViewBlock& a, const ViewBlock& b) {
    const auto same = [](double x, double y) { return static_cast<float>(x) == static_cast<float>(y); };
    return same(a.tilt, b.tilt) && same(a.turn, b.turn) && same(a.xAxis, b.xAxis) && same(a.zAxis, b.zAxis) &&
           same(a.xScaler, b.xScaler) && same(a.yScaler, b.yScaler) && same(a.zScaler, b.zScaler);
}

// The digits of the shortest decimal of a value: a view typed as 25/40 has short axes and a long tilt.
std::size_t digits(double v) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, v);
    return written.ec == std::errc() ? static_cast<std::size_t>(written.ptr - text) : sizeof text;
}

// Whether a view built again gives the stored tilt, turn and axes: the values it was set by.
bool definedAlike(const ViewBlock& a, const ViewBlock& b) {
    const auto same = [](double x, double y) { return static_cast<float>(x) == static_cast<float>(y); };
    return same(a.tilt, b.tilt) && same(a.turn, b.turn) && same(a.xAxis, b.xAxis) && same(a.zAxis, b.zAxis);
}

// The view a stored block is built again as, and whether it was set by its axes.
mv::StoredViewSetting settingOf(const ViewBlock& v) {
    mv::StoredViewSetting s{false, v.tilt, v.turn};
    const double a = -v.xAxis, b = v.zAxis;
    if (!(std::fabs(a) > 0 && std::fabs(a) < 90 && std::fabs(b) > 0 && std::fabs(b) < 90)) return s;
    qor::Projection byAxes = qor::makeProjectionFromAxes(std::fabs(a), std::fabs(b));
    if (v.tilt < 0) byAxes = qor::makeProjection(-byAxes.viewTilt, byAxes.viewTurn, 0);
    const qor::Projection byTiltTurn = qor::makeProjection(v.tilt, v.turn, 0);
    const bool axesFit = definedAlike(viewOf(byAxes), v);
    const bool tiltTurnFits = definedAlike(viewOf(byTiltTurn), v);
    // A block that one of them gives to the last stored digit of every scale was set by that one.
    const bool axesGiveIt = axesFit && storedAlike(viewOf(byAxes), v);
    const bool tiltTurnGivesIt = tiltTurnFits && storedAlike(viewOf(byTiltTurn), v);
    const bool shorterAxes = digits(a) + digits(b) < digits(v.tilt) + digits(v.turn);
    if (axesFit && (!tiltTurnFits || (axesGiveIt == tiltTurnGivesIt ? shorterAxes : axesGiveIt))) {
        if (v.tilt < 0) return {false, byAxes.viewTilt, byAxes.viewTurn};
        return {true, std::fabs(a), std::fabs(b)};
    }
    return s;
}

qor::Projection built(const mv::StoredViewSetting& s) {
    return s.byAxes ? qor::makeProjectionFromAxes(s.first, s.second) : qor::makeProjection(s.first, s.second, 0);
}

// Rebuilds the current view from a stored block. The view in force stays when it is the one stored. Otherwise
// the view is built the way it was set: from its tilt and turn, or from its two axis angles (seen from below
// when the tilt is negative), whichever gives its tilt, turn and axes, the shorter numbers first, so that a view
// typed as a tilt and turn or as two axes comes back bit for bit after an undo, a redo or a reopening. A
// record neither gives (a spun view, another program's) is built from its tilt and turn, and axes and scales
// that differ from the rebuilt ones are taken as stored.
void applyView(qor::Projection& p, const ViewBlock& v) {
    if (storedAlike(viewOf(p), v)) return;
    const hdi::core::ArtboardPoint origin = p.origin;
    p = built(settingOf(v));
    p.origin = origin;
    constexpr double kSame = 1e-4;
    const ViewBlock b = viewOf(p);
    if (std::fabs(v.xAxis - b.xAxis) > kSame) p.xAxis = hdi::core::Angle::degrees(v.xAxis);
    if (std::fabs(v.zAxis - b.zAxis) > kSame) p.zAxis = hdi::core::Angle::degrees(v.zAxis);
    if (std::fabs(v.xScaler - b.xScaler) > kSame) p.xScale = v.xScaler;
    if (std::fabs(v.yScaler - b.yScaler) > kSame) p.yScale = v.yScaler;
    if (std::fabs(v.zScaler - b.zScaler) > kSame) p.zScale = v.zScaler;
}

}  // namespace

// Whether a view is the one its tilt and turn build: not spun, its axes and scales not taken from elsewhere.
bool builtFromTiltTurn(const qor::Projection& p) {
    constexpr double kSame = 1e-6;
    const ViewBlock v = viewOf(p), built = viewOf(qor::makeProjection(p.viewTilt, p.viewTurn, 0));
    return std::fabs(v.xAxis - built.xAxis) <= kSame && std::fabs(v.zAxis - built.zAxis) <= kSame &&
           std::fabs(v.xScaler - built.xScaler) <= kSame && std::fabs(v.yScaler - built.yScaler) <= kSame &&
           std::fabs(v.zScaler - built.zScaler) <= kSame;
}

StoredViewSetting storedViewSetting(const qor::Projection& p) {
    ViewBlock v = viewOf(p);
    for (double* x : {&v.tilt, &v.turn, &v.xAxis, &v.zAxis}) *x = qor::atStoredPrecision(*x);
    StoredViewSetting s = settingOf(v);
    s.keepsRecord = storedAlike(viewOf(built(s)), viewOf(p));
    return s;
}

// Two views the tilt and turn build are one when those are stored alike: axes and scales worked out from them
// may part in their last single digits. Other views are one when their whole records are.
bool sameStoredView(const qor::Projection& a, const qor::Projection& b) {
    const ViewBlock x = viewOf(a), y = viewOf(b);
    if (storedAlike(x, y)) return true;
    const auto same = [](double u, double v) { return static_cast<float>(u) == static_cast<float>(v); };
    return same(x.tilt, y.tilt) && same(x.turn, y.turn) && builtFromTiltTurn(a) && builtFromTiltTurn(b);
}

namespace {

// Reads entries into working values: a missing key is written from the value in force; an entry that
// cannot be read is left as it is and listed.
class RecordReader {
public:
    RecordReader(DictValue& record, std::vector<UnreadableEntry>* unreadable)
        : record_(record), unreadable_(unreadable) {}
    bool changed() const { return changed_; }

    void real(std::string_view key, double& target, RealKind kind) {
        const DictValue* e = findEntry(record_, key);
        if (!e) return writeBack(key, DictValue::ofReal(target));
        const std::optional<double> v = storedReal(e);
        if (v && acceptable(*v, kind)) target = *v;
        else refuse(key, DictValue::ofReal(target));
    }
    void string(std::string_view key, std::string& target) {
        const DictValue* e = findEntry(record_, key);
        if (!e) return writeBack(key, DictValue::ofString(target));
        if (e->type == Type::String) target = e->string;
        else refuse(key, DictValue::ofString(target));
    }
    // A key of the preferences table (draw and light keys).
    void prefKey(const PrefKeySpec& spec, mvGlobals& g) {
        const DictValue* e = findEntry(record_, spec.key);
        switch (spec.type) {
            case PrefType::Bool:
                if (!e) writeBack(spec.key, DictValue::ofBool(g.*spec.boolField));
                else if (e->type == Type::Bool) g.*spec.boolField = e->boolean;
                else refuse(spec.key, DictValue::ofBool(g.*spec.boolField));
                break;
            case PrefType::Integer: {
                const std::optional<std::int64_t> v = storedInteger(e);
                if (!e) writeBack(spec.key, DictValue::ofInteger(g.*spec.intField));
                else if (v && *v >= spec.minInt && *v <= spec.maxInt) g.*spec.intField = static_cast<int>(*v);
                else refuse(spec.key, DictValue::ofInteger(g.*spec.intField));
                break;
            }
            case PrefType::Real: {
                const std::optional<double> v = storedReal(e);
                if (!e) writeBack(spec.key, DictValue::ofReal(g.*spec.realField));
                else if (v && acceptsReal(spec, *v)) g.*spec.realField = *v;
                else refuse(spec.key, DictValue::ofReal(g.*spec.realField));
                break;
            }
            case PrefType::String: string(spec.key, g.*spec.stringField); break;
        }
    }
    void writeBack(std::string_view key, DictValue v) {
        put(record_, key, std::move(v));
        changed_ = true;
    }
    void refuse(std::string_view key, DictValue inForce, bool named = true) {
        if (unreadable_) unreadable_->push_back({std::string(key), std::move(inForce), named});
    }

private:
    DictValue& record_;
    std::vector<UnreadableEntry>* unreadable_;
    bool changed_ = false;
};

// The view's entries in the record's order, and what each may hold.
struct ViewEntry {
    const char* key;
    double ViewBlock::*field;
    bool (*acceptable)(double);
};
// The views the plug-in makes: tilts up to a quarter turn, a plan view (tilt 90 or -90, turn 0) among them,
// which the Projection panel shows as out of its own -89..89 and the flattening commands refuse.
bool isViewTilt(double v) { return v >= -90 && v <= 90; }
// The Projection panel's tilt bound: beyond it, only plan views.
constexpr double kMaxViewTilt = 89;
bool isViewTurn(double v) { return v >= 0 && v <= 90; }
bool isAxisAngle(double v) { return acceptable(v, RealKind::Angle); }
bool isAxisScale(double v) { return acceptable(v, RealKind::AxisScale); }
constexpr ViewEntry kViewEntries[] = {
    {"tilt", &ViewBlock::tilt, &isViewTilt},         {"turn", &ViewBlock::turn, &isViewTurn},
    {"xAxis", &ViewBlock::xAxis, &isAxisAngle},      {"zAxis", &ViewBlock::zAxis, &isAxisAngle},
    {"xScaler", &ViewBlock::xScaler, &isAxisScale},  {"yScaler", &ViewBlock::yScaler, &isAxisScale},
    {"zScaler", &ViewBlock::zScaler, &isAxisScale},
};

bool isViewKey(std::string_view key) {
    return std::any_of(std::begin(kViewEntries), std::end(kViewEntries),
                       [&](const ViewEntry& e) { return key == e.key; });
}

// Reads the view as a whole into `p` (the view in force, isometric, keeps what the record cannot give).
void readView(RecordReader& in, DictValue& record, qor::Projection& p) {
    const ViewBlock defaults = viewOf(p);
    ViewBlock stored = defaults;
    bool complete = true;
    std::vector<const ViewEntry*> refused, present;
    for (const ViewEntry& v : kViewEntries) {
        const DictValue* e = findEntry(record, v.key);
        if (!e) {
            complete = false;
            continue;
        }
        present.push_back(&v);
        const std::optional<double> value = storedReal(e);
        if (value && v.acceptable(*value)) stored.*v.field = *value;
        else refused.push_back(&v);
    }
    // Beyond the tilt field's -89..89 the plug-in makes plan views only, which keep no turn: a tilt there beside
    // any other turn would lose that turn, so the tilt is refused and the turn kept.
    const ViewEntry* tilt = &kViewEntries[0];
    if (std::fabs(stored.tilt) > kMaxViewTilt && stored.turn != 0 &&
        std::find(refused.begin(), refused.end(), tilt) == refused.end()) {
        refused.insert(refused.begin(), tilt);
        stored.tilt = defaults.tilt;
    }
    if (complete && refused.empty()) {
        applyView(p, stored);
        return;
    }
    // The tilt and turn define the view; the axes and scales a record gives beside them are the view's own only
    // when the whole view reads.
    const hdi::core::ArtboardPoint origin = p.origin;
    if (!sameStoredView(p, qor::makeProjection(stored.tilt, stored.turn, 0))) {
        p = qor::makeProjection(stored.tilt, stored.turn, 0);
        p.origin = origin;
    }
    const ViewBlock inForce = viewOf(p);
    for (const ViewEntry& v : kViewEntries) {
        const bool isRefused = std::find(refused.begin(), refused.end(), &v) != refused.end();
        const bool isPresent = std::find(present.begin(), present.end(), &v) != present.end();
        if (!isPresent) in.writeBack(v.key, DictValue::ofReal(inForce.*v.field));
        else if (!refused.empty()) in.refuse(v.key, DictValue::ofReal(inForce.*v.field), isRefused);
    }
}

// One stored zone. Keys that are missing keep the values of an undefined zone of this index; values that
// are refused set `refused`.
qor::ViewZone readZone(const DictValue& entry, int index, bool& refused) {
    qor::ViewZone z = qor::undefinedZone(index);
    // Every zone is written with all its keys: one missing is a zone that lost a part of itself (a defined
    // zone without "isEmpty" would read as undefined, without its bounds as one at the origin).
    for (const char* key : {"isEmpty", "name", "faceType", "zoom", "boundsX", "boundsY", "boundsWidth", "boundsHeight",
                            "refPtX", "refPtY", "auxRefPtX", "auxRefPtY"})
        if (!findEntry(entry, key)) refused = true;
    if (const DictValue* e = findEntry(entry, "isEmpty"); e && e->type == Type::Bool) z.isEmpty = e->boolean;
    if (const DictValue* e = findEntry(entry, "name"); e && e->type == Type::String) z.name = e->string;
    // A whole real stands for its face type as it does for any stored integer; a fraction is refused.
    if (const DictValue* e = findEntry(entry, "faceType"); e && (e->type == Type::Integer || e->type == Type::Real)) {
        const std::optional<std::int64_t> v = storedInteger(e);
        if (v && *v >= 0 && *v < kViewZoneCount) z.faceType = static_cast<int>(*v);
        else refused = true;
    }
    if (const DictValue* e = findEntry(entry, "zoom")) {
        const std::optional<double> v = storedReal(e);
        if (v && qor::isUsableRatio(*v)) z.zoom = *v;
        else refused = true;
    }
    const auto real = [&](const char* key, double& target) {
        if (const DictValue* e = findEntry(entry, key)) {
            const std::optional<double> v = storedReal(e);
            if (v && qor::isWithinArtboard(*v)) target = *v;
            else refused = true;
        }
    };
    double x = 0, y = 0, w = 0, h = 0;
    real("boundsX", x);
    real("boundsY", y);
    real("boundsWidth", w);
    real("boundsHeight", h);
    z.bounds = hdi::core::ArtboardRect(x, y, x + w, y + h);
    real("refPtX", z.refPt.x);
    real("refPtY", z.refPt.y);
    real("auxRefPtX", z.auxRefPt.x);
    real("auxRefPtY", z.auxRefPt.y);
    z.centerPt = z.bounds.center();
    return z;
}

DictValue zoneValue(const qor::ViewZone& z) {
    DictValue d = DictValue::ofDictionary({});
    put(d, "isEmpty", DictValue::ofBool(z.isEmpty));
    put(d, "name", DictValue::ofString(z.name));
    put(d, "faceType", DictValue::ofInteger(z.faceType));
    put(d, "zoom", DictValue::ofReal(z.zoom));
    put(d, "boundsX", DictValue::ofReal(z.bounds.left));
    put(d, "boundsY", DictValue::ofReal(z.bounds.top));
    put(d, "boundsWidth", DictValue::ofReal(z.bounds.width()));
    put(d, "boundsHeight", DictValue::ofReal(z.bounds.height()));
    put(d, "refPtX", DictValue::ofReal(z.refPt.x));
    put(d, "refPtY", DictValue::ofReal(z.refPt.y));
    put(d, "auxRefPtX", DictValue::ofReal(z.auxRefPt.x));
    put(d, "auxRefPtY", DictValue::ofReal(z.auxRefPt.y));
    return d;
}

DictValue zonesValue(const std::vector<qor::ViewZone>& zones) {
    std::vector<DictValue> items;
    for (const qor::ViewZone& z : zones) items.push_back(zoneValue(z));
    return DictValue::ofArray(std::move(items));
}

bool acceptedRatio(double r) { return qor::isUsableScaleRatio(r); }

void removeKeysWithRole(DictValue& record, unsigned role) {
    if (record.type != Type::Dictionary) record = DictValue::ofDictionary({});
    for (const PrefKeySpec& spec : prefKeys())
        if (spec.roles & role) erase(record, spec.key);
}

}  // namespace

const DictValue* findEntry(const DictValue& dict, std::string_view key) {
    if (dict.type != Type::Dictionary) return nullptr;
    for (const auto& [k, v] : dict.dictionary)
        if (k == key) return &v;
    return nullptr;
}

void resetDocumentState(mvGlobals& g, DocumentPresetTexts& presets) {
    g.resetIsometricView();
    g.viewZones.clear();
    for (int k = 0; k < kViewZoneCount; ++k) g.viewZones.push_back(qor::undefinedZone(k));
    for (const NamedPoint& p : kCommonPoints) g.*p.field = hdi::core::kUnsetPoint;
    g.auxOffsetX = g.auxOffsetY = g.auxOffsetZ = 0;
    presets = DocumentPresetTexts();
}

namespace {
// The record the settings in force write into an empty one.
DictValue settingsInForce(mvGlobals& g, const DocumentPresetTexts& presets) {
    DictValue fresh = DictValue::ofDictionary({});
    writeDocumentRecord(fresh, g, presets);
    return fresh;
}

// The view a record written by the plug-in gives, as a reading builds it.
qor::Projection viewBuiltFrom(const DictValue& record) {
    ViewBlock block{};
    for (const ViewEntry& v : kViewEntries)
        if (const std::optional<double> value = storedReal(findEntry(record, v.key))) block.*v.field = *value;
    qor::Projection p;
    applyView(p, block);
    return p;
}

// Two records that hold the same settings: reals within what the record's precision changes, and views that
// build one view (the default view's rounded scales and the scales its tilt and turn build are one).
bool sameSettings(const DictValue& a, const DictValue& b) {
    if (a.dictionary.size() != b.dictionary.size()) return false;
    for (std::size_t i = 0; i < a.dictionary.size(); ++i) {
        const auto& [key, value] = a.dictionary[i];
        if (key != b.dictionary[i].first || (!isViewKey(key) && !sameInForce(value, b.dictionary[i].second)))
            return false;
    }
    return sameStoredView(viewBuiltFrom(a), viewBuiltFrom(b));
}
}  // namespace

bool readDocumentRecord(DictValue& record, mvGlobals& g, DocumentPresetTexts& presets,
                        std::vector<UnreadableEntry>* unreadable) {
    // A record of another type holds nothing that can be read: the defaults are in force, and it is kept as
    // stored until the user changes a setting.
    if (record.type != Type::Dictionary) {
        if (unreadable) unreadable->push_back({kDocumentSettingsKey, settingsInForce(g, presets), true});
        return false;
    }
    RecordReader in(record, unreadable);

    for (const NamedPoint& p : kCommonPoints) {
        hdi::core::ArtboardPoint& pt = g.*p.field;
        in.real(std::string(p.stem) + " x", pt.x, RealKind::Length);
        in.real(std::string(p.stem) + " y", pt.y, RealKind::Length);
    }
    readView(in, record, g.currentProjection);
    in.real("auxOffsetX", g.auxOffsetX, RealKind::Length);
    in.real("auxOffsetY", g.auxOffsetY, RealKind::Length);
    in.real("auxOffsetZ", g.auxOffsetZ, RealKind::Length);

    if (const DictValue* zones = findEntry(record, kViewZonesKey); zones && zones->type == Type::Array) {
        bool refused = zones->array.size() > static_cast<std::size_t>(kViewZoneCount);
        g.viewZones.clear();
        for (const DictValue& entry : zones->array) {
            if (g.viewZones.size() == static_cast<std::size_t>(kViewZoneCount)) break;
            const int index = static_cast<int>(g.viewZones.size());
            if (entry.type == Type::Dictionary) {
                g.viewZones.push_back(readZone(entry, index, refused));
            } else {
                g.viewZones.push_back(qor::undefinedZone(index));
                refused = true;
            }
        }
        while (g.viewZones.size() < static_cast<std::size_t>(kViewZoneCount))
            g.viewZones.push_back(qor::undefinedZone(static_cast<int>(g.viewZones.size())));
        if (refused) in.refuse(kViewZonesKey, zonesValue(g.viewZones));
    } else {
        while (g.viewZones.size() < static_cast<std::size_t>(kViewZoneCount))
            g.viewZones.push_back(qor::undefinedZone(static_cast<int>(g.viewZones.size())));
        // Zones stored as anything but a list cannot be read: told, and kept as stored.
        if (zones) in.refuse(kViewZonesKey, zonesValue(g.viewZones));
    }

    in.string("auxPopMenuData", presets.auxPopMenuData);
    in.string("xformPopMenuData", presets.xformPopMenuData);
    if (!qor::isScaleUnitsCode(g.scaleUnits)) g.scaleUnits = "x";
    if (const DictValue* e = findEntry(record, "scaleUnits")) {
        if (e->type == Type::String && qor::isScaleUnitsCode(e->string)) g.scaleUnits = e->string;
        else in.refuse("scaleUnits", DictValue::ofString(g.scaleUnits));
    } else {
        in.writeBack("scaleUnits", DictValue::ofString(g.scaleUnits));
    }
    if (!acceptedRatio(g.scaleRatio)) g.scaleRatio = 1;
    if (const DictValue* e = findEntry(record, "scaleRatio")) {
        const std::optional<double> v = storedReal(e);
        if (v && acceptedRatio(*v)) g.scaleRatio = *v;
        else in.refuse("scaleRatio", DictValue::ofReal(g.scaleRatio));
    } else {
        in.writeBack("scaleRatio", DictValue::ofReal(g.scaleRatio));
    }
    g.scaleFactor = g.scaleFactorInForce();

    if (g.useDocDrawSettings)
        for (const PrefKeySpec& spec : prefKeys())
            if (spec.roles & kDocDrawKey) in.prefKey(spec, g);
    if (g.useDocLightSettings)
        for (const PrefKeySpec& spec : prefKeys())
            if (spec.roles & kLightKey) in.prefKey(spec, g);
    return in.changed();
}

void writeDocumentRecord(DictValue& record, mvGlobals& g, const DocumentPresetTexts& presets,
                         std::vector<UnreadableEntry>* unreadable) {
    if (record.type != Type::Dictionary) {
        DictValue fresh = settingsInForce(g, presets);
        if (unreadable) {
            const auto whole = std::find_if(unreadable->begin(), unreadable->end(),
                                            [](const UnreadableEntry& u) { return u.key == kDocumentSettingsKey; });
            if (whole != unreadable->end()) {
                if (sameSettings(fresh, whole->inForce)) return;
                unreadable->erase(whole);
            }
        }
        record = std::move(fresh);
        return;
    }
    // The unreadable entries as they are stored, to be put back where their settings did not change.
    std::vector<std::pair<std::string, DictValue>> stored;
    if (unreadable)
        for (const UnreadableEntry& u : *unreadable)
            if (const DictValue* e = findEntry(record, u.key)) stored.emplace_back(u.key, *e);
    // A stored record without zones reads as seven undefined ones: while none is defined, none is added to it,
    // so that it keeps its text. A new record holds them all.
    std::vector<qor::ViewZone> undefinedZones;
    for (int k = 0; k < kViewZoneCount; ++k) undefinedZones.push_back(qor::undefinedZone(k));
    DictValue zones = zonesValue(g.viewZones);
    if (record.dictionary.empty() || findEntry(record, kViewZonesKey) || zones != zonesValue(undefinedZones))
        put(record, kViewZonesKey, std::move(zones));
    const ViewBlock view = viewOf(g.currentProjection);
    put(record, "tilt", DictValue::ofReal(view.tilt));
    put(record, "turn", DictValue::ofReal(view.turn));
    put(record, "xAxis", DictValue::ofReal(view.xAxis));
    put(record, "zAxis", DictValue::ofReal(view.zAxis));
    put(record, "xScaler", DictValue::ofReal(view.xScaler));
    put(record, "yScaler", DictValue::ofReal(view.yScaler));
    put(record, "zScaler", DictValue::ofReal(view.zScaler));
    put(record, "auxOffsetX", DictValue::ofReal(g.auxOffsetX));
    put(record, "auxOffsetY", DictValue::ofReal(g.auxOffsetY));
    put(record, "auxOffsetZ", DictValue::ofReal(g.auxOffsetZ));
    for (const NamedPoint& p : kCommonPoints) {
        const hdi::core::ArtboardPoint pt = g.*p.field;
        put(record, std::string(p.stem) + " x", DictValue::ofReal(pt.x));
        put(record, std::string(p.stem) + " y", DictValue::ofReal(pt.y));
    }
    put(record, "auxPopMenuData", DictValue::ofString(presets.auxPopMenuData));
    put(record, "xformPopMenuData", DictValue::ofString(presets.xformPopMenuData));
    if (g.scaleUnits.empty()) g.scaleUnits = "x";
    put(record, "scaleUnits", DictValue::ofString(g.scaleUnits));
    if (!acceptedRatio(g.scaleRatio)) g.scaleRatio = 1;
    put(record, "scaleRatio", DictValue::ofReal(g.scaleRatio));

    const auto store = [&](const PrefKeySpec& spec) {
        switch (spec.type) {
            case PrefType::Bool: put(record, spec.key, DictValue::ofBool(g.*spec.boolField)); break;
            case PrefType::Integer: put(record, spec.key, DictValue::ofInteger(g.*spec.intField)); break;
            case PrefType::Real: put(record, spec.key, DictValue::ofReal(g.*spec.realField)); break;
            case PrefType::String: put(record, spec.key, DictValue::ofString(g.*spec.stringField)); break;
        }
    };
    if (g.useDocDrawSettings)
        for (const PrefKeySpec& spec : prefKeys())
            if (spec.roles & kDocDrawKey) store(spec);
    if (g.useDocLightSettings)
        for (const PrefKeySpec& spec : prefKeys())
            if (spec.roles & kLightKey) store(spec);

    if (!unreadable) return;
    // The view is kept or written whole: once the user set another view, every entry of it is the new view's.
    const bool viewChanged = std::any_of(unreadable->begin(), unreadable->end(), [&](const UnreadableEntry& u) {
        const DictValue* now = findEntry(record, u.key);
        return isViewKey(u.key) && now && !sameInForce(*now, u.inForce);
    });
    std::erase_if(*unreadable, [&](const UnreadableEntry& u) {
        const auto kept = std::find_if(stored.begin(), stored.end(), [&](const auto& s) { return s.first == u.key; });
        if (kept == stored.end()) return true;  // no longer in the record
        const DictValue* now = findEntry(record, u.key);
        if (!now) return true;
        if (isViewKey(u.key) && viewChanged) return true;
        if (*now == kept->second) return false;  // not written this time
        if (!sameInForce(*now, u.inForce)) return true;  // the user changed the setting: it is stored
        put(record, u.key, kept->second);
        return false;
    });
}

bool gaveWholeView(const DictValue& record, const std::vector<UnreadableEntry>& unreadable) {
    return std::all_of(std::begin(kViewEntries), std::end(kViewEntries),
                       [&](const ViewEntry& v) { return findEntry(record, v.key) != nullptr; }) &&
           std::none_of(unreadable.begin(), unreadable.end(), [](const UnreadableEntry& u) { return isViewKey(u.key); });
}

std::string unreadableSettingsMessage(const std::vector<UnreadableEntry>& unreadable) {
    std::string names;
    for (const UnreadableEntry& u : unreadable) {
        if (!u.named) continue;
        if (!names.empty()) names += ", ";
        names += "\"" + u.key + "\"";
    }
    return "Quorvane: Some settings stored in this document could not be read: " + names +
           ". Their defaults are used for now; the document keeps what it stored until you change these settings.";
}

void removeDocumentLightKeys(DictValue& record) { removeKeysWithRole(record, kLightKey); }
void removeDocumentDrawKeys(DictValue& record) { removeKeysWithRole(record, kDocDrawKey); }

}  // namespace mv
