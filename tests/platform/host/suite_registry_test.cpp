/*
 * Checks the suite registry and the suite cache that sits on top of it. The first test asks a
 * registry's SPBasicSuite for a table by name and version and follows the count of open
 * acquisitions. The second installs such a registry with setBasicSuite, so that the suite template
 * fetches and caches tables from it until the cache is released.
 */
#include "platform/framework/suite_access.h"
#include "platform/host/suite_registry.h"

#include <gtest/gtest.h>

namespace {
struct DemoSuite {
    int (*twice)(int);
};
int twice(int x) { return 2 * x; }
const DemoSuite kDemo{&twice};
}  // namespace

TEST(SuiteRegistry, AcquiresByNameAndVersionAndCountsReleases) {
    qorhost::SuiteRegistry reg;
    reg.add("Demo Suite", 3, &kDemo);
    SPBasicSuite* basic = reg.basic();

    // Starts non-null, so the nullptr seen after the wrong version shows that a failed
    // acquireSuite clears the pointer.
    const void* table = &kDemo;
    EXPECT_EQ(basic->acquireSuite("Demo Suite", 2, &table), kQorSuiteNotFound);
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(basic->acquireSuite("No Such Suite", 3, &table), kQorSuiteNotFound);

    ASSERT_EQ(basic->acquireSuite("Demo Suite", 3, &table), kQorNoErr);
    EXPECT_EQ(static_cast<const DemoSuite*>(table)->twice(21), 42);
    EXPECT_EQ(reg.outstanding("Demo Suite", 3), 1);
    EXPECT_EQ(basic->releaseSuite("Demo Suite", 3), kQorNoErr);
    EXPECT_EQ(basic->releaseSuite("Demo Suite", 3), kQorSuiteNotFound);  // more releases than acquisitions
    EXPECT_EQ(reg.outstandingTotal(), 0);
}

TEST(SuiteAccess, CachesOneAcquisitionAndGivesItBack) {
    qorhost::SuiteRegistry reg;
    reg.add("Demo Suite", 1, &kDemo);
    hdi::core::internal::setBasicSuite(reg.basic());
    const auto* s = hdi::core::internal::suite<DemoSuite>("Demo Suite", 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(hdi::core::internal::suite<DemoSuite>("Demo Suite", 1), s);
    EXPECT_EQ(reg.outstanding("Demo Suite", 1), 1);
    EXPECT_EQ(hdi::core::internal::suite<DemoSuite>("Demo Suite", 9), nullptr);
    // The cache is emptied while reg is still installed, which takes its count from 1 to 0. The
    // basic suite is cleared after that, as reg is a local.
    hdi::core::internal::releaseCachedSuites();
    EXPECT_EQ(reg.outstanding("Demo Suite", 1), 0);
    hdi::core::internal::setBasicSuite(nullptr);
    EXPECT_EQ(hdi::core::internal::suite<DemoSuite>("Demo Suite", 1), nullptr);
}
