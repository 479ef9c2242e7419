#pragma once
// What a fuzz target does when a property fails: says what, and stops so libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qor::fuzzing {

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

inline void require(bool ok, const std::string& what) {
    if (!ok) fail(what);
}

}  // namespace qor::fuzzing
