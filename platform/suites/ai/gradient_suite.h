#pragma once
// "AI Gradient Suite": the current document's named gradients and their ramps.

#include "platform/suites/ai/host_color.h"
#include "platform/suites/sp_basic.h"

#include <string>
#include <vector>

namespace qorsuite::ai {

inline constexpr const char* kGradientSuiteName = "AI Gradient Suite";
inline constexpr int kGradientSuiteVersion = 9;

inline constexpr int kGradientLinear = 0;
inline constexpr int kGradientRadial = 1;

struct GradientSuite {
    QorErr (*newGradient)(GradientHandle* out);   // linear, two stops: white at 0, black at 100
    QorErr (*deleteGradient)(GradientHandle gradient);
    QorErr (*countGradients)(int* count);
    QorErr (*gradientAt)(int index, GradientHandle* out);
    QorErr (*findByName)(const std::string& name, GradientHandle* out);   // kQorBadParameter when absent
    QorErr (*getName)(GradientHandle gradient, std::string* name);
    QorErr (*setName)(GradientHandle gradient, const std::string& name);
    // Names the gradient base, or base with a number after it when that name is taken.
    QorErr (*setUniqueName)(GradientHandle gradient, const std::string& base);
    QorErr (*getType)(GradientHandle gradient, int* type);
    QorErr (*setType)(GradientHandle gradient, int type);
    QorErr (*countStops)(GradientHandle gradient, int* count);
    QorErr (*getStop)(GradientHandle gradient, int index, HostGradientStop* stop);
    QorErr (*setStop)(GradientHandle gradient, int index, const HostGradientStop& stop);
    // Inserts a stop at index (0..count); later stops shift up.
    QorErr (*insertStop)(GradientHandle gradient, int index, const HostGradientStop& stop);
    QorErr (*deleteStop)(GradientHandle gradient, int index);
    // The ramp's colour at a position (percent), blended between stops with their midpoints.
    QorErr (*colorAt)(GradientHandle gradient, double position, HostColor* color);
    // The first gradient of the document, in its order, of this type whose stops are these (compared as the
    // gradient would store them; stops at one position in any order) and whose name is base or base with a
    // number after it, as setUniqueName gives; kQorBadParameter when there is none. As quick in a document of
    // many gradients as in one of a few.
    QorErr (*findByStops)(int type, const std::vector<HostGradientStop>& stops, const std::string& base,
                          GradientHandle* out);
};

}  // namespace qorsuite::ai
