#pragma once
// "AI Action Manager Suite": host action events with typed parameters, recorded while the host records and
// played back by sending "Action Manager"/"Do Action" to the owner with the value block.

#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kAIActionManagerSuite = "AI Action Manager Suite";
inline constexpr int kAIActionManagerSuiteVersion = 5;

struct AIActionParamType;   // the typed key list of an event
struct AIActionValueBlock;  // key -> value

constexpr std::uint32_t aiFourCC(const char (&s)[5]) {
    return std::uint32_t(std::uint8_t(s[0])) << 24 | std::uint32_t(std::uint8_t(s[1])) << 16 |
           std::uint32_t(std::uint8_t(s[2])) << 8 | std::uint32_t(std::uint8_t(s[3]));
}

// Parameter value types.
inline constexpr std::uint32_t kAIActionTypeInteger = aiFourCC("long");
inline constexpr std::uint32_t kAIActionTypeString = aiFourCC("strn");
inline constexpr std::uint32_t kAIActionTypeBoolean = aiFourCC("bool");
inline constexpr std::uint32_t kAIActionTypeReal = aiFourCC("real");

// Dialog status of a recorded or played event.
inline constexpr std::int32_t kAIDialogNone = 0;
inline constexpr std::int32_t kAIDialogOn = 3;

inline constexpr QorErr kAIActionKeyMissing = 'N' << 24 | 'K' << 16 | 'E' << 8 | 'Y';
inline constexpr QorErr kAIActionWrongType = 'W' << 24 | 'T' << 16 | 'Y' << 8 | 'P';

struct AIActionManagerSuite {
    QorErr (*newParamType)(AIActionParamType** type);
    QorErr (*disposeParamType)(AIActionParamType* type);
    QorErr (*addParamKey)(AIActionParamType* type, std::uint32_t key, const char* label, std::uint32_t valueType,
                          bool shown);

    // The type is copied: the caller may dispose of it afterwards.
    QorErr (*registerEvent)(const char* eventId, const char* displayName, std::int32_t version, std::int32_t flags,
                            void* eventCallback, void* ownerPluginRef, void* userData, const AIActionParamType* type);
    bool (*inRecordMode)();

    QorErr (*newValueBlock)(AIActionValueBlock** block);
    QorErr (*disposeValueBlock)(AIActionValueBlock* block);
    QorErr (*setInteger)(AIActionValueBlock* block, std::uint32_t key, std::int32_t value);
    QorErr (*setReal)(AIActionValueBlock* block, std::uint32_t key, double value);
    QorErr (*setString)(AIActionValueBlock* block, std::uint32_t key, const char* value);
    QorErr (*setBoolean)(AIActionValueBlock* block, std::uint32_t key, bool value);
    // A missing key (kAIActionKeyMissing) or one of another type (kAIActionWrongType) yields 0, false or "".
    QorErr (*getInteger)(const AIActionValueBlock* block, std::uint32_t key, std::int32_t* value);
    QorErr (*getReal)(const AIActionValueBlock* block, std::uint32_t key, double* value);
    // The text lives as long as the block.
    QorErr (*getString)(const AIActionValueBlock* block, std::uint32_t key, const char** value);
    QorErr (*getBoolean)(const AIActionValueBlock* block, std::uint32_t key, bool* value);

    // Adds the event to the action being recorded (nothing when the host is not recording).
    QorErr (*recordEvent)(const char* eventId, std::int32_t dialogStatus, const AIActionValueBlock* block);
    // Runs an event now: a plug-in's event goes to its owner as "Do Action"; the host runs its own.
    QorErr (*playEvent)(const char* eventId, std::int32_t dialogStatus, const AIActionValueBlock* block);
};

}  // extern "C"
