#pragma once
// Identities and codes of the host's art: ids, kinds, paint orders, attribute bits, transform options
// and the selection state of one segment point.

#include <cstdint>

namespace qorhost {

// Every art gets an id from one counter for the whole process; an id is never given to other art, so a
// handle to disposed art can never find a newcomer. 0 is "no art".
using ArtId = std::uint64_t;
inline constexpr ArtId kNoArt = 0;

enum class ArtKind : int {
    Unknown = 0,
    Group = 100,
    Path = 110,
    CompoundPath = 120,
    Placed = 200,
    Raster = 300,
    PluginArt = 310,
    Text = 330,
    SymbolInstance = 340,
};

// Where new or moved art goes relative to another art. Children are listed top-most first, so "inside on
// top" is the front of the parent's child list.
enum class PaintOrder : int {
    Above = 100,
    Below = 110,
    InsideOnTop = 120,
    InsideOnBottom = 130,
};

// Attribute bits of an art. FullySelected is read-only (derived); the others can be set.
namespace attr {
inline constexpr std::uint32_t Selected = 0x01;
inline constexpr std::uint32_t Locked = 0x02;
inline constexpr std::uint32_t Hidden = 0x04;
inline constexpr std::uint32_t FullySelected = 0x08;
inline constexpr std::uint32_t ClipMask = 0x40;
}  // namespace attr

// Options of a transformation. Containers (groups, compound paths, layers, plug-in art) always carry their
// members along, so Children is accepted but implied. FillGradients / FillPatterns also transform the
// matrix of a gradient / pattern fill. FillOnly leaves the geometry where it is and transforms only the
// fills chosen by the two fill bits (both when neither is given). LinkedMasks is accepted; clip paths are
// members of their clipping group and move with it.
namespace xform {
inline constexpr std::uint32_t Objects = 0x01;
inline constexpr std::uint32_t FillGradients = 0x02;
inline constexpr std::uint32_t FillPatterns = 0x04;
inline constexpr std::uint32_t Children = 0x08;
inline constexpr std::uint32_t LinkedMasks = 0x10;
inline constexpr std::uint32_t FillOnly = 0x20;
}  // namespace xform

// Selection state of one segment point of a path. An anchor that is selected carries both its handles;
// a handle can be selected without its anchor (direct selection of a handle).
namespace segsel {
inline constexpr std::uint8_t None = 0x00;
inline constexpr std::uint8_t Anchor = 0x01;
inline constexpr std::uint8_t In = 0x02;
inline constexpr std::uint8_t Out = 0x04;
}  // namespace segsel

// A point of a variable stroke width profile: where along the path (0..1 of its length), the width there,
// and the host's option code for the point.
struct WidthPoint {
    double fraction = 0.0;
    double width = 0.0;
    int option = 0;
    bool operator==(const WidthPoint&) const = default;
};

enum class ColorModel : int { Gray = 10, RGB = 20, CMYK = 30 };

// Ruler units of a document. Anything the host does not name here is Other.
enum class RulerUnits : int {
    Inches = 10,
    Centimeters = 20,
    Millimeters = 30,
    Picas = 40,
    Points = 50,
    Pixels = 60,
    Feet = 70,
    Meters = 80,
    Yards = 90,
    Other = 1000,
};

}  // namespace qorhost
