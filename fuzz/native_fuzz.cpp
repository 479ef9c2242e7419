// libFuzzer target for the host's native document reader: a damaged or hostile file is refused with an
// IoError of a few lines, never a crash; a document it accepts is written and read again to an equal
// document, and it exports, its symbol instances drawn out, within the host's bounds.

#include "fuzz/fuzz_check.h"
#include "platform/host/io/documents_compare.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/native_format.h"
#include "platform/host/io/svg_writer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using qor::fuzzing::require;

namespace {
// A refusal quotes an excerpt of what it refuses, never the whole of it.
constexpr std::size_t kMaxMessage = 1000;
// Drawn out further than this, an export would only make the run slow: what is beyond is checked against
// the bounds alone.
constexpr std::uint64_t kExportedHere = 20000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<qorhost::Document> doc;
    try {
        doc = qorhost::readNative(text, "fuzz.qor.json");
    } catch (const qorhost::IoError& e) {
        require(std::string_view(e.what()).size() < kMaxMessage, std::string("a refusal quotes too much: ") +
                                                                   std::string(std::string_view(e.what()).substr(0, 200)));
        return 0;
    }
    require(doc != nullptr, "an accepted file gave no document");
    std::unique_ptr<qorhost::Document> again;
    try {
        again = qorhost::readNative(qorhost::writeNative(*doc), "again.qor.json");
    } catch (const qorhost::IoError& e) {
        qor::fuzzing::fail(std::string("a written document is refused: ") + e.what());
    }
    const std::vector<std::string> differences = qorhost::compareDocuments(*doc, *again);
    require(differences.empty(), "a written document reads back differently: " +
                                     (differences.empty() ? std::string() : differences.front()));

    const qorhost::DrawnSize drawn = doc->drawnSize(doc->layers());
    require(qorhost::isWithinDrawnBounds(drawn), "an accepted document draws beyond the bounds");
    for (const auto& [name, size] : doc->symbolDrawnSizes())
        require(qorhost::isWithinDrawnBounds(size), "an accepted symbol draws beyond the bounds: " + name);
    if (drawn.art <= kExportedHere) {
        try {
            (void)qorhost::writeSvg(*doc);
        } catch (const qorhost::IoError& e) {
            qor::fuzzing::fail(std::string("an accepted document does not export: ") + e.what());
        }
    }
    return 0;
}
