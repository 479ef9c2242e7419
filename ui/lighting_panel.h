#pragma once
// The light direction the face shading reads, and which computer sees the Lighting panel's extra controls.

#include <string>

namespace qor {

// The light and shade projections from the light settings and the current view.
void updateLightProjection();

// The development machine's identifier, a build setting (empty: no computer is one).
std::string developmentMachineID();
// Whether the range controls are built on the computer of this identifier, for the configured one.
bool isDevelopmentMachine(const std::string& machineID, const std::string& configuredID);

// The help text of the panel's flyout.
extern const char* const kLightingHelpText;

}  // namespace qor
