// libFuzzer target for the reader of the document settings record, which comes with documents from other
// people. The input bytes build a record (the record's own keys and others, each of any type, values that
// include NaN, infinities, zero and huge numbers); reading it must leave usable settings (seven zones, a
// positive finite scale, finite view, light and draw values) and a record that a second read leaves as is.

#include "core/document_settings.h"
#include "core/global_settings.h"
#include "fuzz/fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using qor::fuzzing::require;
using qorsuite::DictValue;

namespace {

// A key byte below 240 picks one of these 42 names by remainder, so 45 gives "xAxis". Adding or
// reordering names changes what inputs already saved decode to.
constexpr const char* kRecordKeys[] = {
    "mvQorViews", "tilt", "turn", "xAxis", "zAxis", "xScaler", "yScaler", "zScaler", "auxOffsetX", "auxOffsetY",
    "auxOffsetZ", "commonQorPt x", "commonQorPt y", "commonLeftPt x", "commonLeftPt y", "commonRightPt x",
    "commonRightPt y", "commonTopLeftPt x", "commonTopLeftPt y", "commonTopRightPt x", "commonTopRightPt y",
    "commonBottomLeftPt x", "commonBottomLeftPt y", "commonBottomRightPt x", "commonBottomRightPt y",
    "auxPopMenuData", "xformPopMenuData", "scaleUnits", "scaleRatio", "extrudeFillMode", "extrudeBackFaces",
    "extrudeSeparateSegments", "extrudeApplyWt", "extrudeOutlineWt", "extrudeDetailWt", "useVariedWidth",
    "autoConcatLines", "lightTilt", "lightTurn", "lightIntensity", "ambientIntensity", "backLightIntensity"};
constexpr const char* kZoneKeys[] = {"isEmpty", "name",    "faceType", "zoom",  "boundsX",   "boundsY",
                                     "boundsWidth", "boundsHeight", "refPtX", "refPtY", "auxRefPtX", "auxRefPtY"};
// Edge values that random bits would seldom hit. 3.4e38 still fits a float while 1e39 does not,
// and the reciprocal of denorm_min overflows to infinity though the value itself is positive and
// finite.
constexpr double kReals[] = {0.0, -0.0, 1.0, -1.0, 30.0, 2048.0, 1e-300, 1e300, -1e300,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
                             3.4e38, 1e39};

// Decodes the input front to back without owning it, so the buffer must outlive the reader.
// Reading past the end gives zeros instead of failing, which lets the callers decode without
// checking lengths and keeps each input's result repeatable.
class Bytes {
public:
    Bytes(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
    bool more() const { return i_ < n_; }
    std::uint8_t byte() { return i_ < n_ ? p_[i_++] : 0; }
    // Takes eight bytes, the first as the highest. An input that runs out is filled up with zeros
    // at the low end: a last byte 0x01 gives 0x0100000000000000.
    std::uint64_t word() {
        std::uint64_t w = 0;
        for (int k = 0; k < 8; ++k) w = (w << 8) | byte();
        return w;
    }
    // The first byte chooses the kind of number: half of its values lead to the table, a quarter
    // to modest numbers and a quarter to raw bits.
    double real() {
        const std::uint8_t b = byte();
        if (b < 128) return kReals[b % std::size(kReals)];
        // Eighths between -4096 and 4095.875, the range of ordinary settings: low bits of 20 give
        // 2.5. All eight bytes of the word are used up, though only the last two count.
        if (b < 192) return static_cast<double>(static_cast<std::int16_t>(word() & 0xFFFF)) / 8;
        const std::uint64_t w = word();
        double d;
        // Copying the bits reaches every double, including NaNs with odd payloads, without
        // breaking the aliasing rules.
        std::memcpy(&d, &w, sizeof d);
        return d;
    }
    // At most 23 bytes, fewer when the input ends. They may be NULs or invalid UTF-8, since
    // nothing is filtered.
    std::string text() {
        std::string s;
        for (std::size_t len = byte() % 24; len > 0 && more(); --len) s += static_cast<char>(byte());
        return s;
    }

private:
    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t i_ = 0;
};

// Declared ahead because dictionary() and anyValue() call each other.
DictValue anyValue(Bytes& in, int depth, bool zoneList);

DictValue dictionary(Bytes& in, int depth, bool zone) {
    std::vector<std::pair<std::string, DictValue>> entries;
    // A zone gets up to 13 entries and another dictionary up to 47, enough to hold each known key.
    // The more() test stops the loop at the end of the input, which would otherwise go on adding
    // entries made of zeros.
    for (std::size_t count = in.byte() % (zone ? 14 : 48); count > 0 && in.more(); --count) {
        const std::uint8_t k = in.byte();
        std::string key;
        // Bytes 240 to 255 take a free key from the input, so that the reader also meets keys it
        // does not own.
        if (k < 240) key = zone ? kZoneKeys[k % std::size(kZoneKeys)] : kRecordKeys[k % std::size(kRecordKeys)];
        else key = in.text();
        // Only this key outside a zone asks for zones, so its list mostly holds dictionaries with
        // zone keys and gets past the reader's first type checks.
        DictValue value = anyValue(in, depth + 1, !zone && key == "mvQorViews");
        // A dictionary holds each key once: a later value replaces an earlier one.
        bool replaced = false;
        // A replaced entry keeps its first position, which matters because same() compares entries
        // in order.
        for (auto& e : entries)
            if (e.first == key) {
                e.second = value;
                replaced = true;
            }
        if (!replaced) entries.emplace_back(key, std::move(value));
    }
    return DictValue::ofDictionary(std::move(entries));
}

DictValue anyValue(Bytes& in, int depth, bool zoneList) {
    switch (in.byte() % 8) {
        case 0: return DictValue::ofReal(in.real());
        case 1: return DictValue::ofInteger(static_cast<std::int64_t>(in.word()));
        case 2: return DictValue::ofBool(in.byte() & 1);
        case 3: return DictValue::ofString(in.text());
        case 4:
        case 5: {
            // Bounds the recursion whatever the input says: a record's own values start at depth
            // 1, so lists can nest three deep before a default value takes the place of a fourth.
            if (depth > 3) return DictValue();
            std::vector<DictValue> items;
            // When zones are wanted, an extra byte decides each item: three of its four low-bit
            // patterns make a zone dictionary, the fourth any value, so damaged lists are tried
            // too.
            for (std::size_t count = in.byte() % 12; count > 0 && in.more(); --count)
                items.push_back(zoneList && (in.byte() & 3) ? dictionary(in, depth + 1, true) : anyValue(in, depth + 1, false));
            return DictValue::ofArray(std::move(items));
        }
        case 6: return depth > 3 ? DictValue() : dictionary(in, depth + 1, zoneList);
        default: return DictValue::ofArt(in.byte());
    }
}

// Equal values, a NaN counting as equal to a NaN (entries the reader does not own may hold them).
bool same(const DictValue& a, const DictValue& b) {
    // Every field is compared whatever the type, so a leftover in a field the type does not use
    // also counts as a difference.
    if (a.type != b.type || a.integer != b.integer || a.boolean != b.boolean || a.string != b.string || a.art != b.art)
        return false;
    // Zeros of opposite sign compare equal here, so a change from -0.0 to 0.0 is not reported.
    if (!(a.real == b.real) && !(std::isnan(a.real) && std::isnan(b.real))) return false;
    // Equal sizes must be settled first, as the loops below index both sides by the length of `a`.
    if (a.array.size() != b.array.size() || a.dictionary.size() != b.dictionary.size()) return false;
    for (std::size_t i = 0; i < a.array.size(); ++i)
        if (!same(a.array[i], b.array[i])) return false;
    // Entries are matched by position, so the same entries in another order count as a change.
    for (std::size_t i = 0; i < a.dictionary.size(); ++i)
        if (a.dictionary[i].first != b.dictionary[i].first || !same(a.dictionary[i].second, b.dictionary[i].second))
            return false;
    return true;
}

bool finite(const qor::Projection& p) {
    for (double v : {p.viewTilt, p.viewTurn, p.viewSpin, p.xScale, p.yScale, p.zScale, p.xAxis.asDegrees(),
                     p.zAxis.asDegrees(), p.tilt, p.turn})
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    // The flags come before the record, so changing this byte alone tries the same record under
    // other settings.
    const std::uint8_t flags = in.byte();
    DictValue record = dictionary(in, 0, false);

    mvGlobals g;
    g.resetDocumentData();
    // The three low bits switch independently: 5 turns on the draw settings and the scale but
    // leaves the light settings off.
    g.useDocDrawSettings = flags & 1;
    g.useDocLightSettings = flags & 2;
    g.useCADtoolsScale = flags & 4;
    mv::DocumentPresetTexts presets;
    // The reader may rewrite `record` in place. Its result is ignored here because a first read is
    // free to make repairs; only the second must not.
    mv::readDocumentRecord(record, g, presets);

    require(g.viewZones.size() == mv::kViewZoneCount, "not seven view zones");
    for (const auto& z : g.viewZones) {
        require(std::isfinite(z.zoom) && z.zoom > 0, "a zone with an unusable zoom");
        require(z.faceType >= 0 && z.faceType < mv::kViewZoneCount, "a zone with a face type out of range");
    }
    require(std::isfinite(g.scaleRatio) && g.scaleRatio > 0, "an unusable scale ratio");
    require(std::isfinite(g.scaleFactor) && g.scaleFactor > 0, "an unusable scale factor");
    require(!g.scaleUnits.empty(), "no scale unit");
    require(finite(g.currentProjection), "a view that is not finite");
    for (double v : {g.lightTilt, g.lightTurn, g.lightIntensity, g.ambientIntensity, g.backLightIntensity,
                     g.extrudeOutlineWt, g.extrudeDetailWt, g.auxOffsetX, g.auxOffsetY, g.auxOffsetZ})
        require(std::isfinite(v), "a light, draw or offset value that is not finite");
    require(g.extrudeFillMode >= 0 && g.extrudeFillMode <= 3, "a fill mode out of range");

    // The record as the reader left it is complete and sound: reading it again changes nothing.
    mvGlobals g2;
    // A fresh object keeps values from the first read from hiding a difference. The switches are
    // copied from `g` as the first read left them, so both reads run under the same conditions.
    g2.resetDocumentData();
    g2.useDocDrawSettings = g.useDocDrawSettings;
    g2.useDocLightSettings = g.useDocLightSettings;
    g2.useCADtoolsScale = g.useCADtoolsScale;
    mv::DocumentPresetTexts presets2;
    // The copy must be taken before the call, which can alter `record`.
    const DictValue repaired = record;
    const bool changed = mv::readDocumentRecord(record, g2, presets2);
    // The result and the contents are tested separately, so a reader that reports a change it did
    // not make fails as well as one that changes the record silently.
    if (changed || !same(record, repaired)) {
        // Names the keys that were added or altered, before fail() aborts the run.
        for (const auto& [key, v] : record.dictionary)
            if (const DictValue* before = mv::findEntry(repaired, key); !before || !same(*before, v))
                std::fprintf(stderr, "changed: %s\n", key.c_str());
        qor::fuzzing::fail("a second read changed the record again");
    }
    return 0;
}
