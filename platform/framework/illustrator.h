#pragma once
// The host application as the plug-in sees it.

#include "platform/values/point.h"

#include <cstdint>
#include <string>

namespace hdi::core {

class CurrentDocument;

// Modifier key bits of modifierKeys().
enum ModifierKey : std::uint32_t { kShiftKey = 1, kAltKey = 2, kCtrlKey = 4, kCommandKey = 8 };

class Illustrator {
public:
    // The application's name as it shows it to the user.
    static std::string appName();
    static int majorVersion();
    static std::string versionText();
    // An identifier of this computer.
    static std::string machineID();
    // The modifier keys held now (ModifierKey bits) and the mouse buttons held now (bit 1 the main button).
    static std::uint32_t modifierKeys();
    static std::uint32_t mouseButtons();
    // The main screen's full-screen client area, in pixels.
    static Size screenSize();

    static int documentCount();
    // The document in front; nullptr when none is open. (Defined with the document wrappers.)
    static CurrentDocument* currentDocument();

    // Balanced around work done on the plug-in's own initiative inside a host message.
    static void pushAppContext();
    static void popAppContext();

    // Opens the address in the system browser; false when the host refused.
    static bool openURL(const std::string& url);
    // Hands the keyboard focus back to the document window.
    static void focusDocumentWindow();

    // Other plug-ins, by the name they are loaded under.
    static bool hasPlugin(const std::string& name);
};

// Time of day in seconds, by the host's clock (the same clock that times double clicks).
class Time {
public:
    static double current();
};

}  // namespace hdi::core
