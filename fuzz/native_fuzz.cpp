// libFuzzer target for the host's native document reader: a damaged or hostile file is refused with an
// IoError, never a crash; a document it accepts is written and read again to an equal document.

#include "fuzz/fuzz_check.h"
#include "platform/host/io/documents_compare.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/native_format.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

using qor::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<qorhost::Document> doc;
    try {
        doc = qorhost::readNative(text, "fuzz.qor.json");
    } catch (const qorhost::IoError&) {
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
    return 0;
}
