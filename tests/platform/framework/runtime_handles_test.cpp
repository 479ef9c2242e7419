// Framework objects with no host behind them, or emptied, do nothing and report nothing.

#include "platform/framework/alerts.h"
#include "platform/framework/annotation.h"
#include "platform/framework/annotator.h"
#include "platform/framework/app_preferences.h"
#include "platform/framework/callback.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/menu_item.h"
#include "platform/framework/notifier.h"
#include "platform/framework/suite_access.h"
#include "platform/framework/tool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A callback target that records how often it was called.
struct Counter {
    int n = 0;
    void bump() { ++n; }
};

TEST(FrameworkCallback, ClonesKeepTheBindingAndAreIndependent) {
    Counter c;
    hdi::core::CallbackHolder held;
    {
        // Destroyed at the end of this block, before held is first called, so held must own a
        // clone and not point at it.
        hdi::core::__Callback<Counter> temporary(&c, &Counter::bump);
        held = temporary;
    }
    hdi::core::CallbackHolder copy = held;
    held();
    copy();
    EXPECT_EQ(c.n, 2);
    // Emptying one holder leaves the shared target untouched; the call after it must not raise the
    // count above 2.
    held.reset();
    held();  // empty: nothing
    EXPECT_EQ(c.n, 2);
}

// Every constructor here runs without a host, so each object must come out empty and its later
// calls must return quietly.
TEST(FrameworkHandles, WithoutAHostEverythingIsEmptyAndHarmless) {
    hdi::core::internal::setBasicSuite(nullptr);
    Counter c;
    hdi::core::__Callback<Counter> cb(&c, &Counter::bump);
    hdi::core::Tool tool("T", "T", hdi::core::kPNGIconKind, 1, 2, 33);
    EXPECT_TRUE(tool.isEmpty());
    EXPECT_EQ(tool.number(), hdi::core::kNoToolNumber);
    // Setting a callback on, selecting and destroying an empty tool must all be harmless, since
    // callers do not have to test isEmpty first.
    tool.setDragCallback(cb);
    tool.select();
    tool.destroy();
    hdi::core::MenuItem item(110, "Item", cb);
    EXPECT_TRUE(item.isEmpty());
    item.setEnabled(false);
    EXPECT_FALSE(item.enabled());
    item.destroy();
    hdi::core::Annotator ann("a", cb);
    EXPECT_TRUE(ann.isEmpty());
    ann.activate();
    EXPECT_FALSE(ann.isActive());
    hdi::core::Notifier unknown(12345, cb);
    EXPECT_TRUE(unknown.isEmpty());
    unknown.disable();
    hdi::core::annotation::drawLine({0, 0}, {1, 1});
    EXPECT_FALSE(hdi::core::annotation::isDrawing());
    EXPECT_EQ(hdi::core::confirmAlert("?"), hdi::core::kAlertCancel);  // no host: never a silent OK
    std::int32_t v = 42;
    EXPECT_FALSE(hdi::core::AppPreferences::getInteger("Mv", "baseT", v));
    EXPECT_EQ(v, 42);
    EXPECT_EQ(hdi::core::Illustrator::majorVersion(), 0);
    // The same callback was handed to the tool, menu item, annotator and notifier; none of them
    // may have called it.
    EXPECT_EQ(c.n, 0);
}

TEST(FrameworkNotifier, CodesMapToTheHostsNames) {
    EXPECT_EQ(hdi::core::notifierName(hdi::core::kBeforeExpandCommandNotifier), "AI Command Notifier: Before Expand3");
    EXPECT_EQ(hdi::core::notifierName(600), "AI Tool Suspended by Spacebar Notifier");
    EXPECT_EQ(hdi::core::notifierCode("AI Document Ruler Unit Changed Notifier"), 270);
    // A code with no name gives an empty string, not an error.
    EXPECT_EQ(hdi::core::notifierName(11), "");
}

}  // namespace

namespace {
// A host with two suites, counting what the framework asks of it.
struct CountingHost {
    // Static because the host's entries are plain function pointers with no object to carry
    // counts. They outlive a test, so whoever uses them resets them first.
    static inline int acquired = 0, released = 0;
    // Only the addresses of these two matter: they stand in for suite tables and are compared,
    // never read as suites.
    static inline const int art = 1, path = 2;
    static QorErr acquire(const char* name, std::int32_t version, const void** suite) {
        ++acquired;
        // Compared as text, not by pointer. Version 3 of "Art" and "Path" is all this host has;
        // any other request gets a null suite and kQorSuiteNotFound.
        const std::string n = name;
        *suite = version != 3 ? nullptr : n == "Art" ? &art : n == "Path" ? &path : nullptr;
        return *suite ? kQorNoErr : kQorSuiteNotFound;
    }
    static QorErr release(const char*, std::int32_t) { return ++released, kQorNoErr; }
};
}  // namespace

TEST(FrameworkHandles, SuitesAreAskedOnceByNameAndVersionAndGivenBackAtShutDown) {
    using hdi::core::internal::acquireSuiteCached;
    // other holds the same functions at a different address, so the framework can tell the two
    // hosts apart only by the table it was given.
    SPBasicSuite host{&CountingHost::acquire, &CountingHost::release}, other = host;
    hdi::core::internal::setBasicSuite(&host);
    CountingHost::acquired = CountingHost::released = 0;
    // A writable buffer, so the text can change while the address stays the same. Eight bytes
    // leave room for "Path" and its terminator.
    char name[8] = "Art";
    EXPECT_EQ(acquireSuiteCached(name, 3), &CountingHost::art);
    EXPECT_EQ(acquireSuiteCached("Art", 3), &CountingHost::art);
    EXPECT_EQ(acquireSuiteCached(name, 3), &CountingHost::art);
    // Three requests, one question to the host. The literal and the buffer have different
    // addresses, so the match was made on the text.
    EXPECT_EQ(CountingHost::acquired, 1);
    EXPECT_EQ(acquireSuiteCached(name, 2), nullptr);  // another version is another suite
    // The same buffer, now holding another name: that suite, not the one last found through the buffer.
    std::strcpy(name, "Path");
    EXPECT_EQ(acquireSuiteCached(name, 3), &CountingHost::path);
    std::strcpy(name, "Art");
    EXPECT_EQ(acquireSuiteCached(name, 3), &CountingHost::art);
    // The three questions were Art 3, Art 2 and Path 3; this last request for Art 3 was answered
    // from the cache.
    EXPECT_EQ(CountingHost::acquired, 3);
    // Another host's tables are asked for afresh; shut-down gives back each suite once and forgets it.
    hdi::core::internal::setBasicSuite(&other);
    EXPECT_EQ(acquireSuiteCached(name, 3), &CountingHost::art);
    EXPECT_EQ(CountingHost::acquired, 4);
    hdi::core::internal::releaseCachedSuites();
    // Only the Art suite obtained from other is given back. The suites found through host were
    // forgotten at the switch, without a release call.
    EXPECT_EQ(CountingHost::released, 1);
    EXPECT_EQ(acquireSuiteCached(name, 3), &CountingHost::art);
    EXPECT_EQ(CountingHost::acquired, 5);
    hdi::core::internal::releaseCachedSuites();
    // host and other are locals, so the framework must not keep a pointer to either once this test
    // returns.
    hdi::core::internal::setBasicSuite(nullptr);
}
