// The document suites find the document of an art among all open ones, the current one or another, and
// forget a document once it is closed (its art reads as gone, even when a new document takes its place).

#include "platform/suites/document_suites.h"
#include "tests/platform/host/runtime_fixture.h"

namespace runtime_test {
namespace {

using qorhost::ArtId;
using qorhost::Document;
using qorhost::PaintOrder;

class DocumentLookupTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        start();
        ASSERT_EQ(host().suites().acquire(qorsuite::kArtSuiteName, qorsuite::kArtSuiteVersion,
                                          reinterpret_cast<const void**>(&art)),
                  kQorNoErr);
    }
    void TearDown() override {
        host().suites().release(qorsuite::kArtSuiteName, qorsuite::kArtSuiteVersion);
        RuntimeTest::TearDown();
    }
    ArtId pathIn(Document& d, const std::string& name) {
        const ArtId id = d.newPath(qorhost::rectangleSegments({0, 0, 10, 10}), true, PaintOrder::Above, qorhost::kNoArt);
        d.setName(id, name);
        return id;
    }
    const qorsuite::ArtSuite* art = nullptr;
};

TEST_F(DocumentLookupTest, ArtOfEveryOpenDocumentIsFoundUntilItsDocumentCloses) {
    const ArtId a = pathIn(session->newDocument("A"), "a");
    const ArtId b = pathIn(session->newDocument("B"), "b");
    ASSERT_EQ(session->document()->title(), "B");

    // Art of the current document and of the other one, asked in turn.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(art->name(a), "a");
        EXPECT_EQ(art->name(b), "b");
    }
    EXPECT_NE(art->document(a), art->document(b));
    EXPECT_TRUE(art->setName(a, "a renamed"));
    EXPECT_EQ(art->name(a), "a renamed");

    ASSERT_TRUE(session->activateDocument("A"));
    ASSERT_TRUE(session->closeDocument());
    ASSERT_EQ(session->document()->title(), "B");
    EXPECT_FALSE(art->exists(a));
    EXPECT_EQ(art->name(a), "");
    EXPECT_FALSE(art->setName(a, "gone"));
    EXPECT_EQ(art->name(b), "b");

    // A document opened since, wherever it is kept, holds none of the closed one's art.
    const ArtId c = pathIn(session->newDocument("C"), "c");
    ASSERT_TRUE(session->activateDocument("B"));
    EXPECT_EQ(art->name(c), "c");
    EXPECT_FALSE(art->exists(a));
    EXPECT_EQ(art->name(b), "b");
}

}  // namespace
}  // namespace runtime_test
