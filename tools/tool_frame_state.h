#pragma once
// What the fourteen tools keep between their events: the annotator's one-shot inputs (hint texts, face cube,
// previews, markers), the Alt latch of the face cycle, the key registrations of the drag and arrow keys,
// the path a drawing tool found under the cursor and the view index the Qor tool works in. Held by value in
// qor::Plugin.

#include "platform/framework/art.h"
#include "platform/values/color.h"
#include "platform/values/point.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qor {

// A marker the Tangent Line tool hands to the annotator.
struct AnnotationMarker {
    hdi::core::ArtboardPoint position;  // centre in the document
    std::int32_t square = 0;            // non-zero: a square; 0: a circle
    double size = 0;                    // side or diameter, view pixels
    bool filled = false;
    hdi::core::Color colour;
};

// The drag keys in the order they are registered: A, R, C, E, W, H, J.
inline constexpr std::size_t kDragKeyCount = 7;
// The arrow keys in the order they are registered: Up, Down, Right, Left.
inline constexpr std::size_t kArrowKeyCount = 4;

struct ToolFrameState {
    // True while Alt is up; each Alt release (latch false -> true) steps the face.
    bool altLatch = true;
    // One-shot inputs of the annotator, emptied by every draw.
    std::string hintText;
    std::string hintReadout;
    std::string toggleLetters;
    std::int32_t faceIconId = 0;
    // Consumed when drawn (2, 4, 6, 8 or 48 points).
    std::vector<hdi::core::Point> previewPoints;
    std::vector<AnnotationMarker> annotationMarkers;
    // Key registrations; 0 for none.
    std::array<std::uint32_t, kDragKeyCount> dragKeyHandles{};
    std::array<std::uint32_t, kArrowKeyCount> arrowKeyHandles{};
    // The path the Line, Fastener and Arc tools found under the cursor.
    hdi::core::Art hitArt;
    // The Measure tool's axis (0..3), stepped by the arrow keys.
    std::int32_t measureAxis = 0;
    // A drag key changed a setting the document keeps; the host takes back the document's changes of a
    // drag before the button comes up, so the gesture's end writes them again.
    bool gestureChangedSettings = false;
    // Whether the last drag event's transformation was made: the engine refuses one that would collapse the
    // art or take it beyond the artboard, and the gesture's end records only what was done.
    bool dragApplied = false;
    // From a tool's mouse down to its gesture's end the refusals told, each once (Plugin::tellRefusal).
    bool holdingRefusals = false;
    std::vector<std::string> refusalsTold;
};

}  // namespace qor
