#pragma once
// The contract between the stand-in host and a plug-in module: the exported entry point, the messages it
// receives, and the registry through which the plug-in side acquires suites (function tables) by name and
// version. Both sides are built by the same compiler, so suites may use C++ types in their signatures.

#include <cstdint>

extern "C" {

using QorErr = std::int32_t;
inline constexpr QorErr kQorNoErr = 0;
inline constexpr QorErr kQorSuiteNotFound = 'S' << 24 | 'L' << 16 | 'S' << 8 | 'T';  // unknown name or version
inline constexpr QorErr kQorUnhandledMsg = '!' << 24 | 'M' << 16 | 'S' << 8 | 'G';
inline constexpr QorErr kQorBadParameter = 'P' << 24 | 'A' << 16 | 'R' << 8 | 'M';

struct SPBasicSuite {
    // On success *suite points at the suite's function table; on failure it is set to nullptr.
    QorErr (*acquireSuite)(const char* name, std::int32_t version, const void** suite);
    QorErr (*releaseSuite)(const char* name, std::int32_t version);
};

// Every message starts with this block.
struct SPMessageData {
    SPBasicSuite* basic = nullptr;
    void* pluginRef = nullptr;   // the host's record of this plug-in
    void* globals = nullptr;     // the plug-in's own pointer, kept by the host between messages
};

// caller / selector pairs name the message kind ("SP Interface" / "Startup", "AI Notifier" / "Notify", ...);
// message points at a struct whose first member is SPMessageData.
using PluginMainFn = QorErr (*)(const char* caller, const char* selector, void* message);

}  // extern "C"
