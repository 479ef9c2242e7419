#pragma once
// Questions about the selected art of the current document. Without a document or a selection each
// gives its empty result.
//
// The selection is walked as the pieces the user sees (`selectedPieces`): every command and tool that changes
// selected art takes it from there, so that a group selected whole stays one group, a compound path is
// changed once as one shape, and locked or hidden art is never changed.

#include "platform/framework/art.h"
#include "platform/values/transform_matrix.h"

#include <functional>
#include <optional>
#include <vector>

namespace qor {

// Whether a document is open and has selected art.
bool documentHasSelection();

// One piece of the selection as the user sees it.
struct SelectedPiece {
    hdi::core::Art art;
    // Every unlocked, visible part of it is selected, each path with all its anchors. A path with only some
    // anchors selected is not whole, nor is a compound path with such a member or with a member unselected.
    bool whole = true;
};

// The selection as the pieces the user sees, in the host's order: a group whose every unlocked, visible
// member is selected (its members are not listed again), a compound path with any member selected, plug-in
// art (its edit art goes with it), and any other selected art on its own (a member of a group only partly
// selected). Locked and hidden art, itself or in a locked or hidden group or layer, is never listed. In
// isolation mode the group that holds the isolated art is not a piece; what it holds is walked.
std::vector<SelectedPiece> selectedPieces();
// The art a change of a piece is made to: the piece itself, or, for a group or compound path that holds
// locked or hidden art or a transformation object, its members one by one (containers that hold none whole),
// the locked and hidden ones left out, so that they stay as they are and the piece keeps all its members.
std::vector<hdi::core::Art> partsToChange(const hdi::core::Art& piece);
// Whether the art holds locked or hidden art at any depth. A change that cannot leave such a member out (a
// compound path is drawn and built as one shape) leaves the whole art as it is.
bool holdsLockedOrHidden(const hdi::core::Art& art);
// A copy of the piece at the paint order, holding only what the user selected: the copies of its locked and
// hidden members are removed.
hdi::core::Art duplicatePiece(const hdi::core::Art& piece, hdi::core::PaintOrder order, const hdi::core::Art& relative);

// The selected paths in the host's order; with withParents, then their compound-path parents, once each.
std::vector<hdi::core::Art> selectedPathHandles(bool withParents);
// The first of selectedPathHandles(true).
hdi::core::Art firstSelectedPath();
// The art of the selected pieces (a whole selected group stands for its members, a compound path for its
// member paths).
std::vector<hdi::core::Art> expandedSelection();
// The centre of the selected pieces' bounds (of the parts a change reaches); the centre of the view without a
// selection; (0, 0) without a document. A group counts only when it is selected whole, so selected members of
// a group give the centre of their own bounds. A straight horizontal or vertical line counts as any art does,
// wherever it stands in the selection; art with no place (an empty group) does not count.
hdi::core::ArtboardPoint selectionReferencePoint();
// The box of one part of the selection, with the source of a live object, each art's box as boundsOf gives it.
std::optional<hdi::core::ArtboardRect> partBox(
    const hdi::core::Art& part, const std::function<std::optional<hdi::core::ArtboardRect>(const hdi::core::Art&)>& boundsOf);
// The centre of the box round the selected pieces (the parts a change reaches), each part's box as boxOf
// gives it, a box without width or height counting by its extent as any other; none without a selection or
// when no part has a box. selectionReferencePoint is this with the parts' boxes as they are.
std::optional<hdi::core::ArtboardPoint> selectionCentreBy(
    const std::function<std::optional<hdi::core::ArtboardRect>(const hdi::core::Art&)>& boxOf);
// The centre of the box round the selected pieces (the parts a change reaches), the box's sides measured
// along the direction `frame` and across it. A turn of the art about that centre by `frame` leaves the centre
// of its box along 0 where it was, and the other way round: turning there and back returns the art exactly.
hdi::core::ArtboardPoint selectionCentreAlong(hdi::core::Angle frame);
// The bounds of the selected leaf art (groups skipped); the zero rectangle when they have no area.
hdi::core::ArtboardRect selectionBounds();
// Rotates every selected piece once about the pin, pattern and gradient fills with it.
void rotateSelectedArt(hdi::core::Angle angle, hdi::core::ArtboardPoint pin);

// Whether the path's fill is on and is a gradient or a pattern.
bool hasGradientOrPatternFill(const hdi::core::Art& art);

}  // namespace qor
