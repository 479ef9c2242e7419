#pragma once
// "AI Array Suite": host-owned arrays of reals, passed to and from other suites.

#include "platform/suites/sp_basic.h"

#include <cstdint>

namespace qorsuite::ai {

using ArrayHandle = std::uint64_t;

inline constexpr const char* kArraySuiteName = "AI Array Suite";
inline constexpr int kArraySuiteVersion = 6;

struct ArraySuite {
    QorErr (*newArray)(ArrayHandle* out);
    QorErr (*disposeArray)(ArrayHandle array);
    QorErr (*count)(ArrayHandle array, int* count);
    QorErr (*getReal)(ArrayHandle array, int index, double* value);
    QorErr (*setReal)(ArrayHandle array, int index, double value);   // index == count appends
    QorErr (*clear)(ArrayHandle array);
};

}  // namespace qorsuite::ai
