#include "platform/host/net/network.h"
#include "platform/host/runtime/host.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"
#include "platform/suites/net_suites.h"
#include "platform/suites/ui_suites.h"

#include <gtest/gtest.h>

// A session is a whole host: a plug-in that builds panels or makes requests finds those services there.
TEST(SessionInterface, PublishesWidgetsClipboardAndNetworkForItsLifetime) {
    qorhost::Interface* const before = qorhost::Interface::active();
    const qorhost::Interface* mine = nullptr;
    {
        qorhost::Session session;
        mine = &session.ui();
        auto& suites = session.host().suites();
        EXPECT_TRUE(suites.has(kQorWidgetSuite, kQorWidgetSuiteVersion));
        EXPECT_TRUE(suites.has(kQorWidgetDrawingSuite, kQorWidgetDrawingSuiteVersion));
        EXPECT_TRUE(suites.has(kQorClipboardSuite, kQorClipboardSuiteVersion));
        EXPECT_TRUE(suites.has(kQorInternetSuite, kQorInternetSuiteVersion));
        EXPECT_EQ(qorhost::Interface::active(), &session.ui());
        session.advanceClock(1.0);  // nothing pending: delivering completions is harmless
        EXPECT_EQ(session.network().deliverCompletions(), 0);
    }
    EXPECT_NE(qorhost::Interface::active(), mine);
    EXPECT_EQ(qorhost::Interface::active(), before);
}
