#pragma once
// "AI Transform Again Suite": the plug-in that registered last receives the host's Transform Again command
// as "AI Transform Again"/"AI Go".

#include "platform/suites/sp_basic.h"

extern "C" {

inline constexpr const char* kAITransformAgainSuite = "AI Transform Again Suite";
inline constexpr int kAITransformAgainSuiteVersion = 4;

struct AITransformAgainSuite {
    QorErr (*setTransformAgain)(void* pluginRef);
    QorErr (*getTransformAgain)(void** pluginRef);  // nullptr when the host's own transform repeats
    QorErr (*clearTransformAgain)();
};

}  // extern "C"
