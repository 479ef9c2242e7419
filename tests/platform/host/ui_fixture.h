#pragma once
// A stand-in host with its interface, and a plug-in object of the framework attached to it, so that a test
// builds windows and widgets as the plug-in does and acts on them as the user does.

#include "platform/framework/plugin.h"
#include "platform/framework/resources.h"
#include "platform/framework/suite_access.h"
#include "platform/host/runtime/host.h"
#include "platform/host/ui/interface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uitest {

inline QorErr quietEntry(const char*, const char*, void*) { return kQorNoErr; }

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        plugin = host.addLinked(&quietEntry, "ui test");
        framework = std::make_unique<hdi::core::Plugin>(plugin);
        hdi::core::internal::setBasicSuite(host.suites().basic());
        // As the entry point does at start-up: the host gets the (test plug-in's) pictures.
        hdi::core::internal::handResourcesToHost(plugin);
    }
    ~UiTest() override {
        framework.reset();
        hdi::core::internal::releaseCachedSuites();
        hdi::core::internal::setBasicSuite(nullptr);
    }
    void TearDown() override {
        for (const std::string& f : ui.failures()) ADD_FAILURE() << f;
    }

    // A callback that appends a word to the test's log.
    auto note(const std::string& word) {
        return hdi::core::makeCallback([this, word] { log.push_back(word); });
    }

    qorhost::Host host;
    qorhost::Interface ui{host};
    qorhost::PluginRecord* plugin = nullptr;
    std::unique_ptr<hdi::core::Plugin> framework;
    std::vector<std::string> log;
};

}  // namespace uitest
