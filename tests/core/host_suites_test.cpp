#include "core/host_suites.h"

#include "platform/framework/suite_access.h"
#include "platform/host/suite_registry.h"

#include <gtest/gtest.h>

namespace {

struct DummyTable {
    int tag;
};

// A host publishing every suite of the table but those named in `missing`, each at the listed version.
struct SuiteHost {
    qorhost::SuiteRegistry registry;
    std::vector<DummyTable> tables = std::vector<DummyTable>(qor::kHostSuiteCount);

    explicit SuiteHost(std::initializer_list<qor::HostSuite> missing = {}) {
        for (std::size_t i = 0; i < qor::kHostSuiteCount; ++i) {
            tables[i].tag = static_cast<int>(i);
            bool skip = false;
            for (qor::HostSuite m : missing) skip |= static_cast<std::size_t>(m) == i;
            if (!skip) registry.add(qor::kHostSuiteNames[i].name, qor::kHostSuiteNames[i].version, &tables[i]);
        }
        hdi::core::internal::setBasicSuite(registry.basic());
    }
    ~SuiteHost() {
        qor::releaseHostSuites();
        hdi::core::internal::setBasicSuite(nullptr);
    }
};

}  // namespace

TEST(HostSuites, AcquiresEachOnceAndReleasesWhatItHolds) {
    SuiteHost host;
    qor::acquireHostSuites();
    qor::acquireHostSuites();  // only empty slots are filled
    for (std::size_t i = 0; i < qor::kHostSuiteCount; ++i) {
        const auto& n = qor::kHostSuiteNames[i];
        EXPECT_EQ(host.registry.outstanding(n.name, n.version), 1) << n.name;
        const auto* t = qor::hostSuiteAs<DummyTable>(static_cast<qor::HostSuite>(i));
        ASSERT_NE(t, nullptr) << n.name;
        EXPECT_EQ(t->tag, static_cast<int>(i));
    }
    qor::releaseHostSuites();
    EXPECT_EQ(host.registry.outstandingTotal(), 0);
    // Nothing of a released host is reachable any more.
    EXPECT_EQ(qor::hostSuite(qor::HostSuite::Undo), nullptr);
    qor::releaseHostSuites();  // a second release gives nothing back twice
    EXPECT_EQ(host.registry.outstandingTotal(), 0);
}

TEST(HostSuites, AMissingSuiteStaysNullAndIsNotReleased) {
    SuiteHost host({qor::HostSuite::User, qor::HostSuite::Dictionary});
    // An older version of a suite is not the one asked for.
    host.registry.add("AI User Suite", 20, &host.tables[0]);
    qor::acquireHostSuites();
    EXPECT_EQ(qor::hostSuite(qor::HostSuite::User), nullptr);
    EXPECT_EQ(qor::hostSuite(qor::HostSuite::Dictionary), nullptr);
    EXPECT_NE(qor::hostSuite(qor::HostSuite::ActionManager), nullptr);
    EXPECT_EQ(host.registry.outstandingTotal(), static_cast<int>(qor::kHostSuiteCount) - 2);
    qor::releaseHostSuites();
    EXPECT_EQ(host.registry.outstandingTotal(), 0);
}

TEST(HostSuites, NoHostMeansNoSuitesAndNoCrash) {
    hdi::core::internal::setBasicSuite(nullptr);
    qor::acquireHostSuites();
    EXPECT_EQ(qor::hostSuite(qor::HostSuite::Art), nullptr);
    qor::releaseHostSuites();
}
