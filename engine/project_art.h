#pragma once
// Projecting art onto a face of the axonometric view, flattening it back into a flat drawing, or only
// tagging it, for one art and for the selection of the current document.

#include "engine/plane_settings.h"
#include "geometry/plane_transform.h"
#include "geometry/projection.h"
#include "platform/framework/art.h"

#include <optional>

namespace qor {

// Maps one art by the plane code about pin, its gradient or pattern fill with it, with the reference-point
// pinning and moves and the ellipse turn the settings ask for. Codes 0 and 13 change nothing. With
// mapOverride, that map takes the place of the code's own (the code still chooses the reference points
// and the ellipse turn).
void transformArtForPlane(hdi::core::Art art, int code, const Projection& projection, hdi::core::ArtboardPoint pin,
                          bool children, const PlaneSettings& settings,
                          const std::optional<PlaneTransform>& mapOverride = std::nullopt);

// The map of the left face applied to one art and its fill, without reference points or ellipse turn.
void projectArtToLeftPlane(hdi::core::Art art, const Projection& projection, hdi::core::ArtboardPoint pin);

// One art: an unset pin becomes the centre of its bounds; a transformation object is handed on; other art
// is mapped and tagged with the view of the plane it now lies in.
void projectArt(hdi::core::Art art, int plane, const Projection& projection, hdi::core::ArtboardPoint pin,
                bool children, const PlaneSettings& settings,
                const std::optional<PlaneTransform>& mapOverride = std::nullopt);
// One piece as the user sees it (a group or compound path with its members): its locked and hidden art stays as
// it is and a transformation object in it is handed on, while the piece keeps its members and takes the tag.
void projectPiece(hdi::core::Art piece, int plane, const Projection& projection, hdi::core::ArtboardPoint pin,
                  const PlaneSettings& settings, const std::optional<PlaneTransform>& mapOverride = std::nullopt);

// Where projecting or flattening about `pin` places the art: the pin the plane's map turns about and the point
// it then lands on, as the common reference points in use (or the settings' placement) decide. An unset pin
// stands for the middle of the selection; an unset landing for no move.
ProjectionPlacement projectionPlacement(int plane, hdi::core::ArtboardPoint pin, const PlaneSettings& settings);

// The selection: copies first when copy or "copyArt" is on, then every selected art once (a selected
// group or compound path with its members), about pin (unset: the middle of the selection). Sets the undo
// texts "Qor Project" with the plane's suffix. False, with nothing changed, without a document or a
// selection. The caller keeps copy and plane in the last-operation parameters when it returns true.
bool projectSelection(int plane, bool copy, hdi::core::ArtboardPoint pin, Projection projection,
                      const PlaneSettings& settings, const std::optional<PlaneTransform>& mapOverride = std::nullopt);

}  // namespace qor
