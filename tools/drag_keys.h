#pragma once
// The key codes and the value steps of the drag and arrow keys, apart from the plug-in so that they can be
// checked on their own.

#include <cstdint>

namespace qor {

class Plugin;

// Framework key codes: letters 2100 + 10 x their place in the alphabet; the arrows.
inline constexpr int letterKeyCode(char upper) { return 2100 + 10 * (upper - 'A' + 1); }
inline constexpr int kKeyUp = 300, kKeyDown = 310, kKeyLeft = 320, kKeyRight = 330;

// Lets the arrow keys follow the keyboard focus of the panels' stepping fields (built by then): taken while
// one of them has it, left to the host otherwise (but for the Measure and Fastener tools' gestures).
void watchSteppingFields(Plugin& p);

// The help-text display stepped by H: off -> next to the cursor -> at the top -> off.
void stepHelpTextDisplay(bool& useHelpText, bool& useHelpTextPanel);

// Tilt one step up (down): rounded, within -89..89, and on the side of the view it comes from: a step that
// would pass the level view (tilt 0) stops at it. A value beyond the limits stays.
double nudgedTilt(double tilt, double step, bool up);
// Turn one step up (down) from the Up and Down keys: rounded, within 0..90.
double nudgedTurn(double turn, double step, bool up);
// An axis angle as the Projection panel's field shows it (negative seen from below) one step up or down,
// keeping its sign: its size at least 1, at most 88, and with the other axis's at most 89. Never moved
// against the key (a size already past a limit stays); an angle shown as 0 (the level view) stays.
inline constexpr double kShownAxisZero = 0.00005;
double nudgedAxisAngle(double angle, double otherAngle, double step, bool up);
// A rotation operation value one step (1, Shift 10) up or down: within a turn brought back into -360..360, beyond
// a turn stepped as it is.
double nudgedRotation(double value, bool shift, bool up);
// The step of a move or distance value: 1/8 inch (Shift 1) for inch rulers, else 1 (Shift 10).
double distanceStep(bool inchRulers, bool shift);

}  // namespace qor
