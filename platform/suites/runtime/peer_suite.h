#pragma once
// Talking to another loaded plug-in: holding it loaded for a conversation, and the blocks of host memory
// that carry each message. A message block starts with a header of kQorPeerHeaderSize bytes, in which the
// sender puts its own plug-in reference (8 bytes, little-endian) at kQorPeerSenderOffset; what follows is
// the two plug-ins' own record. The messages themselves go through the application suite.

#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kQorPeerSuite = "Qor Plugin Peer Suite";
inline constexpr int kQorPeerSuiteVersion = 1;

inline constexpr std::uint64_t kQorPeerHeaderSize = 40;
inline constexpr std::uint64_t kQorPeerSenderOffset = 16;

struct QorPeerSuite {
    // Keeps the named plug-in loaded until the matching release. kQorSuiteNotFound when no such plug-in is
    // loaded; a release without an acquire fails with kQorBadParameter.
    QorErr (*acquirePlugin)(const char* name);
    QorErr (*releasePlugin)(const char* name);
    // A zero-filled block of `size` bytes (1 or more), owned by the host until freed. Freeing a pointer the
    // host did not give, or freeing twice, fails with kQorBadParameter and changes nothing.
    QorErr (*allocateBlock)(std::uint64_t size, void** block);
    QorErr (*freeBlock)(void* block);
};

}  // extern "C"
