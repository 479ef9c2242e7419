#pragma once
// Plain values that cross the suite boundary between the framework and the host's documents: ids of
// documents, art and dictionaries, typed dictionary values, and the codes both sides agree on.
// Both sides are built by the same compiler, so these are ordinary C++ types.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qorsuite {

// Ids are never reused within a process; 0 is "none". An id whose art or document is gone reads as none.
using DocID = std::uint64_t;
using ArtID = std::uint64_t;
// A host-side reference to a dictionary: one held by an art or a document (possibly nested under keys),
// or a free-standing one not yet stored anywhere. References are counted (retain / release).
using DictRef = std::uint64_t;

// Art kinds.
inline constexpr int kArtGroup = 100;
inline constexpr int kArtPath = 110;
inline constexpr int kArtCompoundPath = 120;
inline constexpr int kArtPlaced = 200;
inline constexpr int kArtText = 210;
inline constexpr int kArtRaster = 300;
inline constexpr int kArtPlugin = 310;
inline constexpr int kArtSymbolInstance = 340;

// Paint orders, relative to another art (or to the current layer when there is none).
inline constexpr int kPlaceAbove = 100;
inline constexpr int kPlaceBelow = 110;
inline constexpr int kPlaceInsideOnTop = 120;
inline constexpr int kPlaceInsideOnBottom = 130;

// Art attribute bits.
inline constexpr int kAttrSelected = 1;
inline constexpr int kAttrLocked = 2;
inline constexpr int kAttrHidden = 4;
inline constexpr int kAttrFullySelected = 8;   // read only: the art and everything inside it is selected
inline constexpr int kAttrClipMask = 64;

// Transform option bits. Without a fill bit the geometry moves (containers always carry their members);
// with fill bits and without kTransformObjects only those fills' matrices move; both with both.
inline constexpr int kTransformObjects = 1;
inline constexpr int kTransformFillGradients = 2;
inline constexpr int kTransformFillPatterns = 4;
inline constexpr int kTransformChildren = 8;
inline constexpr int kTransformLinkedMasks = 16;

// Match types of an art query (MatchArtSpec): 0 any art.
inline constexpr int kMatchAny = 0;
inline constexpr int kMatchGroup = 1;
inline constexpr int kMatchPath = 2;
inline constexpr int kMatchCompoundPath = 3;
inline constexpr int kMatchPluginArt = 4;
inline constexpr int kMatchSymbolInstance = 5;
inline constexpr int kMatchRaster = 6;
// Match modes: every art of the document, layers' own groups excluded, in top-down pre-order.
inline constexpr int kMatchModeDocument = 10;

struct MatchSpec {
    int type = kMatchAny;
    int attributes = 0;  // art matches when all these attribute bits are set
};

// Ruler unit codes of a document.
inline constexpr int kUnitInches = 10;
inline constexpr int kUnitCentimeters = 20;
inline constexpr int kUnitMillimeters = 30;
inline constexpr int kUnitPicas = 40;
inline constexpr int kUnitPoints = 50;
inline constexpr int kUnitPixels = 60;
inline constexpr int kUnitFeet = 70;
inline constexpr int kUnitFeetInches = 80;
inline constexpr int kUnitYards = 90;
inline constexpr int kUnitMeters = 100;

// Document colour models.
inline constexpr int kColorModelGray = 10;
inline constexpr int kColorModelRGB = 20;
inline constexpr int kColorModelCMYK = 30;

// A typed dictionary value. Reals are kept by the host in single precision; a dictionary keeps its
// entries in the order they were first written.
struct DictValue {
    enum class Type : int { None = 0, Integer = 1, Real = 2, Bool = 3, String = 4, Array = 5, Dictionary = 6, Art = 7 };

    Type type = Type::None;
    std::int64_t integer = 0;
    double real = 0.0;
    bool boolean = false;
    std::string string;
    std::vector<DictValue> array;
    std::vector<std::pair<std::string, DictValue>> dictionary;
    ArtID art = 0;

    static DictValue ofInteger(std::int64_t v) { DictValue d; d.type = Type::Integer; d.integer = v; return d; }
    static DictValue ofReal(double v) { DictValue d; d.type = Type::Real; d.real = v; return d; }
    static DictValue ofBool(bool v) { DictValue d; d.type = Type::Bool; d.boolean = v; return d; }
    static DictValue ofString(std::string v) { DictValue d; d.type = Type::String; d.string = std::move(v); return d; }
    static DictValue ofArray(std::vector<DictValue> v) { DictValue d; d.type = Type::Array; d.array = std::move(v); return d; }
    static DictValue ofDictionary(std::vector<std::pair<std::string, DictValue>> v) {
        DictValue d; d.type = Type::Dictionary; d.dictionary = std::move(v); return d;
    }
    static DictValue ofArt(ArtID a) { DictValue d; d.type = Type::Art; d.art = a; return d; }

    bool operator==(const DictValue&) const = default;
};

// One point of a path's variable width profile: where along the path (0..1 of its length), the full width
// there, and the host's option code for the point.
struct WidthPoint {
    double fraction = 0.0;
    double width = 0.0;
    int options = 0;
    bool operator==(const WidthPoint&) const = default;
};

// What a hit test found.
inline constexpr int kHitNothing = 0;
inline constexpr int kHitAnchor = 1;    // an anchor point (index in segment)
inline constexpr int kHitSegment = 2;   // on a bezier (index in segment, parameter t)
inline constexpr int kHitFill = 3;      // inside a filled path
inline constexpr int kHitOther = 4;     // other art (groups' members, raster, ...)

}  // namespace qorsuite
