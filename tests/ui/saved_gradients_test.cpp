// What a shaded live object leaves in the saved document as the light and its orientation change: the
// gradients its panels use and nothing more, so a light changed and changed back saves the same file, and
// undo still brings back the art with its gradients.

#include "panels_fixture.h"

#include "objects/objects_state.h"
#include "objects/draw_settings.h"
#include "platform/host/document/document.h"
#include "platform/host/io/native_format.h"
#include "ui/shapes_state.h"
#include "ui/transformations_panel.h"

#include "platform/framework/current_document.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

using hdi::core::Art;
using hdi::core::ArtboardRect;
using uitest::PanelsTest;
namespace xf = qor::xf;

class SavedGradientsTest : public PanelsTest {
protected:
    SavedGradientsTest() {
        for (const hdi::core::Widget* w : {static_cast<const hdi::core::Widget*>(&state().transformations.window),
                                           static_cast<const hdi::core::Widget*>(&state().lighting.window),
                                           static_cast<const hdi::core::Widget*>(&state().drawSettings.window)})
            EXPECT_TRUE(ui().showWindow(w->handle())) << ui().lastRefusal();
        // A disc and a flat oval, each an object on the left face: their sides are shaded in gradients.
        for (const ArtboardRect& r : {ArtboardRect{0, 0, 80, 80}, ArtboardRect{150, 0, 250, 40}}) {
            session.host().runEvent([&] {
                hdi::core::currentDocument()->deselectAll();
                Art::newEllipse(r).select();
            });
            EXPECT_TRUE(click(plugin().xform[xf::Create])) << ui().lastRefusal();
            EXPECT_TRUE(click(plugin().xform[xf::QorLeft])) << ui().lastRefusal();
            EXPECT_TRUE(enter(plugin().xform[xf::ExtrusionField], "30")) << ui().lastRefusal();
        }
        session.host().runEvent([&] { session.document()->selectAll(); });
        EXPECT_TRUE(click(state().drawSettings[qor::draw::FillShaded])) << ui().lastRefusal();
    }
    void light(const char* tilt, const char* turn) {
        ASSERT_TRUE(enter(plugin().lighting.lightTiltField, tilt));
        ASSERT_TRUE(enter(plugin().lighting.lightTurnField, turn));
    }
    std::string saved() { return qorhost::writeNative(*session.document()); }
    // The names of the gradients a saved text holds, and of those its art, swatches and style name.
    static std::vector<std::string> held(const std::string& text) {
        std::vector<std::string> out;
        const nlohmann::json doc = nlohmann::json::parse(text);
        for (const auto& g : doc["gradients"]) out.push_back(g["name"]);
        return out;
    }
    static std::set<std::string> named(const std::string& text) {
        std::set<std::string> out;
        const auto walk = [&](const auto& self, const nlohmann::json& j) -> void {
            if (j.is_object() && j.value("type", "") == "gradient" && j.contains("gradient")) out.insert(j["gradient"]);
            if (j.is_structured())
                for (const auto& v : j) self(self, v);
        };
        const nlohmann::json doc = nlohmann::json::parse(text);
        for (const char* key : {"layers", "swatches", "symbols", "currentStyle"}) walk(walk, doc[key]);
        return out;
    }
    // A saved text holds each gradient its art, swatches or style name, once, and no other.
    static void expectOnlyWhatIsUsed(const std::string& text) {
        const std::vector<std::string> names = held(text);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), named(text));
        EXPECT_EQ(names.size(), named(text).size());
    }
    // "" for equal texts, else the first line where they part.
    static std::string firstDifference(const std::string& a, const std::string& b) {
        std::istringstream x(a), y(b);
        std::string p, q;
        for (int line = 1;; ++line) {
            const bool more = static_cast<bool>(std::getline(x, p)), other = static_cast<bool>(std::getline(y, q));
            if (!more && !other) return "";
            if (more != other || p != q) return "line " + std::to_string(line) + ": " + p + " | " + q;
        }
    }
    static std::size_t panelGradients(const std::vector<std::string>& names) {
        return std::count_if(names.begin(), names.end(),
                             [](const std::string& n) { return n.starts_with("extruded gradient"); });
    }
};

TEST_F(SavedGradientsTest, ALightChangedAndChangedBackSavesTheSameFile) {
    const std::string before = saved();
    const std::vector<std::string> kept = held(before);
    ASSERT_GE(panelGradients(kept), 2u);
    expectOnlyWhatIsUsed(before);

    light("-60", "70");
    const std::string changed = saved();
    // The new light's gradients, as many as the art uses, none of the old light's.
    expectOnlyWhatIsUsed(changed);
    EXPECT_NE(firstDifference(changed, before), "");

    light("20", "-30");
    EXPECT_EQ(firstDifference(saved(), before), "");
    // Rebuilding at the same light again and again adds nothing either.
    light("20", "-30");
    EXPECT_TRUE(click(plugin().xform[xf::QorLeft]));
    EXPECT_EQ(firstDifference(saved(), before), "");
}

// Undo after a save that left out the gradients of the art it takes back: the art comes back with its
// gradients, and saving it again keeps them. (The exact snapshots are the host's own tests; here the plug-in
// also rebuilds the objects it finds back.)
TEST_F(SavedGradientsTest, UndoAfterASaveBringsBackTheArtWithItsGradients) {
    session.host().runEvent([&] { session.document()->selectAll(); });
    ASSERT_TRUE(click(plugin().xform[xf::QorRight]));
    const std::string right = saved();
    ASSERT_TRUE(click(plugin().xform[xf::QorLeft]));
    const std::string left = saved();
    expectOnlyWhatIsUsed(left);
    std::size_t gone = 0;
    for (const std::string& g : held(right)) gone += !named(left).contains(g);
    ASSERT_GT(gone, 0u);

    ASSERT_TRUE(session.undo());
    const std::string undone = saved();
    expectOnlyWhatIsUsed(undone);
    EXPECT_EQ(panelGradients(held(undone)), panelGradients(held(right)));
    EXPECT_NO_THROW(qorhost::readNative(undone, "undone.qor.json"));
    ASSERT_TRUE(session.redo());
    expectOnlyWhatIsUsed(saved());
}

}  // namespace
