// A document the host keeps open while the plug-in stops and starts again (the host's next run): its settings
// record is read as a document made current is, and what it holds stays as the user left it.

#include "panels_fixture.h"

#include "core/document_settings.h"
#include "core/prefs.h"
#include "ui/aux_projection_panel.h"
#include "ui/shapes_state.h"
#include "ui/widget_table.h"

#include "platform/framework/ui/popup_menu.h"
#include "platform/host/io/native_format.h"

namespace uitest {
namespace {

namespace auxp = qor::auxp;

class DocumentRestartTest : public PanelsTest {
protected:
    void restart() {
        session.stop();
        ASSERT_TRUE(session.loadLinked(&PluginMain, "Quorvane"));
        ASSERT_TRUE(session.start());
        session.flush();
    }
    // The document as its file holds it.
    std::string file() { return qorhost::writeNative(*session.document()); }
    double storedReal(const std::string& key) {
        const qorhost::Dictionary* d = session.document()->documentDictionary().getDictionary(mv::kDocumentSettingsKey);
        return d ? d->getReal(key).value_or(-1) : -1;
    }
    const hdi::core::Widget& P(std::size_t row) { return state().projection[row]; }
};

// Every part of the record set through its own control: the view, a zone and its common point, the document's
// draw settings and light, and a preset of each document list. A restart keeps the record entry for entry, and
// the plug-in goes on in the document's view with its settings.
TEST_F(DocumentRestartTest, ARestartKeepsTheOpenDocumentsSettings) {
    ASSERT_TRUE(ui().showWindow(state().drawSettings.window.handle()));
    ASSERT_TRUE(ui().showWindow(state().lighting.window.handle()));
    ASSERT_TRUE(ui().showWindow(state().auxProjection.window.handle()));
    ASSERT_TRUE(enter(P(qor::proj::TiltField), "20.3"));
    session.host().runEvent([&] { hdi::core::Art::newRect({100, 100, 300, 200}).select(); });
    ASSERT_EQ(session.invokeMenu("Define Ortho Left Zone", "Quorvane"), qorhost::Session::MenuResult::Invoked);
    ASSERT_TRUE(click(state().drawSettings[qor::draw::FillWhite]));
    ASSERT_TRUE(enter(plugin().lighting.lightTiltField, "5"));
    ui().onDialog("", [](qorhost::Interface& u, QorHandle d) {
        u.setText(u.findAt(d, 30, 45), "Kept");
        u.pressOK(d);
    }, true);
    ASSERT_TRUE(click(state().auxProjection[auxp::SavePreset])) << ui().lastRefusal();
    ASSERT_NE(mv::gPrefs->auxPopMenuData, "");
    const std::string before = file();
    ASSERT_EQ(gGlobals.viewZones[3].isEmpty, false);

    restart();
    EXPECT_EQ(file(), before);
    EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 20.3, 1e-9);
    EXPECT_EQ(P(qor::proj::TiltField).text(), "20.3");
    EXPECT_FALSE(gGlobals.viewZones[3].isEmpty);
    EXPECT_EQ(gGlobals.viewZones[3].bounds, hdi::core::ArtboardRect(82, 82, 318, 218));
    EXPECT_EQ(gGlobals.commonLeftPt, hdi::core::ArtboardPoint(200, 150));
    EXPECT_EQ(gGlobals.extrudeFillMode, 1);
    EXPECT_EQ(gGlobals.lightTilt, 5);
    const auto aux = qor::as<hdi::core::PopupMenu>(state().auxProjection[auxp::PresetPopup]);
    ASSERT_EQ(aux.entryCount(), 1);
    EXPECT_EQ(aux.entryAt(0).title, "Kept");
    EXPECT_TRUE(newAlerts().empty());
}

// The default isometric view a record holds with its rounded scales (0.8165, as the defaults give it) is no view
// a tilt and turn or two axes build exactly: read and written back it keeps its text, before and after a restart.
TEST_F(DocumentRestartTest, ARecordReadAndWrittenBackKeepsItsText) {
    auto opened = std::make_unique<qorhost::Document>();
    qorhost::Dictionary stored;
    for (const auto& [key, value] : {std::pair<const char*, double>{"tilt", 35.26439}, {"turn", 45}, {"xAxis", -30},
                                     {"zAxis", 30}, {"xScaler", 0.8165}, {"yScaler", 0.8165}, {"zScaler", 0.8165}})
        stored.setReal(key, value);
    opened->editDocumentDictionary().setDictionary(mv::kDocumentSettingsKey, stored);
    session.addDocument(std::move(opened));
    session.flush();
    mv::gPrefs->savePrefs();
    const std::string before = file();
    EXPECT_EQ(storedReal("xScaler"), static_cast<double>(0.8165f));
    mv::gPrefs->savePrefs();
    EXPECT_EQ(file(), before);
    restart();
    EXPECT_EQ(file(), before);
    EXPECT_EQ(gGlobals.currentProjection.xScale, 0.8165);
    EXPECT_EQ(gGlobals.currentProjection.zScale, 0.8165);
}

// A record that holds part of the settings (another program's, an older example's: a tilt and turn and two draw
// settings). Opened, the entries it lacks are written from the settings in force; from then on, written back
// and read again after a restart, it keeps its text: no empty zone list added, no scale rewritten by a view
// built another way.
TEST_F(DocumentRestartTest, APartialRecordKeepsItsTextOnceOpened) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, double>> view;
    } cases[] = {
        {"the isometric view by its tilt and turn", {{"tilt", 35.26439}, {"turn", 45}}},
        {"another view by its tilt and turn", {{"tilt", 20.3}, {"turn", 30}}},
        {"no view", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto opened = std::make_unique<qorhost::Document>();
        qorhost::Dictionary stored;
        for (const auto& [key, value] : c.view) stored.setReal(key, value);
        stored.setInteger("extrudeFillMode", 3);
        stored.setBool("extrudeApplyWt", true);
        opened->editDocumentDictionary().setDictionary(mv::kDocumentSettingsKey, stored);
        session.addDocument(std::move(opened));
        session.flush();
        const std::string before = file();
        EXPECT_EQ(before.find("mvQorViews"), std::string::npos);
        mv::gPrefs->savePrefs();
        EXPECT_EQ(file(), before);
        restart();
        EXPECT_EQ(file(), before);
        mv::gPrefs->savePrefs();
        EXPECT_EQ(file(), before);
        EXPECT_EQ(gGlobals.extrudeFillMode, 3);
        while (session.document()) ASSERT_TRUE(session.closeDocument());
    }
}

}  // namespace
}  // namespace uitest
