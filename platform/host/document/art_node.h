#pragma once
// The record of one art in a document. Documents hand these out read-only; every change goes through
// Document so that selection, plug-in edits, names and undo stay consistent.

#include "platform/values/path_style.h"
#include "platform/values/rect.h"
#include "platform/values/segpoint.h"
#include "platform/values/transform_matrix.h"
#include "platform/host/document/art_types.h"
#include "platform/host/document/dictionary.h"
#include "platform/host/document/segment_list.h"
#include "platform/host/document/shared_field.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qorhost {

struct PathData {
    SegmentList segments;
    std::vector<std::uint8_t> selection;  // segsel bits, one per segment point
    bool closed = false;
    SharedField<hdi::core::PathStyle> style;
    SharedField<std::vector<WidthPoint>> widthProfile;
    bool operator==(const PathData&) const = default;
};

struct TextData {
    std::string text;
    hdi::core::ArtboardPoint position;  // baseline origin
    double fontSize = 12.0;
    hdi::core::ArtColor fill = hdi::core::ArtColor::black();  // none: the text is not filled
    bool operator==(const TextData&) const = default;
};

// Raster and placed art: an image of a size, placed by a matrix.
struct PlacedData {
    hdi::core::ArtboardRect bounds;  // untransformed
    hdi::core::TransformMatrix matrix;
    std::string file;
    bool operator==(const PlacedData&) const = default;
};

struct SymbolInstanceData {
    std::string symbol;
    hdi::core::TransformMatrix matrix;
    bool operator==(const SymbolInstanceData&) const = default;
};

struct PluginArtData {
    std::string pluginGroup;  // the owner plug-in group's name
    ArtId editGroup = kNoArt;
    ArtId resultGroup = kNoArt;
    bool dirty = false;
    bool operator==(const PluginArtData&) const = default;
};

struct ArtNode {
    ArtId id = kNoArt;
    ArtKind kind = ArtKind::Unknown;
    ArtId parent = kNoArt;  // kNoArt for layers and symbol definitions
    std::vector<ArtId> children;  // top-most first; empty for plug-in art (see PluginArtData)
    std::string name;
    std::uint32_t attributes = 0;  // attr bits; Selected of a container mirrors its members
    // Kept by Document as selection and the tree change, so that asking costs nothing: whether the art
    // counts as fully selected (see Document::isFullySelected), and how many of its members do.
    bool fullySelected = false;
    std::size_t fullySelectedMembers = 0;
    bool isLayer = false;
    bool groupClipped = false;
    bool centerPointVisible = true;
    bool isolationContainer = false;
    Dictionary dictionary;
    SharedField<std::map<std::string, std::string>> tags;

    PathData path;  // paths
    SharedField<TextData> text;
    SharedField<PlacedData> placed;  // raster and placed art
    SharedField<SymbolInstanceData> instance;
    SharedField<PluginArtData> plugin;

    bool has(std::uint32_t a) const { return (attributes & a) != 0; }
    bool operator==(const ArtNode&) const = default;
    // Equal in every field but what is selected (the selected attributes and the segment selection). A field
    // added above belongs here too unless it follows the selection.
    bool sameButSelection(const ArtNode& o) const {
        constexpr std::uint32_t kSelection = attr::Selected | attr::FullySelected;
        return id == o.id && kind == o.kind && parent == o.parent && children == o.children && name == o.name &&
               (attributes & ~kSelection) == (o.attributes & ~kSelection) && isLayer == o.isLayer &&
               groupClipped == o.groupClipped && centerPointVisible == o.centerPointVisible &&
               isolationContainer == o.isolationContainer && dictionary == o.dictionary && tags == o.tags &&
               path.segments == o.path.segments && path.closed == o.path.closed && path.style == o.path.style &&
               path.widthProfile == o.path.widthProfile && text == o.text && placed == o.placed &&
               instance == o.instance && plugin == o.plugin;
    }
};

}  // namespace qorhost
