#pragma once
// Questions about the selected art of the current document. Without a document or a selection each
// gives its empty result.

#include "platform/framework/art.h"
#include "platform/values/transform_matrix.h"

#include <optional>

#include <vector>

namespace qor {

// Whether a document is open and has selected art.
bool documentHasSelection();

// The selected paths in the host's order; with withParents, then their compound-path parents, once each.
std::vector<hdi::core::Art> selectedPathHandles(bool withParents);
// The first of selectedPathHandles(true).
hdi::core::Art firstSelectedPath();
// The selected art reduced to the art an operation should treat (a whole selected group stands for its
// members, a compound path for its member paths).
std::vector<hdi::core::Art> expandedSelection();
// The centre of the selected art's bounds; the centre of the view without a selection; (0, 0) without a
// document. A group counts only when it is fully selected, so selected members of a group give the centre
// of their own bounds. A selection of straight horizontal or vertical lines pivots on the centre of their
// bounds.
hdi::core::ArtboardPoint selectionReferencePoint();
// The centre, as selectionReferencePoint counts it, of the exact box of the selected art once m maps it (the
// art is not moved); none without a selection.
std::optional<hdi::core::ArtboardPoint> mappedSelectionCentre(const hdi::core::TransformMatrix& m);
// The bounds of the selected leaf art (groups skipped); the zero rectangle when they have no area.
hdi::core::ArtboardRect selectionBounds();
// Rotates every selected art (groups skipped, their members being in the selection) about the pin,
// pattern and gradient fills of paths with it.
void rotateSelectedArt(hdi::core::Angle angle, hdi::core::ArtboardPoint pin);

// Whether the path's fill is on and is a gradient or a pattern.
bool hasGradientOrPatternFill(const hdi::core::Art& art);

}  // namespace qor
