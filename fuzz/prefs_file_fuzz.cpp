// libFuzzer target for the preferences file reader: any file gives either its typed values or a clear
// error, never a crash; a file that was read is written out as a save does and reads back to the same values.

#include "fuzz/fuzz_check.h"
#include "platform/framework/preferences.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>

using qor::fuzzing::require;

namespace {
const std::string& scratchFile() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("qor-prefs-fuzz-" + std::to_string(::getpid()))).string();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, hdi::core::internal::PrefValue> values;
    std::string error;
    const bool ok = hdi::core::Preferences::parseText(text, values, error);
    require(ok || !error.empty(), "a refused file without a reason");
    if (!ok) return 0;
    for (const auto& [key, value] : values)
        if (const double* r = std::get_if<double>(&value)) require(std::isfinite(*r), "a non-finite real for " + key);

    std::ofstream(scratchFile(), std::ios::binary | std::ios::trunc) << text;
    hdi::core::Preferences store;
    require(store.load(scratchFile()), "a file the reader accepts fails to load: " + store.lastError());
    std::map<std::string, hdi::core::internal::PrefValue> again;
    require(hdi::core::Preferences::parseText(store.toText(), again, error), "the written form is refused: " + error);
    require(again == values, "the written form reads back to other values");
    return 0;
}
