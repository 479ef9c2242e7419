#pragma once
// Whether art stays within the artboard's bound (kMaxCoordinate from the origin) once a map moves it: every
// coordinate the document stores for it counts, handles and members a clipping group hides included, so
// that what a command leaves behind can always be saved and opened again. Commands check before they
// change anything and refuse with a message instead.

#include "platform/framework/art.h"
#include "platform/values/point.h"
#include "platform/values/transform_matrix.h"

#include <functional>
#include <string>
#include <vector>

namespace qor {

// Every point the document keeps for the art, mapped by m, lies within the bound.
bool staysOnArtboard(const hdi::core::Art& art, const hdi::core::TransformMatrix& m);
// The same for every art selected in the current document (layers and the art inside plug-in art, which
// moves with it, aside).
bool selectionStaysOnArtboard(const hdi::core::TransformMatrix& m);

// Tells the user that `doing` ("Moving", "Scaling" ...) would take the art beyond the bound: through `tell`,
// or in an alert when it is unset.
void tellBeyondArtboard(const std::string& doing, const std::function<void(const std::string&)>& tell = {});

// The guard of every command that makes art (from typed numbers, a gesture or an extrusion), once the art is
// built and before it is tagged, named for undo or recorded: what was made is checked where it stands, so the
// check is exact whatever the builder did. When some of `made` reaches beyond the bound, the user is told that
// `doing` would take the art beyond it, and everything the current event changed is taken back: nothing made
// is left and the host keeps no undo step. Returns whether the art stays.
bool keepMadeArtOnArtboard(const std::vector<hdi::core::Art>& made, const std::string& doing,
                           const std::function<void(const std::string&)>& tell = {});

}  // namespace qor
