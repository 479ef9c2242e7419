// Every picture the plug-in names is among its resources. The walk goes through the interface as a user
// does: start-up builds every panel, dialog and the control bar; each panel is shown and each of its picture
// controls clicked (a transformation object current, so that its mode and axis buttons show their active
// pictures); each tool is chosen and moved over empty canvas and over art, on each face and seen from below,
// and clicked, which opens the tool's dialogs, whose face pictures are clicked through too; the annotator
// draws the common points of all seven views. The host notes every set of picture ids it is handed (widgets,
// panel icons, tool icons, cursors, drawing calls); each must be found among the plug-in's resources, light
// and dark, under file names that follow the images rule.

#include "panels_fixture.h"

#include "core/document_settings.h"
#include "platform/host/runtime/plugin_resources.h"

#include "platform/framework/art.h"
#include "platform/framework/current_document.h"

#include <set>

namespace uitest {
namespace {

using Use = qorhost::Host::PictureUse;

class PicturesTest : public PanelsTest {
protected:
    PicturesTest() {
        // A dialog a tool or a button opens: each of its picture controls is clicked three times (the face
        // pickers step through their faces), then it is cancelled.
        ui().fallbackScript = [](qorhost::Interface& ui, QorHandle dialog) {
            const qorhost::WidgetRecord* d = ui.widget(dialog);
            for (QorHandle w : d ? d->children : std::vector<QorHandle>{})
                if (showsPictures(ui, w))
                    for (int i = 0; i < 3; ++i) ui.click(w);
            ui.pressCancel(dialog);
        };
    }

    static bool showsPictures(const qorhost::Interface& ui, QorHandle w) {
        const qorhost::WidgetRecord* r = ui.widget(w);
        if (!r || !r->visible || !r->enabled || r->isWindow()) return false;
        return std::any_of(r->images.begin(), r->images.end(), [](int id) { return id != 0; });
    }

    const qorhost::PluginRecord& quorvane() { return *session.plugin(); }
    std::vector<Use> uses() {
        std::vector<Use> out;
        for (const Use& u : session.host().pictureUses())
            if (u.owner == &quorvane()) out.push_back(u);
        return out;
    }
    std::string fileName(int id) { return quorvane().resources.fileName(id); }

    // A document whose settings record holds the common points of all seven views.
    void openDocumentWithAllCommonPoints() {
        auto d = std::make_unique<qorhost::Document>();
        qorhost::Dictionary record;
        double x = 100;
        for (const char* stem : {"commonQorPt", "commonLeftPt", "commonRightPt", "commonTopLeftPt", "commonTopRightPt",
                                 "commonBottomLeftPt", "commonBottomRightPt"}) {
            record.setReal(std::string(stem) + " x", x);
            record.setReal(std::string(stem) + " y", 300);
            x += 60;
        }
        d->editDocumentDictionary().setDictionary(mv::kDocumentSettingsKey, record);
        session.addDocument(std::move(d));
        session.flush();
    }

    // Every picture control of every window that is not a modal dialog, clicked twice (toggles come back).
    void clickEveryPictureControl() {
        for (QorHandle window : ui().windows()) {
            const qorhost::WidgetRecord* win = ui().widget(window);
            if (!win || win->kind == kQorModalDialogWindow) continue;
            if (!win->visible) ui().showWindow(window);
            const std::vector<QorHandle> children = win->children;
            for (QorHandle w : children) {
                const qorhost::WidgetRecord* r = ui().widget(w);
                if (r && r->kind == kQorCustomWidget && r->visible) {
                    // Drawn by the plug-in at 1x and 2x: idle, with the pointer over it and pressed.
                    const double cx = r->frame.width / 2, cy = r->frame.height / 2;
                    for (const double scale : {1.0, 2.0}) {
                        ui().displayScale = scale;
                        ui().mouseEnter(w);
                        ui().render(w);
                        ui().mouseDown(w, cx, cy);
                        ui().render(w);
                        ui().mouseUp(w, cx, cy);
                        ui().mouseLeave(w);
                        ui().render(w);
                    }
                    ui().displayScale = 1;
                }
                if (!showsPictures(ui(), w)) continue;
                ui().mouseEnter(w);
                ui().click(w);
                ui().click(w);
                ui().mouseLeave(w);
            }
        }
    }

    // Each tool over empty canvas and over a path, stepping through the faces with Alt, then clicked; Alt
    // clicks open the transform tools' dialogs.
    void walkTools() {
        for (const qorhost::ToolRecord& t : session.host().toolbox().tools()) {
            if (t.owner != &quorvane()) continue;
            SCOPED_TRACE(t.title);
            ASSERT_TRUE(session.selectTool(t.handle));
            for (const hdi::core::ArtboardPoint at : {hdi::core::ArtboardPoint{320, 120}, edge_}) {
                session.hover(at);
                session.drawAnnotations();
                for (int step = 0; step < 3; ++step) {
                    session.hover(at, kQorAltKey);
                    session.hover(at);
                    session.drawAnnotations();
                }
            }
            for (const std::uint32_t modifiers : {0u, static_cast<std::uint32_t>(kQorAltKey)}) {
                session.mouseDown({320, 120}, modifiers);
                session.mouseUp({320, 120}, modifiers);
                session.hover({330, 130});
                session.drawAnnotations();
            }
        }
    }

    void walk() {
        openDocumentWithAllCommonPoints();
        session.host().runEvent([&] {
            hdi::core::Art::newRect(hdi::core::ArtboardRect{200, 200, 260, 240});
        });
        clickEveryPictureControl();
        // With a transformation object current its operation buttons are enabled.
        session.host().runEvent([&] {
            hdi::core::Art a = hdi::core::Art::newRect(hdi::core::ArtboardRect{40, 40, 100, 80});
            hdi::core::currentDocument()->deselectAll();
            a.select();
        });
        const QorHandle xform = ui().window("Quorvane Transformations");
        ASSERT_TRUE(ui().click(ui().find(xform, "Create Transformation Object"))) << ui().lastRefusal();
        clickEveryPictureControl();
        walkTools();
        // Seen from below: the tilt turns negative and the faces are walked again.
        const QorHandle projection = ui().window("Quorvane Projection");
        ASSERT_TRUE(ui().enterText(ui().findByTooltip(projection, "Enter a vlue for the tilt setting"), "-30"));
        walkTools();
    }

    // For a line of the host's list of missing pictures: the widgets that show that id now, by window and
    // tooltip (the host names a widget as it stood when it was given its pictures, often before either).
    std::string holders(const std::string& missing) {
        const std::size_t at = missing.find("no picture ");
        if (at == std::string::npos) return {};
        const int id = std::atoi(missing.c_str() + at + 11);
        std::string out;
        for (QorHandle window : ui().windows()) {
            const qorhost::WidgetRecord* win = ui().widget(window);
            for (QorHandle w : win ? win->children : std::vector<QorHandle>{}) {
                const qorhost::WidgetRecord* r = ui().widget(w);
                if (!r) continue;
                const bool shows = std::count(r->images.begin(), r->images.end(), id) ||
                                   std::count(r->rolloverImages.begin(), r->rolloverImages.end(), id);
                if (shows) out += "\n  shown by \"" + r->tooltip + "\" in \"" + win->text + "\"";
            }
        }
        return out;
    }

    hdi::core::ArtboardPoint edge_{230, 200};  // on the top edge of the rectangle drawn by walk()
};

// The place of each of the ten ids in the file name: the scale suffix.
constexpr const char* kSuffixes[] = {"", "@3to2x", "@2x", "@3x", "@4x"};

TEST_F(PicturesTest, EveryPictureThePluginNamesIsAmongItsResourcesLightAndDarkUnderTheRulesNames) {
    walk();
    EXPECT_TRUE(quorvane().resources.problems().empty());
    for (const std::string& missing : session.host().missingPictures()) ADD_FAILURE() << missing << holders(missing);

    std::set<int> seen;
    for (const Use& u : uses()) {
        SCOPED_TRACE(u.where);
        for (int id : u.ids)
            if (id) seen.insert(id);
        // Every set has its light 1x picture; one that names dark pictures of their own has the dark 1x one too.
        EXPECT_NE(u.ids[0], 0);
        const bool dark = std::any_of(u.ids.begin() + 5, u.ids.end(), [&](int id) { return id != 0 && id != u.ids[0]; });
        if (dark) {
            EXPECT_NE(u.ids[5], 0);
        }
        for (int id : u.ids) {
            if (id) {
                EXPECT_TRUE(quorvane().resources.picture(id)) << "picture " << id;
            }
        }

        // File names: the light 1x one is <base><tail>.png and the dark 1x one <base>Dark<tail>.png; the other
        // scales add their suffix before ".png". An id repeated in a set (one picture for several scales)
        // keeps its own name.
        const std::string light = fileName(u.ids[0]);
        if (!light.ends_with(".png")) {
            ADD_FAILURE() << "picture " << u.ids[0] << " is named \"" << light << "\"";
            continue;
        }
        std::string head = light.substr(0, light.size() - 4), tail;
        if (dark) {
            const std::string darkName = fileName(u.ids[5]);
            const std::size_t at = darkName.find("Dark");
            if (at == std::string::npos || !darkName.ends_with(".png")) {
                ADD_FAILURE() << "the dark picture " << u.ids[5] << " is named \"" << darkName << "\"";
                continue;
            }
            head = darkName.substr(0, at);
            tail = darkName.substr(at + 4, darkName.size() - at - 8);
            EXPECT_EQ(light, head + tail + ".png");
        }
        for (std::size_t i = 0; i < u.ids.size(); ++i) {
            const int id = u.ids[i];
            const int first = u.ids[i < 5 ? 0 : 5];
            if (id == 0 || id == first || id == u.ids[0]) continue;
            EXPECT_EQ(fileName(id), head + (i < 5 ? "" : "Dark") + tail + kSuffixes[i % 5] + ".png") << "picture " << id;
        }
    }

    // The walk reached every picture the tools, cursors, annotator, About box and help name.
    std::vector<int> named{16004, 16005, 16006, 16008, 16009, 16010, 16012, 16013, 16014, 16500,
                           20000, 20001, 20002, 20005, 20006, 20007, 22036};
    for (int id = 22000; id <= 22006; ++id) named.push_back(id);
    for (int id = 22012; id <= 22032; id += 4) named.push_back(id);
    for (int n = 18000; n <= 18130; n += 10)
        for (int k : {0, 1, 2, 5, 6, 7}) named.push_back(n + k);
    for (int id : named) EXPECT_TRUE(seen.count(id)) << "picture " << id << " was never named";
}

TEST_F(PicturesTest, ThePartsFileNamesNameTheirPictures) {
    const std::pair<int, const char*> named[] = {
        {18000, "qorTool.png"},          {18030, "qorToolDraw.png"},      {18130, "qorToolFastener.png"},
        {18120, "qorToolTangent.png"},   {18060, "qorToolExtrude.png"},   {18070, "qorToolMeasure.png"},
        {18080, "qorToolRect.png"},      {18050, "qorToolEllipse.png"},   {18010, "qorToolArc.png"},
        {18100, "qorToolScale.png"},     {18090, "qorToolRotate.png"},    {18110, "qorToolShear.png"},
        {18020, "qorToolAxis.png"},      {18040, "qorZoneTool.png"},      {16004, "cursIso.png"},
        {16008, "cursIsoHit.png"},       {16012, "cursIsoHit2.png"},      {16500, "logo-bg.png"},
        {20000, "helpIcon.png"},         {20002, "helpIcon@3to2x.png"},   {20001, "helpIcon@2x.png"},
        {20005, "helpIconDark.png"},     {20007, "helpIconDark@3to2x.png"}, {20006, "helpIconDark@2x.png"},
        {22000, "ComPtQor.png"},         {22001, "ComPtTopLeft.png"},     {22002, "ComPtTopRight.png"},
        {22003, "ComPtLeft.png"},        {22004, "ComPtRight.png"},       {22005, "ComPtBottomLeft.png"},
        {22006, "ComPtBottomRight.png"}, {22012, "annoCubeRight.png"},    {22016, "annoCubeLeft.png"},
        {22020, "annoCubeTop.png"},      {22024, "annoCubeBottomRight.png"}, {22028, "annoCubeBottomLeft.png"},
        {22032, "annoCubeBottom.png"},   {22036, "annoAnchorPt.png"},     {24000, "projectLeft.png"},
        {24004, "projectLeftDark.png"},  {17080, "icnDoc.png"},           {17090, "icnGlobe.png"},
        {13060, "xformRotate.png"},      {13080, "xformMove.png"},        {13040, "xformX.png"},
        {13020, "xformY.png"},           {13000, "xformZ.png"},           {13050, "xformXOver.png"},
        {13055, "xformXDarkOver.png"},   {25040, "dialCtl2.png"},         {25041, "dialCtl2@2x.png"},
        {25042, "dialCtl2On.png"},       {25043, "dialCtl2On@2x.png"},
    };
    for (const auto& [id, name] : named) {
        EXPECT_EQ(fileName(id), name) << "picture " << id;
        EXPECT_TRUE(quorvane().resources.picture(id)) << name;
    }
}

}  // namespace
}  // namespace uitest
