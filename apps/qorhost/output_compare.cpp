/*
 * Pairs each expected file with its counterpart in the output, picks a comparison by file
 * extension and prints the differences pair by pair. compareOutputs() builds the pairs and the
 * exit status, compareFile() returns the differences of one pair as texts, and compareJson() walks
 * two JSON trees together, appending to one list. An empty list means a match throughout. The
 * expected side drives the pairing, so nothing looks for extra output files.
 */
#include "apps/qorhost/output_compare.h"

#include "platform/host/io/file_text.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/svg_compare.h"
#include "platform/host/io/svg_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace qorhost::app {
namespace {

// Limits both how far compareJson() goes on and how many lines are printed for a pair.
constexpr std::size_t kMaxReported = 20;

void compareJson(const nlohmann::json& e, const nlohmann::json& a, const std::string& where, double tol,
                 std::vector<std::string>& diffs) {
    // Tested on entry to a value and not at each push, so the list can pass the limit: with 19
    // entries, an object lacking 5 keys brings it to 24. The "more" count printed later is
    // therefore of differences found, not of all there are.
    if (diffs.size() >= kMaxReported) return;
    const std::string at = where.empty() ? "/" : where;
    // Must come before the type check: the library keeps integers and floating-point numbers as
    // different types, and 1 should match 1.0.
    if (e.is_number() && a.is_number()) {
        double x = e.get<double>(), y = a.get<double>();
        // A difference equal to the tolerance passes: with 0.5, 2 against 2.5 matches and 2
        // against 2.75 is reported.
        if (std::abs(x - y) > tol) diffs.push_back(at + ": " + e.dump() + " vs " + a.dump());
        return;
    }
    if (e.type() != a.type()) {
        diffs.push_back(at + ": " + std::string(e.type_name()) + " vs " + a.type_name());
        return;
    }
    if (e.is_array()) {
        if (e.size() != a.size()) diffs.push_back(at + ": " + std::to_string(e.size()) + " vs " + std::to_string(a.size()) + " items");
        // The common part is compared even when the lengths differ: 3 items against 5 give one
        // line for the length, then a comparison of items 0 to 2.
        for (std::size_t i = 0; i < std::min(e.size(), a.size()); ++i) compareJson(e[i], a[i], where + "/" + std::to_string(i), tol, diffs);
    } else if (e.is_object()) {
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (!a.contains(it.key())) diffs.push_back(where + "/" + it.key() + ": missing");
            else compareJson(it.value(), a[it.key()], where + "/" + it.key(), tol, diffs);
        }
        // The first pass has compared the shared keys, so this one looks only for keys the
        // expected object lacks.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!e.contains(it.key())) diffs.push_back(where + "/" + it.key() + ": unexpected");
    } else if (e != a) {
        diffs.push_back(at + ": " + e.dump() + " vs " + a.dump());
    }
}

std::vector<std::string> compareFile(const std::filesystem::path& e, const std::filesystem::path& a, double tol) {
    std::string ext = e.extension().string();
    // The expected file's extension decides for both files, in lower case so that ".SVG" is read
    // as SVG too.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".svg") return svg::compareScenes(svg::readSceneFile(e), svg::readSceneFile(a), tol);
    std::string te = readFileText(e), ta = readFileText(a);
    if (ext == ".json") {
        nlohmann::json je, ja;
        try {
            je = nlohmann::json::parse(te);
        } catch (const nlohmann::json::parse_error&) {
            return {"the expected file is not JSON"};
        }
        try {
            ja = nlohmann::json::parse(ta);
        } catch (const nlohmann::json::parse_error&) {
            return {"not JSON"};
        }
        std::vector<std::string> diffs;
        compareJson(je, ja, "", tol, diffs);
        return diffs;
    }
    if (te != ta) return {"contents differ"};
    return {};
}

}  // namespace

int compareOutputs(const std::filesystem::path& expected, const std::filesystem::path& actual, double tolerance,
                   std::ostream& out) {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> pairs;  // expected, actual
    if (std::filesystem::is_directory(expected, ec)) {
        if (!std::filesystem::is_directory(actual, ec)) {
            out << "qorhost: " << actual.string() << ": no such folder\n";
            return 2;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(expected))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory iteration has no specified order; sorting keeps the report the same from run
        // to run.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) pairs.emplace_back(f, actual / std::filesystem::relative(f, expected));
    } else if (std::filesystem::is_regular_file(expected, ec)) {
        // A single expected file may be checked against a folder, where it is looked up by its own
        // name.
        pairs.emplace_back(expected, std::filesystem::is_directory(actual, ec) ? actual / expected.filename() : actual);
    } else {
        out << "qorhost: " << expected.string() << ": no such file or folder\n";
        return 2;
    }
    int differing = 0;
    for (const auto& [e, a] : pairs) {
        std::vector<std::string> diffs;
        if (!std::filesystem::exists(a, ec)) {
            diffs.push_back("missing from the output");
        } else {
            try {
                diffs = compareFile(e, a, tolerance);
            } catch (const IoError& err) {
                // A file that cannot be read becomes a difference of its own pair, so the
                // remaining pairs are still compared.
                diffs.push_back(err.what());
            }
        }
        if (diffs.empty()) continue;
        ++differing;
        out << a.string() << " differs from " << e.string() << ":\n";
        for (std::size_t i = 0; i < diffs.size() && i < kMaxReported; ++i) out << "  " << diffs[i] << "\n";
        if (diffs.size() > kMaxReported) out << "  ... and " << (diffs.size() - kMaxReported) << " more\n";
    }
    if (differing == 0) {
        out << pairs.size() << " file(s) match\n";
        return 0;
    }
    out << differing << " of " << pairs.size() << " file(s) differ\n";
    return 1;
}

}  // namespace qorhost::app
