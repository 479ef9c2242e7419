#pragma once
// An empty application data folder for one test's stand-in host, so host preferences and the plug-in's
// preferences file start empty: under $QORHOST_APPDATA when set, else the temporary folder.

#include "platform/host/runtime/host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qortest {

inline std::string freshAppData(const std::string& prefix, std::string testName) {
    for (char& c : testName)
        if (c == '/') c = '_';  // parameterised test names
    const char* base = std::getenv("QORHOST_APPDATA");
    std::filesystem::path dir = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    dir /= prefix + "-" + testName + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Named after the running test.
inline std::string freshAppDataForThisTest(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return freshAppData(prefix, std::string(info->test_suite_name()) + "-" + info->name());
}

// Host options that keep the host's application data in that folder.
inline qorhost::HostOptions hostOptionsFor(const std::string& appData) {
    qorhost::HostOptions o;
    o.appDataFolder = appData;
    return o;
}

}  // namespace qortest
