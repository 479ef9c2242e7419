#pragma once
// Shading ramps and face shade. A ramp is a five-stop linear gradient made from one colour and the three
// light intensities; a face is shaded by turning the light by the face's orientation and reading the ramp
// where the light's resulting tilt falls. The functions read the light values, the shade projection and
// the current ramp from the plug-in's global settings, as the extrusion calls them.
//
// Colour conversions are the platform's documented ones (platform/values/art_color.h): Lab from sRGB
// (D65), CMYK from RGB by the naive formulas, gray keeping its Lab lightness.

#include "geometry/projection.h"
#include "platform/suites/ai/host_color.h"
#include "platform/values/art_color.h"

#include <string>

namespace qor {

inline constexpr const char* kRampSwatchGroupName = "Qor Gradients";

// The positions (percent) of the ramp's five stops.
inline constexpr double kRampStopPositions[5] = {0.0, 31.4485, 50.0, 75.0, 100.0};

struct LightIntensities {
    double light = 0.9;     // "lightIntensity"
    double ambient = 0.9;   // "ambientIntensity"
    double backLight = 0.15;  // "backLightIntensity"
};

// "C<c>-M<m>-Y<y>-K<k> ramp" from the colour's CMYK percentages, each rounded to a whole number (halves away
// from zero).
std::string rampName(const hdi::core::ArtColor& colour);

// The five stop colours of the ramp of a process colour, in stop order, before conversion to the host.
// Each intensity counts at the precision the document keeps it (single), so that a light read back from
// the document gives the same stops, bit for bit, as the light it was stored from.
struct RampColours {
    hdi::core::ArtColor stops[5];
};
RampColours rampStopColours(const hdi::core::ArtColor& colour, LightIntensities light);

// The host colour record of a framework colour: patterns and gradients as 25 % gray, gray as host gray,
// anything else as CMYK in a CMYK document and as RGB otherwise.
qorsuite::ai::HostColor toHostColor(const hdi::core::ArtColor& colour);

// The ramp position (percent) of a face turned by the three angles under a light given as a projection
// record, with the resulting light tilt (its magnitude when absolute is set).
double faceRampPosition(const Projection& shade, double xAngle, double yAngle, double zAngle, bool absolute,
                        double* tilt = nullptr);

// The colour of the current ramp at the face's position, with the position (percent) and the tilt used
// (degrees). The tilt is taken as a magnitude while an open path is being shaded.
qorsuite::ai::HostColor computeFaceShade(double xAngle, double yAngle, double zAngle, double& position,
                                         double& tilt);

// A face of the colour, turned by the three angles: the current ramp's colour there as gray, or as CMYK
// in a CMYK document and RGB otherwise. Patterns are returned unchanged.
hdi::core::ArtColor shadeFaceColor(const hdi::core::ArtColor& colour, double xAngle, double yAngle, double zAngle,
                                   bool absolute);

// A framework colour from a host process colour (gray, RGB, CMYK); anything else gives 25 % gray.
hdi::core::ArtColor fromHostProcessColor(const qorsuite::ai::HostColor& colour);

}  // namespace qor
