// libFuzzer target for nesting beyond what an input of a few kilobytes spells out: the input picks how deep a
// value nests and where in a native document it stands, or how symbols name symbols (levels, instances a
// level, instances in the layer, the art each holds), and the reader must refuse the result with a message
// of a few lines or accept a document that stays within the host's bounds, walking nothing as deep as the
// file nests and drawing nothing out as far as the symbols would.

#include "fuzz/fuzz_check.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/native_format.h"
#include "platform/host/io/svg_writer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using qor::fuzzing::require;

namespace {

constexpr std::size_t kMaxMessage = 1000;

// The places a nested value is put: each a template whose "@" the value takes.
const char* const kPlaces[] = {
    R"({"format": "quorvane-document", "version": @, "layers": [{"id": 1, "kind": "layer"}]})",
    R"({"format": "quorvane-document", "version": 1, "currentLayer": @, "layers": [{"id": 1, "kind": "layer"}]})",
    R"({"format": "quorvane-document", "version": 1, "rulerUnits": @, "layers": [{"id": 1, "kind": "layer"}]})",
    R"({"format": "quorvane-document", "version": 1, "dictionary": [{"key": "k", "integer": @}], "layers": [{"id": 1, "kind": "layer"}]})",
    R"({"format": "quorvane-document", "version": 1, "dictionary": [{"key": "k", "other": @}], "layers": [{"id": 1, "kind": "layer"}]})",
    R"({"format": "quorvane-document", "version": 1, "layers": [{"id": 1, "kind": "layer", "name": @}]})",
    R"({"format": "quorvane-document", "version": 1, "layers": [{"id": 1, "kind": "layer", "children": [{"id": 2, "kind": "path", "closed": @, "segments": []}]}]})",
    R"({"format": "quorvane-document", "version": 1, "layers": [{"id": 1, "kind": "layer", "children": [{"id": 2, "kind": "path", "segments": [[1, 2, 3, 4, 5, 6, @]]}]}]})",
};

// A value nested `depth` deep in lists (or objects, every other level when asked), the rest of the input at
// its heart.
std::string nested(std::size_t depth, bool objects, std::string_view heart) {
    std::string out;
    out.reserve(depth * 8 + heart.size());
    for (std::size_t i = 0; i < depth; ++i) out += objects && i % 2 ? "{\"a\": " : "[";
    out += heart.empty() ? std::string_view("0") : heart;
    for (std::size_t i = depth; i-- > 0;) out += objects && i % 2 ? "}" : "]";
    return out;
}

// Symbols naming symbols: symbol k holds `fanOut` instances of symbol k-1, the layer `copies` of the last.
std::string symbols(unsigned levels, unsigned fanOut, unsigned copies, bool groupsInBetween) {
    std::int64_t id = 1;
    std::string list = R"({"name": "s0", "art": {"id": 2, "kind": "group", "children": [{"id": 3, "kind": "path", "segments": [[0,0,0,0,0,0], [9,9,9,9,9,9]]}]}})";
    id = 3;
    const auto instances = [&](const std::string& of, unsigned n) {
        std::string out;
        for (unsigned i = 0; i < n; ++i) {
            std::string one = R"({"id": )" + std::to_string(++id) + R"(, "kind": "symbolInstance", "symbol": ")" + of +
                              R"(", "matrix": [1, 0, 0, 1, 0, 0]})";
            if (groupsInBetween) one = R"({"id": )" + std::to_string(++id) + R"(, "kind": "group", "children": [)" + one + "]}";
            out += (i ? ", " : "") + one;
        }
        return out;
    };
    for (unsigned k = 1; k <= levels; ++k)
        list += R"(, {"name": "s)" + std::to_string(k) + R"(", "art": {"id": )" + std::to_string(++id) +
                R"(, "kind": "group", "children": [)" + instances("s" + std::to_string(k - 1), fanOut) + "]}}";
    return R"({"format": "quorvane-document", "version": 1, "symbols": [)" + list +
           R"(], "layers": [{"id": 1, "kind": "layer", "children": [)" + instances("s" + std::to_string(levels), copies) + "]}]}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::string text;
    if (data[0] & 1) {
        // Symbols: up to 300 levels (beyond the nesting bound), 0 to 7 instances a level, 0 to 15 in the layer.
        const unsigned levels = (static_cast<unsigned>(data[1]) << 8 | data[2]) % 300;
        text = symbols(levels, data[3] % 8, (data[3] >> 3) % 16, data[0] & 2);
    } else {
        // A value up to 60,000 deep at one of the places (50,000 crashed a reader that recursed).
        const std::size_t depth = (static_cast<std::size_t>(data[1]) << 8 | data[2]) * 60000 / 65535;
        const std::string_view heart(reinterpret_cast<const char*>(data) + 4, size - 4);
        const std::string value = nested(depth, data[0] & 2, heart);
        const std::string place = kPlaces[data[3] % (sizeof kPlaces / sizeof kPlaces[0])];
        text = place.substr(0, place.find('@')) + value + place.substr(place.find('@') + 1);
    }
    std::unique_ptr<qorhost::Document> doc;
    try {
        doc = qorhost::readNative(text, "nested.qor.json");
    } catch (const qorhost::IoError& e) {
        const std::string_view what(e.what());
        require(what.size() < kMaxMessage, "a refusal quotes too much: " + std::string(what.substr(0, 200)));
        return 0;
    }
    require(doc != nullptr, "an accepted file gave no document");
    const qorhost::DrawnSize drawn = doc->drawnSize(doc->layers());
    require(qorhost::isWithinDrawnBounds(drawn), "an accepted document draws beyond the bounds");
    if (drawn.art <= 20000) {
        try {
            (void)qorhost::writeSvg(*doc);
        } catch (const qorhost::IoError& e) {
            qor::fuzzing::fail(std::string("an accepted document does not export: ") + e.what());
        }
    }
    return 0;
}
