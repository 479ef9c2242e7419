#pragma once
// What every fastener part builder shares: the view factors of the facing plane, the four path styles,
// the projection a part's depth is extruded along, the record each part carries, and the dashed flow line
// drawn between parts. Parts are drawn about the document origin, one diameter being 72 design units.

#include "geometry/projection.h"
#include "platform/framework/art.h"
#include "platform/values/path_style.h"
#include "platform/values/point.h"

#include <string>

namespace qor {

enum FastenerType : int { kFastenerScrew = 0, kFastenerBolt = 1, kFastenerWasher = 2, kFastenerNut = 3, kFastenerHole = 4 };

// The facing plane codes the panel and the tool use.
inline constexpr int kFastenerPlaneTop = 8, kFastenerPlaneLeft = 9, kFastenerPlaneRight = 10, kFastenerPlaneAux = 13;

// c: how much a length along the fastener's axis is shortened; g: the height-to-width ratio of a circle
// around the axis; tilt: the (signed) tilt that g is the sine of.
struct FastenerViewFactors {
    double c = 1;
    double g = 1;
    double tilt = 0;
};
FastenerViewFactors fastenerViewFactors(int plane, const Projection& current, const Projection& aux);

struct FastenerStyles {
    hdi::core::PathStyle face, line, detail, outline;
};
// From the document's current style and the draw settings.
FastenerStyles fastenerStyles(hdi::core::PathStyle current);
// The current document's style for new art (the standard style without a document).
hdi::core::PathStyle documentPathStyle();

// The front view turned about its X axis by -(90 - tilt): the projection a part is extruded in.
Projection fastenerAxisProjection(double tilt);

// Which tilt of the current (or, facing the auxiliary plane, the auxiliary) projection turns the axis
// projection, by the part extruded: they differ in which tilts are taken without their sign.
enum class FastenerAxisRow { Shank, Washer, Hole, Nut };
double axisTilt(FastenerAxisRow row, int plane);

// While a part is extruded, shading becomes the object's flat colour and no fill becomes white; the fill
// mode is restored when the scope ends.
class FillModeForParts {
public:
    FillModeForParts();
    ~FillModeForParts();
    FillModeForParts(const FillModeForParts&) = delete;
    FillModeForParts& operator=(const FillModeForParts&) = delete;

private:
    int saved_;
};

// The record "mvQorFastenerDict" in the art's dictionary. The writer always removes the host tag
// "BBAccumRotation"; the reader climbs from the art to the first ancestor with a record (stopping at the
// layer) and sets its outputs only when all six entries read with their types (a whole number stored as an
// integer stands for the real of its value).
void writeFastenerDictionary(const hdi::core::Art& art, const std::string& name, int specNo, int type,
                             int variation, double diameter, double length);
bool readFastenerDictionary(const hdi::core::Art& art, std::string& name, int& specNo, int& type, int& variation,
                            double& diameter, double& length);
// What an Alt-click on a fastener whose record cannot be read tells.
inline constexpr const char* kUnreadableFastenerMessage =
    "The settings stored in this fastener cannot be read. Nothing was taken into the Fasteners panel.";
// Whether the art or an ancestor below its layer carries a record, readable or not.
bool carriesFastenerRecord(const hdi::core::Art& art);

// A dashed (5 on, 2 off) line with round caps, above all art.
hdi::core::Art makeFlowLine(hdi::core::ArtboardPoint from, hdi::core::ArtboardPoint to);

// Plays the host's "ai_plugin_outline" (dialog off) on the selection; false when the host has no action
// manager or refuses.
bool playOutlineStrokeAction();
// Plays the host's pathfinder unite on the selection and returns the merged shape it leaves selected; none
// when the host refuses or leaves no shape.
hdi::core::Art playPathfinderUniteAction();

}  // namespace qor
