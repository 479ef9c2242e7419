// Notes of art and the host's folders as the plug-in reaches them through the framework.

#include "platform/framework/art.h"
#include "platform/framework/host_folders.h"
#include "platform/framework/suite_access.h"
#include "platform/host/symbols_fixture.h"
#include "platform/suites/ai/symbol_suite.h"

namespace {

using hdi::core::Art;

// Points the framework at the fixture's host for the length of each test, so that what Art and the
// suite lookups do lands in the host the test inspects.
class FrameworkSymbolsTest : public symbols_test::LibraryHostTest {
protected:
    void SetUp() override {
        LibraryHostTest::SetUp();
        hdi::core::internal::setBasicSuite(host->suites().basic());
    }
    void TearDown() override {
        // Runs in the reverse order of SetUp: the cached suites go back while the basic suite is
        // still set, and the pointer is cleared before the base fixture tears down. A pointer left
        // behind would also reach FrameworkFoldersWithoutHost, which counts on there being no
        // host.
        hdi::core::internal::releaseCachedSuites();
        hdi::core::internal::setBasicSuite(nullptr);
        LibraryHostTest::TearDown();
    }
};

TEST_F(FrameworkSymbolsTest, NotesAreReadSetAndDeleted) {
    host->newDocument();
    Art a = Art::newRect({0, 0, 20, 10});
    EXPECT_FALSE(a.hasNote());
    EXPECT_EQ(a.note(), "");
    a.setNote("Qor screw\rQor dia 0.25in");
    EXPECT_TRUE(a.hasNote());
    EXPECT_EQ(a.note(), "Qor screw\rQor dia 0.25in");
    EXPECT_EQ(host->currentDocument()->note(a.id()), "Qor screw\rQor dia 0.25in");  // the host's note attribute
    Art copy = a.duplicate(hdi::core::kPlaceAbove);
    EXPECT_EQ(copy.note(), a.note());
    a.deleteNote();
    EXPECT_FALSE(a.hasNote());
    EXPECT_EQ(copy.note(), "Qor screw\rQor dia 0.25in");
    // An empty note counts as no note at all, so this has the same effect as deleteNote.
    copy.setNote("");
    EXPECT_FALSE(copy.hasNote());

    Art gone = Art::newRect({0, 0, 5, 5});
    gone.setNote("x");
    gone.dispose();
    // Disposed art reads like art without a note, and setting one on it is passed over without an
    // error.
    EXPECT_EQ(gone.note(), "");
    gone.setNote("y");  // nothing happens
    Art().deleteNote();
}

TEST_F(FrameworkSymbolsTest, LibraryArtIsReadAndCopiedButNeverChanged) {
    const auto* sym = hdi::core::internal::suite<qorsuite::ai::SymbolSuite>(qorsuite::ai::kSymbolSuiteName,
                                                                            qorsuite::ai::kSymbolSuiteVersion);
    ASSERT_NE(sym, nullptr);
    qorsuite::DocID lib = 0;
    ASSERT_EQ(sym->openLibrary(writeLibrary().string(), &lib), kQorNoErr);
    qorsuite::ai::SymbolHandle h = 0;
    sym->symbolAt(lib, 2, &h);
    qorsuite::ArtID def = 0;
    sym->getSymbolArt(h, &def);
    Art nut(def);
    EXPECT_EQ(nut.note(), "Qor nut\rQor tilt 35.26439");
    // None of these three writes reports anything, so only the reads after them show that the
    // definition and its child kept their notes.
    nut.setNote("Qor screw");
    nut.deleteNote();
    nut.firstChild().setNote("changed");
    EXPECT_EQ(nut.note(), "Qor nut\rQor tilt 35.26439");
    EXPECT_EQ(nut.firstChild().note(), "Qor dia 72");

    host->newDocument();
    Art copy = nut.duplicate(hdi::core::kPlaceAbove);
    ASSERT_FALSE(copy.isEmpty());
    // The copy lands directly in a layer's group of the new document, not beside its original in
    // the library, and from there it can be edited.
    EXPECT_TRUE(copy.parent().isLayerGroup());
    EXPECT_EQ(copy.note(), nut.note());
    EXPECT_EQ(copy.firstChild().note(), "Qor dia 72");
    copy.firstChild().deleteNote();
    EXPECT_FALSE(copy.firstChild().hasNote());
    EXPECT_EQ(nut.firstChild().note(), "Qor dia 72");
}

TEST_F(FrameworkSymbolsTest, TheHostsFoldersReachThePlugIn) {
    EXPECT_EQ(hdi::core::symbolsPresetsFolder(), host->folder(qorhost::Host::Folder::SymbolsPresets));
    EXPECT_EQ(hdi::core::desktopFolder(), host->folder(qorhost::Host::Folder::Desktop));
    EXPECT_EQ(hdi::core::workingFolder(), host->folder(qorhost::Host::Folder::Working));
    EXPECT_NE(hdi::core::desktopFolder().find("Desktop"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(hdi::core::symbolsPresetsFolder()));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the path begins with the fixture's root.
    EXPECT_EQ(hdi::core::symbolsPresetsFolder().rfind(root.string(), 0), 0u);
}

// A plain TEST without the fixture: no basic suite is set, and the folders come back as empty
// strings.
TEST(FrameworkFoldersWithoutHost, AreEmpty) {
    EXPECT_EQ(hdi::core::symbolsPresetsFolder(), "");
    EXPECT_EQ(hdi::core::desktopFolder(), "");
}

}  // namespace
