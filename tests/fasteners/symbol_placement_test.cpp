// Library symbols placed for the part builders: what their notes say about size, axis, shank and direction,
// and how the placed copy is scaled, squashed and restyled.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "fasteners/fastener_build_state.h"
#include "fasteners/fastener_panel_state.h"
#include "fasteners/symbol_entry.h"
#include "platform/framework/art.h"
#include "platform/host/runtime/session.h"
#include "tests/support/app_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace fs = std::filesystem;

namespace {

using hdi::core::Art;

class SymbolPlacement : public ::testing::Test {
protected:
    SymbolPlacement() : appData(qortest::freshAppDataForThisTest("fastener-placement")) {
        session = std::make_unique<qorhost::Session>(qortest::hostOptionsFor(appData));
        // The library is installed before the host starts, so it is loaded without a download.
        const fs::path folder = fs::path(session->host().folder(qorhost::Host::Folder::SymbolsPresets)) / "Quorvane Symbols";
        fs::create_directories(folder);
        fs::copy_file(fs::path(QOR_TEST_FIXTURES) / "symbols" / "Quorvane Fasteners.ai", folder / "Quorvane Fasteners.ai");
        EXPECT_TRUE(session->loadLinked(&PluginMain, "Quorvane"));
        EXPECT_TRUE(session->start());
        session->newDocument();
        run([] { qor::gPlugin->buildFastenersPanel(); });
    }
    ~SymbolPlacement() override {
        session->stop();
        fs::remove_all(appData);
    }
    void run(const std::function<void()>& f) { session->host().runEvent(f); }
    Art symbol(const hdi::core::PopupMenu& popup, const std::string& title) {
        for (const auto& e : popup.entries())
            if (e.title == title) return qor::symbolOfEntry(e);
        return Art();
    }
    struct Placed {
        Art art, part;
        bool reversed = false;
        double height = 0;
    };
    Placed place(Art s, double b, double c, double d, bool reversed = false) {
        Placed p;
        p.reversed = reversed;
        run([&] {
            p.art = qor::gPlugin->readFastenerSymbolNotes(s, b, c, d, p.reversed, p.part, hdi::core::PathStyle::standard());
            p.height = qor::gPlugin->fastenerBuild.partHeight;
        });
        return p;
    }
    // A symbol drawn here: a group with a note holding one stroked 72 x 36 rectangle with its own note.
    Art drawn(const std::string& rootNote, const std::string& partNote) {
        Art g;
        run([&] {
            g = Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
            g.setNote(rootNote);
            Art r = Art::newRect({0, 0, 72, 36}, g);
            hdi::core::PathStyle st = hdi::core::PathStyle::standard();
            r.path().setStyle(st);
            r.setNote(partNote);
        });
        return g;
    }

    std::string appData;
    std::unique_ptr<qorhost::Session> session;
};

TEST_F(SymbolPlacement, NotesSetSizeAxisAndShank) {
    const qor::FastenerLibraryState& f = qor::gPlugin->fasteners;
    const Art cap = symbol(f.screwTypes, "Cap Screw");
    ASSERT_FALSE(cap.isEmpty());
    const std::string before = cap.note();

    // "diameter" without a value: the part's width is the diameter and its shape the ellipse ratio; the shank
    // part is what gets extruded, and the distance to its centre the part height.
    gGlobals.lockFastenerSymbolAspectRatio = false;
    Placed p = place(cap, 72, 0.5, 1);
    ASSERT_FALSE(p.art.isEmpty());
    EXPECT_NEAR(p.art.bounds().width(), 72, 1e-6);
    EXPECT_NEAR(p.art.bounds().height(), 44, 1e-6);
    EXPECT_NEAR(p.height, 22, 1e-6);
    ASSERT_FALSE(p.part.isEmpty());
    EXPECT_NEAR(p.part.bounds().height(), 4, 1e-6);
    // The copy loses its notes; the library's symbol keeps them.
    EXPECT_FALSE(p.art.hasNote());
    EXPECT_EQ(cap.note(), before);

    // Locked: squashed from the drawing's ratio 40/72 to the target 0.5; scaled to half the size.
    gGlobals.lockFastenerSymbolAspectRatio = true;
    p = place(cap, 36, 0.5, 2);
    EXPECT_NEAR(p.art.bounds().width(), 36, 1e-6);
    EXPECT_NEAR(p.art.bounds().height(), 22 * 0.5 / (40.0 / 72), 1e-6);
    EXPECT_NEAR(p.height, 22 * 2 * 0.5, 1e-6);

    // The nut: "dia 72" sizes it, the one-point "center" part moves the anchor and is removed.
    const Art nut = symbol(f.nutTypes, "Hex Nut");
    p = place(nut, 36, std::sin(35.26439 * M_PI / 180), 1);
    EXPECT_NEAR(p.art.bounds().width(), 36, 1e-6);
    EXPECT_EQ(p.art.childCount(), 1);
    EXPECT_TRUE(p.part.isEmpty()) << "a nut's diameter part is never its extrusion";
    EXPECT_NEAR(p.art.bounds().center().x, 0, 1e-6);
}

TEST_F(SymbolPlacement, OddNotesNeverBreakThePlacement) {
    gGlobals.lockFastenerSymbolAspectRatio = true;
    struct Case {
        const char* root;
        const char* part;
        bool reversedAfter;
        bool noShank;
        double height;  // of the placed copy, target ratio 0.5
    };
    const std::vector<Case> cases = {
        // A flat symbol (ratio 0) is not stretched by a division by zero.
        {"Qor screw\rQor tilt 0", "Qor dia 72", false, false, 36},
        {"Qor screw\rQor tilt 30", "Qor dia 72", false, false, 36},  // sin 30 is the target: kept
        {"Qor screw\rQor shank no", "Qor dia 72", false, true, 36 * 0.5 / 0.57735},
        {"Qor screw\rQor reverse", "Qor Diameter 72", true, false, 36 * 0.5 / 0.57735},
        {"Qor screw\rQor reverse maybe", "Qor dia nan", false, false, 36 * 0.5 / 0.57735},
        {"Qor screw\nQor tilt 30", "Qor dia 0", false, false, 36 * 0.5 / 0.57735},  // one line: keyword "screw\nqor"
        {"Qor screw\rQor tilt x", "Qor dia inf", false, false, 36 * 0.5 / 0.57735},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " / " + c.part);
        Placed p = place(drawn(c.root, c.part), 72, 0.5, 1);
        ASSERT_FALSE(p.art.isEmpty());
        EXPECT_EQ(p.reversed, c.reversedAfter);
        EXPECT_EQ(gGlobals.symbolNoShank, c.noShank);
        if (c.noShank) {
            EXPECT_TRUE(p.part.isEmpty());
        }
        EXPECT_TRUE(std::isfinite(p.art.bounds().height()));
        EXPECT_NEAR(p.art.bounds().width(), 72, 1e-6);
        EXPECT_NEAR(p.art.bounds().height(), c.height, 1e-3);
    }
    // No symbol at all: the alert and nothing placed.
    EXPECT_TRUE(place(Art(), 72, 0.5, 1).art.isEmpty());
    ASSERT_FALSE(session->alerts().empty());
    EXPECT_EQ(session->alerts().back().text, "Cannot access fastener symbol art");
}

}  // namespace
