#pragma once
// Walks over the art tree shared by the engine, the transformation objects and the tools. Walks up the
// tree stop at a layer's own group. Empty art gives the empty result of each function.

#include "platform/framework/art.h"

#include <string>
#include <vector>

namespace qor {

// The key of the transformation object record in an art's dictionary.
inline constexpr const char* kObjectDictKey = "mvQorObjDict";

// The first direct child path of a group or compound path.
hdi::core::Art firstPathInGroup(const hdi::core::Art& art);
// The art, then its descendants in pre-order.
void collectArtTree(const hdi::core::Art& art, std::vector<hdi::core::Art>& list);
// Enclosing art up to and including the layer: 1 for art directly in a layer; 0 for a layer, for no art,
// and when no layer is met within 999 levels.
int countArtDepth(const hdi::core::Art& art);
// The outermost enclosing art below the layer (the art itself when it lies directly in a layer).
hdi::core::Art findTopLevelArt(const hdi::core::Art& art);
// Whether any enclosing art up to and including the layer has the kind.
bool hasAncestorOfType(const hdi::core::Art& art, int artType);
// Plug-in art carrying a transformation object record.
bool isObjectRecordArt(const hdi::core::Art& art);
// Whether a group holds, at any depth of nested groups, plug-in art with a transformation object record.
bool containsObjectDictionary(const hdi::core::Art& art);
// Dissolves every group inside the art, keeping the stacking order; compound paths are left alone.
void ungroupNestedGroups(const hdi::core::Art& art);

// Clears the clipping-mask mark on the art and on its descendants down to `levels` levels below it.
void clearClipMarks(hdi::core::Art art, int levels);
// Makes the group a clipping group whose clipping path is `mask`, moved to its top; every other member
// loses its mark, with its descendants down to `levels` levels below it.
void clipGroupBy(hdi::core::Art group, hdi::core::Art mask, int levels);

// Painter's-order sort by a coordinate of the bounds: 1 top, 2 left, 3 bottom, 4 right, 6 centre y, other
// codes centre x. Empty entries and childless groups are dropped; equal keys keep their order. With
// restack, each entry is moved just above the one before it, so the first ends lowest.
std::vector<hdi::core::Art> sortArtByPosition(std::vector<hdi::core::Art> list, int sortCode, bool reverse,
                                              bool restack);

}  // namespace qor
