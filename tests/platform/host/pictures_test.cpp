// The plug-in's pictures in the host: the resources the framework hands over at start-up, the pictures a
// plug-in names (widgets, panel icons, tools, cursors, drawing calls), the ids its resources lack, and which
// picture of a set a display shows.

#include "tests/platform/host/runtime_fixture.h"
#include "ui_fixture.h"

#include "platform/framework/annotation.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/custom_widget.h"
#include "platform/framework/ui/drawer.h"
#include "platform/framework/ui/floating_dialog.h"
#include "platform/framework/ui/panel.h"
#include "platform/host/runtime/plugin_resources.h"
#include "platform/host/ui/picture_choice.h"

#include <cstdint>

namespace {

using qorhost::PluginResources;

// The first 24 bytes of a PNG: its signature and the header chunk with the picture's size.
std::string pngHead(std::uint32_t width, std::uint32_t height) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    return s;
}

TEST(PluginResources, IdToFileNamesEachPictureAndSaysWhichLinesDoNotRead) {
    PluginResources r;
    r.add("arrow.png", pngHead(24, 20));
    r.add("arrow@2x.png", pngHead(48, 40));
    r.add("notes.txt", "not a picture");
    r.add("IDTOFILE", "100 arrow.png\n101 arrow@2x.png\r\n\n102 notes.txt\n103 gone.png\nabc x.png\n104\n105 a b.png\n"
                      "100 again.png\n");
    ASSERT_TRUE(r.picture(100));
    EXPECT_EQ(r.picture(100)->fileName, "arrow.png");
    EXPECT_EQ(r.picture(100)->width, 24);
    EXPECT_EQ(r.picture(100)->height, 20);
    EXPECT_EQ(r.picture(101)->zoom, 2);
    EXPECT_EQ(r.picture(101)->png.size(), 24u);
    EXPECT_FALSE(r.picture(102)) << "a file that is not a PNG";
    EXPECT_FALSE(r.picture(103)) << "a file the resources lack";
    EXPECT_FALSE(r.picture(999)) << "an id IDTOFILE does not name";
    EXPECT_EQ(r.fileName(103), "gone.png");
    EXPECT_EQ(r.problems(), (std::vector<std::string>{"IDTOFILE line 6: not an id and a file name: \"abc x.png\"",
                                                      "IDTOFILE line 7: not an id and a file name: \"104\"",
                                                      "IDTOFILE line 8: not one file name: \"a b.png\"",
                                                      "IDTOFILE line 9: id 100 is named twice"}));
    EXPECT_EQ(r.fileName(100), "arrow.png") << "the first name of an id holds";
}

// The files a plug-in's module carries are read where they lie while it is loaded, never copied; a file handed
// over as bytes of its own replaces one of the same name.
TEST(PluginResources, TheModulesOwnFilesAreReadWhereTheyLie) {
    PluginResources r;
    const std::string module = pngHead(16, 8);
    r.addKept("a.png", module);
    r.addKept("IDTOFILE", "7 a.png\n");
    ASSERT_TRUE(r.picture(7));
    EXPECT_EQ(r.picture(7)->png.data(), module.data());
    EXPECT_EQ(r.picture(7)->width, 16);
    r.add("a.png", pngHead(4, 4));
    ASSERT_TRUE(r.picture(7));
    EXPECT_EQ(r.picture(7)->width, 4);
}

TEST(PluginResources, TheFileNameSaysTheScaleAPictureWasMadeFor) {
    const std::pair<const char*, double> cases[] = {{"a.png", 1},          {"a@3to2x.png", 1.5}, {"aDark@2x.png", 2},
                                                     {"xformXDarkOver@3x.png", 3}, {"a@4x.png", 4}, {"a@2x.svg", 1}};
    for (const auto& [name, zoom] : cases) EXPECT_EQ(qorhost::pictureZoom(name), zoom) << name;
    int w = 0, h = 0;
    EXPECT_FALSE(qorhost::pngSize("GIF89a and more bytes than a header needs", w, h));
    EXPECT_FALSE(qorhost::pngSize(pngHead(0, 10), w, h));
    EXPECT_TRUE(qorhost::pngSize(pngHead(300, 104), w, h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 104);
}

TEST(PictureChoice, ADisplayShowsThePictureOfItsScaleAndTheme) {
    const std::vector<int> six{10, 12, 11, 0, 0, 15, 17, 16, 0, 0};  // light 1x, 1.5x, 2x; dark 1x, 1.5x, 2x
    const std::vector<int> noOneAndAHalf{20, 0, 21, 0, 0, 25, 0, 26, 0, 0};
    const std::vector<int> cursor{30, 32, 31};                 // light only
    const std::vector<int> darkOnly{0, 0, 0, 0, 0, 40, 0, 0, 0, 0};
    const std::vector<int> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        const std::vector<int>* ids;
        bool dark;
        double scale;
        int shown;
    };
    const Case cases[] = {
        {&six, false, 1, 10},          {&six, false, 1.5, 12},         {&six, false, 2, 11},
        {&six, false, 3, 11},  // no larger one: the nearest smaller
        {&six, true, 1, 15},           {&six, true, 2, 16},             {&six, true, 4, 16},
        {&noOneAndAHalf, false, 1.5, 21},  // the nearest larger
        {&noOneAndAHalf, true, 1.5, 26},   {&cursor, true, 2, 31},  // no dark pictures: the light ones
        {&darkOnly, false, 2, 40},     {&ten, false, 3, 4},             {&ten, true, 4, 10},
        {&ten, false, 2.5, 4},  // between two scales: the larger
    };
    for (const Case& c : cases)
        EXPECT_EQ(qorhost::chooseImage(*c.ids, c.dark, c.scale), c.shown)
            << "set " << c.ids->front() << ", dark " << c.dark << ", scale " << c.scale;
    EXPECT_EQ(qorhost::chooseImage({}, false, 1), 0);
    EXPECT_EQ(qorhost::chooseImage({0, 0, 0}, true, 2), 0);
}

using runtime_test::RuntimeTest;
using runtime_test::probe;

TEST_F(RuntimeTest, TheFrameworkHandsThePicturesOverAtStartUpAndTheHostForgetsThemWithThePlugin) {
    start();
    qorhost::PluginRecord* p = session->plugin();
    ASSERT_TRUE(p);
    // The test plug-in's own pictures, rendered from its SVG sources at build time.
    const auto marker = p->resources.picture(22036);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->fileName, "testMarker.png");
    EXPECT_EQ(marker->width, 10);
    const auto toolB2x = p->resources.picture(18011);
    ASSERT_TRUE(toolB2x);
    EXPECT_EQ(toolB2x->fileName, "testToolB@2x.png");
    EXPECT_EQ(toolB2x->width, 48);
    EXPECT_EQ(p->resources.fileName(18027), "testToolCDark@3to2x.png");
    EXPECT_EQ(p->resources.picture(18027)->width, 36);
    EXPECT_TRUE(p->resources.problems().empty());

    // Each tool's icons, as the host derives them from the two ids the plug-in gave.
    const auto* b = host().toolbox().findByName("TestToolB");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->icons(), (std::array<int, 10>{18010, 18012, 18011, 0, 0, 18015, 18017, 18016, 0, 0}));
    EXPECT_TRUE(host().missingPictures().empty()) << host().missingPictures().front();

    // A picture cursor, made current in the tool's track callback, belongs to the plug-in with its hot spot.
    session->newDocument();
    ASSERT_TRUE(session->selectTool("TestToolB"));
    session->hover({40, 50});
    const qorhost::Host::Cursor& c = host().cursor();
    EXPECT_EQ(c.kind, 0);
    EXPECT_EQ(c.images, (std::array<int, 3>{18010, 18012, 18011}));
    EXPECT_EQ(c.hotX, 12);
    EXPECT_EQ(c.owner, p);
    const auto used = [&](const std::array<int, 10>& ids) {
        return std::any_of(host().pictureUses().begin(), host().pictureUses().end(),
                           [&](const qorhost::Host::PictureUse& u) { return u.owner == p && u.ids == ids; });
    };
    EXPECT_TRUE(used({18010, 18012, 18011, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(used(b->icons()));

    session->stop();
    EXPECT_TRUE(host().pictureUses().empty());
    EXPECT_EQ(host().cursor().owner, nullptr);
}

using uitest::UiTest;

TEST_F(UiTest, EveryPictureANamedIdLacksIsListedWithWhereItWasNamed) {
    using namespace hdi::core;
    Panel panel("Picture Panel", {240, 100}, false, false, ImageIDs(18000, 18002, 18001, 18005, 18007, 18006));
    Button known(Rect(4, 4, 28, 28), ImageWithRolloverIDs(ImageIDs(18010, 18012, 18011, 18015, 18017, 18016)));
    EXPECT_TRUE(host.missingPictures().empty()) << host.missingPictures().front();
    Button unknown(Rect(40, 4, 28, 28),
                   ImageWithRolloverIDs(ImageIDs(18020, 18022, 18021, 18025, 18027, 18026), ImageIDs(24000)));
    ASSERT_EQ(host.missingPictures().size(), 1u);
    EXPECT_EQ(host.missingPictures()[0], "widget (pointer over it): no picture 24000 among the resources of ui test");
    panel.addWidget(unknown);
    unknown.setTooltip("Project left");
    unknown.setImages(ImageWithRolloverIDs(ImageIDs(24004)));
    ASSERT_EQ(host.missingPictures().size(), 3u);
    EXPECT_EQ(host.missingPictures()[1],
              "widget \"Project left\" in \"Picture Panel\": no picture 24004 among the resources of ui test");
    EXPECT_EQ(host.missingPictures()[2], "widget \"Project left\" in \"Picture Panel\" (pointer over it): no picture "
                                         "24004 among the resources of ui test");
    // Each set is noted once (its rollover set is the same one), with the place it was first named.
    const auto& uses = host.pictureUses();
    EXPECT_EQ(std::count_if(uses.begin(), uses.end(), [](const auto& u) { return u.ids[0] == 24004; }), 1);
}

// A picture named for later (a widget's, a tool's icon) needs only its file among the resources: its bytes are
// read when it is shown. One drawn now must be a PNG, and a file that is not one is refused and listed.
TEST_F(UiTest, APictureNamedForLaterNeedsItsFileAndOneDrawnNowMustBeAPicture) {
    using namespace hdi::core;
    plugin->resources.add("broken.png", "not a picture at all");
    plugin->resources.add("fine.png", pngHead(8, 8));
    plugin->resources.add("IDTOFILE", "26000 broken.png\n26001 fine.png\n26002 gone.png\n");
    Button named(Rect(4, 4, 28, 28), ImageWithRolloverIDs(ImageIDs(26000)));
    EXPECT_TRUE(host.missingPictures().empty()) << host.missingPictures().front();
    Button gone(Rect(4, 40, 28, 28), ImageWithRolloverIDs(ImageIDs(26002)));
    EXPECT_EQ(host.missingPictures(),
              (std::vector<std::string>{"widget: no picture 26002 among the resources of ui test",
                                        "widget (pointer over it): no picture 26002 among the resources of ui test"}));

    FloatingDialog window("Pictures", {100, 100});
    CustomWidget canvas(Rect(0, 0, 60, 60));
    window.addWidget(canvas);
    window.show();
    std::vector<bool> drawn;
    canvas.setDrawCallback(makeCallback([&drawn] {
        drawn.push_back(hdi::pui::Drawer::image(26001, {0, 0}, 1));
        drawn.push_back(hdi::pui::Drawer::image(26000, {0, 0}, 1));
    }));
    ui.render(canvas.handle());
    EXPECT_EQ(drawn, (std::vector<bool>{true, false}));
    ASSERT_EQ(host.missingPictures().size(), 3u);
    EXPECT_EQ(host.missingPictures()[2], "custom widget drawing: no picture 26000 among the resources of ui test");

    // Shown (as a display shows the widget's picture), the bad file is listed where it was named first.
    EXPECT_FALSE(host.picture(plugin, 26000));
    EXPECT_TRUE(host.picture(plugin, 26001));
    ASSERT_EQ(host.missingPictures().size(), 4u);
    EXPECT_EQ(host.missingPictures()[3], "widget: no picture 26000 among the resources of ui test");
}

}  // namespace
