// The built module, loaded the way the host loads it: one whole life, seen from the host's side.

#include "fake_host.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

TEST(Module, LoadsAndLivesThroughOneHostRun) {
    void* lib = dlopen(QOR_PLUGIN_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto entry = reinterpret_cast<PluginMainFn>(dlsym(lib, "PluginMain"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(dlsym(lib, "_ZN3qor7gPluginE"), nullptr) << "only the entry point is exported";

    auto& s = fakehost::state();
    s.prefs.clear();
    s.majorVersion = 28;
    {
        fakehost::Host host({}, entry);
        ASSERT_EQ(host.startup(), kQorNoErr);
        EXPECT_EQ(host.registry().outstanding("AI Tag Suite", 4), 1);
        EXPECT_EQ(s.alerts.size(), 1u) << "the version warning came from inside the module";
        EXPECT_EQ(host.applicationStarted(), kQorNoErr);
        EXPECT_EQ(host.applicationShutdown(), kQorNoErr);
        EXPECT_EQ(host.shutdown(), kQorNoErr);
        EXPECT_EQ(host.registry().outstandingTotal(), 0);
    }
    const auto flag = s.prefs.find({"MvQuorvane-29", "launchedThisVersion"});
    ASSERT_NE(flag, s.prefs.end());
    EXPECT_EQ(std::get<std::int32_t>(flag->second), 1);
    EXPECT_EQ(dlclose(lib), 0);
}
