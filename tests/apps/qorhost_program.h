#pragma once
// Runs the built qorhost program in a child process, from a scratch folder of the test's own, the way a
// person or CI would, and keeps what it printed.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qorhosttest {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Single-quoted for the shell, so paths with spaces or quotes pass through unchanged.
inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Result {
    int rc = -1;
    std::string out, err;
};

class QorhostProgramTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("qorhost-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // `environment` holds NAME=value settings for the child only.
    Result runProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
        std::string cmd;
        for (const auto& e : environment) {
            const auto eq = e.find('=');
            cmd += e.substr(0, eq + 1) + quoted(e.substr(eq + 1)) + " ";
        }
        cmd += quoted(QOR_QORHOST);
        for (const auto& a : args) cmd += " " + quoted(a);
        cmd += " >" + quoted((dir / "stdout.txt").string()) + " 2>" + quoted((dir / "stderr.txt").string());
        Result r;
        const int status = std::system(cmd.c_str());
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(dir / "stdout.txt");
        r.err = slurp(dir / "stderr.txt");
        return r;
    }
};

}  // namespace qorhosttest
