// qorhost: the headless host. Runs scripted sessions, compares their outputs and runs the demo.

#include "apps/qorhost/output_compare.h"
#include "apps/qorhost/script_runner.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: qorhost run SCRIPT.json [--out DIR]\n"
    "       qorhost compare EXPECTED OUT [--tolerance T]\n"
    "       qorhost demo [OUTDIR]\n";

// Status 2 marks a wrong command line, apart from the 1 that a failed script returns.
int usage() {
    std::cerr << kUsage;
    return 2;
}

// Reads the link Linux keeps to the running executable, so the result depends neither on the
// working folder nor on argv[0]. On failure the path is empty, and examplesFolder() then skips the
// places next to the program.
std::filesystem::path programFolder() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

// The bundled examples: next to the program first (an installed host), else in the source tree.
std::optional<std::filesystem::path> examplesFolder() {
    std::vector<std::filesystem::path> candidates;
    std::filesystem::path here = programFolder();
    if (!here.empty()) {
        // For a program at /opt/q/bin/qorhost these are /opt/q/bin/examples and then
        // /opt/q/examples.
        candidates.push_back(here / "examples");
        candidates.push_back(here.parent_path() / "examples");
    }
#ifdef QOR_SOURCE_DIR
    candidates.push_back(std::filesystem::path(QOR_SOURCE_DIR) / "examples");
#endif
    // With an error code, a candidate that cannot be examined counts as not found and does not
    // throw. Looking for demo.json itself passes over an examples folder that lacks it.
    std::error_code ec;
    for (const auto& c : candidates)
        if (std::filesystem::is_regular_file(c / "demo.json", ec)) return c;
    return std::nullopt;
}

int run(const std::vector<std::string>& args) {
    std::optional<std::filesystem::path> script, out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out") {
            if (i + 1 >= args.size()) return usage();
            // Stepping i here consumes the value, so it is not taken for the script on the next
            // round. When --out is repeated, the last one wins.
            out = args[++i];
        } else if (!script) {
            script = args[i];
        } else {
            return usage();
        }
    }
    if (!script) return usage();
    return qorhost::app::runScript(qorhost::app::standardSteps(), *script, out, std::cout, std::cerr);
}

int compare(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    double tolerance = 0.01;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--tolerance") {
            if (i + 1 >= args.size()) return usage();
            // std::stod throws when the text does not start with a number or the number is out of
            // range; both exceptions derive from std::exception.
            try {
                tolerance = std::stod(args[++i]);
            } catch (const std::exception&) {
                return usage();
            }
            // Written as a negation so that NaN, which std::stod accepts and which fails every
            // comparison, is refused along with negative numbers.
            if (!(tolerance >= 0)) return usage();
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.size() != 2) return usage();
    return qorhost::app::compareOutputs(paths[0], paths[1], tolerance, std::cout);
}

int demo(const std::vector<std::string>& args) {
    if (args.size() > 1) return usage();
    auto examples = examplesFolder();
    if (!examples) {
        std::cerr << "qorhost: cannot find the examples folder (looked next to the program and in the sources)\n";
        return 1;
    }
    std::filesystem::path out = args.empty() ? std::filesystem::path("qorhost-demo") : std::filesystem::path(args[0]);
    // The demo shows a first start: it must neither read nor change the user's own settings.
    if (const char* a = std::getenv("QORHOST_APPDATA"); !a || !*a) {
        // A variable set to an empty text counts as unset, while a folder the user did name is
        // used as it is. The variable has to be set before runScript() is called, since the steps
        // run in there.
        const std::filesystem::path appData = std::filesystem::absolute(out / "appdata");
        std::error_code ec;
        // Clears what an earlier demo left in the same output folder, which would otherwise carry
        // over into this one.
        std::filesystem::remove_all(appData, ec);
        std::filesystem::create_directories(appData, ec);
        ::setenv("QORHOST_APPDATA", appData.c_str(), 1);
    }
    int rc = qorhost::app::runScript(qorhost::app::standardSteps(), *examples / "demo.json", out, std::cout, std::cerr);
    if (rc == 0) std::cout << "demo written to " << std::filesystem::absolute(out).lexically_normal().string() << "\n";
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    // Also guards the argv + 2 below: with argc at least 2 the range is valid, and empty when only
    // a command was given.
    if (argc < 2) return usage();
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "run") return run(args);
    if (command == "compare") return compare(args);
    if (command == "demo") return demo(args);
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    return usage();
}
