// libFuzzer target for the measurement parser: it must never crash, hang or hand back a value that is
// not a finite number, and whatever it reads must survive being written and read again.

#include "fuzz/measurement_fuzz.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        qor::fuzzing::checkMeasurementInput(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
