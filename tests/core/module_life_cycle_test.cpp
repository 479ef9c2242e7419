// The built module, loaded by the host from its file: one whole life, seen from the host's side.

#include "plugin_session.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

TEST(Module, LoadsAndLivesThroughOneHostRun) {
    const std::string appData = coretest::freshAppData("Module");
    {
        // Host version 28 differs from the 29 the module was built for, which is what raises the
        // alert checked below.
        qorhost::Session session(coretest::hostOptions(appData, 28));
        std::string error;
        ASSERT_TRUE(session.loadModule(QOR_PLUGIN_MODULE, &error)) << error;
        EXPECT_EQ(dlsym(session.plugin()->module, "_ZN3qor7gPluginE"), nullptr) << "only the entry point is exported";
        ASSERT_EQ(session.sendStartup(), kQorNoErr);
        // The suite acquired at startup stays held while the plug-in runs; after shutdown the
        // outstanding total must be back to 0.
        EXPECT_EQ(session.host().suites().outstanding("AI Tag Suite", 4), 1);
        ASSERT_FALSE(session.alerts().empty());
        EXPECT_NE(session.alerts()[0].text.find("was built for Adobe Illustrator version 29"), std::string::npos)
            << "the version warning came from inside the module";
        EXPECT_EQ(session.host().toolbox().tools().size(), 14u);
        EXPECT_EQ(session.host().actions().events().size(), 8u);
        session.sendApplicationStarted();
        session.sendApplicationShutdown();
        EXPECT_EQ(session.sendShutdown(), kQorNoErr);
        EXPECT_EQ(session.host().suites().outstandingTotal(), 0);
        EXPECT_TRUE(session.host().toolbox().tools().empty());
        // Read after shutdown, so the flag has to outlive the plug-in's run. The section ends in
        // 29 although the host reports 28.
        const auto flag = session.host().preferences().get("MvQuorvane-29", "launchedThisVersion");
        ASSERT_TRUE(flag.has_value());
        EXPECT_EQ(std::get<std::int32_t>(*flag), 1);
        // Unloading comes last, once nothing more is asked of the module or its host.
        session.unload();
    }
}
