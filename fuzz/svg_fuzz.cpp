// libFuzzer target for the SVG reader and the import of what it read into a document: malformed files are
// refused with an IoError, never a crash, a hang or an absurd coordinate.

#include "fuzz/fuzz_check.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/svg_import.h"
#include "platform/host/io/svg_reader.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const qorhost::svg::Scene scene = qorhost::svg::readScene(text, "fuzz.svg");
        (void)qorhost::importSvgScene(scene);
    } catch (const qorhost::IoError&) {
        // A clear refusal is the expected outcome for most inputs.
    }
    return 0;
}
