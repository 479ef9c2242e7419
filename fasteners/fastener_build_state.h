#pragma once
// What the fastener part builders leave for the stack builder, the pending library download, and the
// library documents whose symbols the type popups point at.

#include "platform/framework/net/internet_get.h"
#include "platform/values/point.h"

#include <cstdint>

#include <memory>
#include <string>

namespace qor {

struct FastenerBuildState {
    // Points, drawing scale applied: the height of the part just built along the stack axis, and a screw's
    // or bolt's extents on its head and shank sides of its origin.
    double partHeight = 0;
    double headExtent = 0;
    double shankExtent = 0;
    double shankDepth = 0;  // the shank depth the last shank extrusion drew (or would have drawn)

    // One request at a time: a second is refused while this one runs.
    std::unique_ptr<hdi::core::InternetGET> download;
    // The Fastener tool's gesture: where the stack goes (the press snapped onto art), where the pointer
    // went down (what a drag's travel is measured from), and whether Alt was down at the press.
    hdi::core::ArtboardPoint startPoint;
    hdi::core::ArtboardPoint pressPoint;
    std::int32_t altAtMouseDown = 0;

    // What the last install reported, for the user-requested update ("" when it succeeded).
    std::string lastInstallError;
};

}  // namespace qor
