/*
 * Gives each test a new session in an emptied folder, and lets it query what the plug-in logged.
 * The log behind `probe()` is shared by the whole process, so it is cleared before and after a
 * test; derived fixtures call `start()` once the base `SetUp` has made the session.
 */
#pragma once
// A host session with the test plug-in linked in, in an application data folder of its own.

#include "platform/host/runtime/session.h"
#include "tests/plugin/probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace runtime_test {

using testplugin::probe;

// Needs a running test, whose names keep the folders apart; leftovers of an earlier run are
// removed.
inline std::filesystem::path freshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(::testing::TempDir()) /
               ("qor-runtime-" + std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// How many events of the test plug-in start with `prefix`.
inline long countEvents(const std::string& prefix) {
    return std::count_if(probe().events.begin(), probe().events.end(),
                         [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

inline long countExact(const std::string& event) {
    return std::count(probe().events.begin(), probe().events.end(), event);
}

// Position of the first exact match, or -1 if there is none.
inline long indexOf(const std::string& event) {
    auto it = std::find(probe().events.begin(), probe().events.end(), event);
    return it == probe().events.end() ? -1 : it - probe().events.begin();
}

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        probe().clear();
        appData = freshFolder();
        session = std::make_unique<qorhost::Session>(options());
    }
    void TearDown() override {
        // The session goes first, while its folder still exists; clearing afterwards also discards
        // what shutdown logged.
        session.reset();
        probe().clear();
        std::filesystem::remove_all(appData);
    }
    qorhost::HostOptions options() const {
        qorhost::HostOptions o;
        o.appDataFolder = appData.string();
        return o;
    }
    void start() {
        // A failing ASSERT leaves `start()` alone; the calling `SetUp` carries on.
        ASSERT_TRUE(session->loadLinked(&PluginMain, "test plug-in"));
        ASSERT_TRUE(session->start());
    }
    qorhost::Host& host() { return session->host(); }

    std::filesystem::path appData;
    std::unique_ptr<qorhost::Session> session;
};

}  // namespace runtime_test
