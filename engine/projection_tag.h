#pragma once
// The projection tag: the entry "mvQorArtDict" of an art's dictionary recording the view the art was
// projected, drawn or extruded with, and its extrusion depth. A compound path keeps its tag in its own
// dictionary, with the length of its first member path.

#include "geometry/projection.h"
#include "platform/framework/art.h"

namespace qor {

inline constexpr const char* kArtTagKey = "mvQorArtDict";
inline constexpr const char* kBoundsRotationTag = "BBAccumRotation";

struct ArtProjectionTag {
    bool valid = false;
    double tilt = 0.0;
    double turn = 0.0;
    double spin = 0.0;
    double depth = 0.0;
    bool foreshorten = true;
};

// Writes (or overwrites) the tag; then removes the host's accumulated bounding-box rotation of the art.
void writeArtProjectionTag(const hdi::core::Art& art, const Projection& record, double depth, bool foreshorten);
// Reads the tag. Values missing from the tag come from the current projection (tilt, turn, spin), depth 0
// and foreshorten true. A path whose length no longer matches the recorded one reads as invalid; when it
// changed by more than 0.1 % the stale tag is removed, unless the reader only asks (Stale::Keep).
enum class Stale { Remove, Keep };
ArtProjectionTag readArtProjectionTag(const hdi::core::Art& art, const Projection& current,
                                      Stale stale = Stale::Remove);
// Removes the tag of a path or compound path; true when an entry was removed.
bool removeArtProjectionTag(const hdi::core::Art& art);

}  // namespace qor
