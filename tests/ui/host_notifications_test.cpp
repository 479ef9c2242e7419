// Switching documents: each document's own view, common points and drawing scale come back with it, and a
// document without settings starts from the defaults, never from the document shown before.

#include "commands_fixture.h"

#include "core/document_settings.h"
#include "core/prefs.h"
#include "ui/interface_state.h"

#include <memory>

namespace uitest {
namespace {

using hdi::core::kUnsetPoint;

class DocumentChangedTest : public CommandsTest {
protected:
    // An opened document that was saved with a steep view, two common points and a 1:4 scale.
    void openDocumentWithSettings() {
        auto d = std::make_unique<qorhost::Document>();
        qorhost::Dictionary record;
        record.setReal("tilt", 50);
        record.setReal("turn", 20);
        record.setReal("commonQorPt x", 300);
        record.setReal("commonQorPt y", 200);
        record.setReal("commonLeftPt x", 100);
        record.setReal("commonLeftPt y", 250);
        record.setReal("scaleRatio", 4);
        d->editDocumentDictionary().setDictionary(mv::kDocumentSettingsKey, record);
        session.addDocument(std::move(d));
    }
};

TEST_F(DocumentChangedTest, OpenedDocumentBringsItsViewPointsAndScale) {
    openDocumentWithSettings();
    const qor::Projection& p = gGlobals.currentProjection;
    EXPECT_NEAR(p.viewTilt, 50, 1e-4);
    EXPECT_NEAR(p.viewTurn, 20, 1e-4);
    EXPECT_EQ(p.viewSpin, 0);
    EXPECT_EQ(gGlobals.commonQorPt, hdi::core::ArtboardPoint(300, 200));
    EXPECT_EQ(gGlobals.commonLeftPt, hdi::core::ArtboardPoint(100, 250));
    EXPECT_EQ(gGlobals.commonRightPt, kUnsetPoint);
    EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 0.25);
    // The auxiliary view starts as the document's view.
    EXPECT_NEAR(gGlobals.auxProjection.viewTilt, 50, 1e-4);
    EXPECT_NEAR(gGlobals.auxProjection.viewTurn, 20, 1e-4);
    // The record is completed with the axes of the rebuilt view, so it reads back the same.
    const qorhost::Dictionary* stored = doc().documentDictionary().getDictionary(mv::kDocumentSettingsKey);
    ASSERT_NE(stored, nullptr);
    EXPECT_NEAR(stored->getReal("xAxis").value_or(-1), p.xAxis.asDegrees(), 1e-3);
}

TEST_F(DocumentChangedTest, ANewDocumentForgetsThePreviousDocumentsSettings) {
    openDocumentWithSettings();
    session.newDocument("Untitled-2");
    EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 35.26439, 1e-4);  // isometric
    EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 45, 1e-4);
    EXPECT_EQ(gGlobals.commonQorPt, kUnsetPoint);
    EXPECT_EQ(gGlobals.commonLeftPt, kUnsetPoint);
    EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 1);

    // Back to the first: its settings again.
    ASSERT_TRUE(host().setCurrentDocument(1));
    session.flush();
    EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 50, 1e-4);
    EXPECT_EQ(gGlobals.commonLeftPt, hdi::core::ArtboardPoint(100, 250));
    EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 0.25);
}

// A document saved with a plan view, from above or below, opens with it as it does with any view the plug-in
// makes. A tilt beyond the Projection panel's -89..89 beside a turn is no view the plug-in makes (the turn would
// be lost): the tilt is told and left at its default, the turn is kept, and the record keeps what it stored.
TEST_F(DocumentChangedTest, APlanViewOpensAsStoredAndASteepTiltBesideATurnIsTold) {
    const double isoTilt = qor::makeProjection(35.264389682754654, 45, 0).viewTilt;
    const struct {
        double tilt, turn;
        bool told;
        double tiltInForce, turnInForce;
    } cases[] = {
        {90, 0, false, 90, 0},     {-90, 0, false, -90, 0},   {89, 30, false, 89, 30},
        {90, 30, true, isoTilt, 30}, {-90, 60, true, isoTilt, 60}, {89.5, 10, true, isoTilt, 10},
    };
    const std::string told = "Quorvane: Some settings stored in this document could not be read: \"tilt\". Their "
                             "defaults are used for now; the document keeps what it stored until you change these "
                             "settings.";
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << ", turn " << c.turn);
        const qor::Projection saved = qor::makeProjection(c.tilt, c.turn, 0);
        auto d = std::make_unique<qorhost::Document>("Saved-" + std::to_string(++n));
        qorhost::Dictionary record;
        record.setReal("tilt", c.tilt);
        record.setReal("turn", c.turn);
        record.setReal("xAxis", saved.xAxis.asDegrees());
        record.setReal("zAxis", saved.zAxis.asDegrees());
        record.setReal("xScaler", saved.xScale);
        record.setReal("yScaler", saved.yScale);
        record.setReal("zScaler", saved.zScale);
        d->editDocumentDictionary().setDictionary(mv::kDocumentSettingsKey, record);
        const std::size_t alertsBefore = session.alerts().size();
        session.addDocument(std::move(d));
        const qor::Projection& p = gGlobals.currentProjection;
        EXPECT_NEAR(p.viewTilt, c.tiltInForce, 1e-4);
        EXPECT_NEAR(p.viewTurn, c.turnInForce, 1e-4);
        ASSERT_EQ(session.alerts().size(), alertsBefore + (c.told ? 1 : 0));
        if (c.told) {
            EXPECT_EQ(session.alerts().back().text, told);
        }
        const qorhost::Dictionary* stored = doc().documentDictionary().getDictionary(mv::kDocumentSettingsKey);
        ASSERT_NE(stored, nullptr);
        EXPECT_FLOAT_EQ(static_cast<float>(stored->getReal("tilt").value_or(-1)), static_cast<float>(c.tilt));
        EXPECT_FLOAT_EQ(static_cast<float>(stored->getReal("turn").value_or(-1)), static_cast<float>(c.turn));
    }
}

TEST_F(DocumentChangedTest, ClearsTheGestureFlags) {
    gGlobals.mouseDown = gGlobals.dragged = gGlobals.altKey = gGlobals.shiftKey = true;
    session.newDocument("Untitled-2");
    EXPECT_FALSE(gGlobals.mouseDown);
    EXPECT_FALSE(gGlobals.dragged);
    EXPECT_FALSE(gGlobals.altKey);
    EXPECT_FALSE(gGlobals.shiftKey);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// Switching between two open documents: the panels are refreshed after the incoming document's scale and
// view are in force, so each shows that document's values, and the preset lists are the incoming ones.
TEST_F(DocumentChangedTest, PanelsShowTheIncomingDocumentAfterItsSettingsAreRead) {
    openDocumentWithSettings();
    const std::string steep = plugin().ui.extrude[qor::extr::ScaleLabel].text();
    const std::string steepBar = plugin().ui.controlBar[qor::bar::ScaleLabel].text();
    session.newDocument("Untitled-2");
    const std::string plain = plugin().ui.extrude[qor::extr::ScaleLabel].text();
    EXPECT_NE(plain, steep);
    EXPECT_NE(plugin().ui.controlBar[qor::bar::ScaleLabel].text(), steepBar);
    ASSERT_TRUE(host().setCurrentDocument(1));
    session.flush();
    EXPECT_EQ(plugin().ui.extrude[qor::extr::ScaleLabel].text(), steep);
    EXPECT_EQ(plugin().ui.controlBar[qor::bar::ScaleLabel].text(), steepBar);
    // Closing a document empties the preset lists it brought.
    mv::gPrefs->auxPopMenuData = "Mine\t1";
    session.fireNotifier("AI Document About To Close Notifier");
    EXPECT_EQ(mv::gPrefs->auxPopMenuData, "");
}

}  // namespace
}  // namespace uitest
