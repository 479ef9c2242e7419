/*
 * Gives each test its own document, list and registry, connects them to the framework in SetUp and
 * takes them apart in TearDown, which also fails the test if dictionary references or suites are
 * still held.
 */
#pragma once
// A host document reached the way the plug-in reaches it: the document suites published into a registry
// whose entry table the framework holds.

#include "platform/framework/suite_access.h"
#include "platform/host/document/document.h"
#include "platform/host/suite_registry.h"
#include "platform/host/suites/document_suites.h"

#include <gtest/gtest.h>

#include <memory>

class DocumentSuitesTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = std::make_unique<qorhost::Document>();
        list.docs = {doc.get()};
        qorhost::publishDocumentSuites(registry, list);
        hdi::core::internal::setBasicSuite(registry.basic());
        // The count belongs to no single document, so TearDown compares it with this starting
        // value and not with zero.
        refsAtStart = qorhost::outstandingDictionaryRefs();
    }
    void TearDown() override {
        EXPECT_EQ(qorhost::outstandingDictionaryRefs(), refsAtStart) << "dictionary references leaked";
        // Must come before the total is checked, since cached suites count as outstanding, and
        // before the basic suite they are given back through is cleared.
        hdi::core::internal::releaseCachedSuites();
        EXPECT_EQ(registry.outstandingTotal(), 0);
        hdi::core::internal::setBasicSuite(nullptr);
        qorhost::withdrawDocumentSuites(registry);
    }

    template <class Suite>
    const Suite* acquire(const char* name, int version) {
        return hdi::core::internal::suite<Suite>(name, version);
    }

    std::unique_ptr<qorhost::Document> doc;
    qorhost::SimpleDocumentList list;
    qorhost::SuiteRegistry registry;
    int refsAtStart = 0;
};
