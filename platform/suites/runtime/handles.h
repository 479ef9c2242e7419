#pragma once
// Host objects are named across the suite boundary by numbers: 0 is "none", and a number is never reused
// within a host run, so a stale number simply finds nothing.

#include <cstdint>

extern "C" {

using QorHandle = std::uint64_t;

// Modifier keys and mouse buttons, as bits.
enum QorModifier : std::uint32_t {
    kQorShiftKey = 1,
    kQorAltKey = 2,     // Option on a Mac
    kQorCtrlKey = 4,    // Command on a Mac
    kQorCommandKey = 8,
};

enum QorMouseButton : std::uint32_t {
    kQorLeftButton = 1,
    kQorRightButton = 2,
    kQorMiddleButton = 4,
};

}  // extern "C"
