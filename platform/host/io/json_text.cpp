/*
 * Prints a JSON value with a fixed layout, recursing through objects and lists and handing other
 * values to the library's own dump, except floating-point numbers, which are printed here. A
 * companion function turns a float into the double with the same short decimal form, for callers
 * to store before printing.
 */
#include "platform/host/io/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qorhost {
namespace {

bool isPlain(const nlohmann::ordered_json& j) { return !j.is_object() && !j.is_array(); }

void appendNumber(std::string& out, double v) {
    // "-0" would read back as the integer 0: the sign of a negative zero is kept only by a fraction.
    if (v == 0 && std::signbit(v)) {
        out += "-0.0";
        return;
    }
    char buf[64];
    // Without a precision, to_chars gives the fewest digits that read back as the same double. The
    // value must be finite, as "inf" and "nan" are not JSON.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? end : buf);
}

void print(const nlohmann::ordered_json& j, std::string& out, int indent) {
    // Members stand two spaces deeper than the closing bracket, which stands at indent.
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    if (j.is_object()) {
        if (j.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            // Dumping the key as a JSON text adds the quotes and escapes.
            out += nlohmann::ordered_json(it.key()).dump();
            out += ": ";
            print(it.value(), out, indent + 2);
        }
        out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
    } else if (j.is_array()) {
        if (j.empty()) {
            out += "[]";
            return;
        }
        // One nested list or object puts each item on its own line: [1, 2] stays whole, while [[1,
        // 2], [3, 4]] gets a line for each pair.
        bool plain = std::all_of(j.begin(), j.end(), isPlain);
        out += plain ? "[" : "[\n";
        bool first = true;
        for (const auto& item : j) {
            if (!first) out += plain ? ", " : ",\n";
            first = false;
            if (!plain) out += pad;
            print(item, out, indent + 2);
        }
        if (!plain) out += "\n" + std::string(static_cast<std::size_t>(indent), ' ');
        out += "]";
    } else if (j.is_number_float()) {
        appendNumber(out, j.get<double>());
    } else {
        out += j.dump();
    }
}

}  // namespace

std::string prettyJson(const nlohmann::ordered_json& j) {
    std::string out;
    print(j, out, 0);
    out += "\n";
    return out;
}

double shortestFloatValue(float f) {
    // Infinity and NaN have no decimal digits to go through.
    if (!std::isfinite(f)) return f;
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    if (ec == std::errc()) std::from_chars(buf, end, d);
    return d;
}

}  // namespace qorhost
