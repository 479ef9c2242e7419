#pragma once
// The shade of a curved side panel of an extrusion: the piece of outline that bounds the panel is sampled
// along its true shape, each sample shaded on the current ramp, the samples thinned to a few stops, and the
// result is one flat colour or a linear gradient across the panel.

#include "platform/framework/art.h"
#include "platform/suites/ai/host_color.h"

#include <string>
#include <vector>

namespace qor {

inline constexpr const char* kPanelGradientBaseName = "extruded gradient";

struct ShadeSample {
    qorsuite::ai::HostColor colour;
    double position = 0.0;      // across the panel, percent
    double distance = 0.0;      // across the panel, points
    double rampPosition = 0.0;  // percent
    double tilt = 0.0;          // the light's tilt on the face, as a magnitude
    int sense = 1;              // turning sense of the tangent since the previous sample
    bool turning = false;       // kept where the shade's trend or the tangent's turning changes (and the ends)
    int stop = -1;              // the ramp stop it matched
    double snap = 100.0;        // distance of its ramp position from that stop's (100: none)
};

struct RampStop {
    double position = 0.0;
    qorsuite::ai::HostColor colour;
};

// The samples worth a stop: the ends, where the trend of the tilt or the tangent's turning sense changes,
// and where the ramp position comes within 1 of a ramp stop (taking that stop's exact colour).
std::vector<ShadeSample> keepShadeSamples(const std::vector<ShadeSample>& all, const std::vector<RampStop>& ramp);
// Kept samples thinned: near neighbours (2 points and 5 percent) collapse, samples hugging either edge go,
// and of three equal colours in a row the middle one goes.
std::vector<ShadeSample> thinShadeSamples(std::vector<ShadeSample> kept, double height);

}  // namespace qor
