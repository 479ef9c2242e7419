// What start-up leaves registered with the host, read back from the host's own registries: the toolbox,
// the menus, the notifier subscriptions, the annotators and the shared "baseT" preference; and that
// shut-down takes all of it away again.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "plugin_session.h"

#include "platform/framework/dispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace {

// Starts the plug-in inside a simulated host and compares what the host's registries then hold
// with literal tables and with the fields of qor::gPlugin. Each test builds a PluginSession from
// options() and sends the life-cycle messages it needs before reading anything, since the
// registries and gPlugin are filled by start-up and gPlugin is null again after the shut-down
// message. Some tests stop after sendStartup() to look at the state that message alone leaves;
// others run start(). Order counts in most comparisons: tools, menu items and notifiers are
// matched in the sequence in which the host lists them.
class Registration : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so this runs once per test, while that
    // test is current, and gives it a folder named after itself.
    std::string appData = coretest::freshAppData(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Reads appData at the time of the call. A test can assign another folder and call this again
    // for a second session, or leave appData alone so that two sessions share their saved
    // preferences.
    qorhost::HostOptions options() const { return coretest::hostOptions(appData); }
};

// An unknown number gives "?" instead of a null dereference, so a stray number shows up as a
// readable mismatch in the compared sets.
std::string internalNameOf(qorhost::Host& host, std::int32_t number) {
    const qorhost::ToolRecord* t = host.toolbox().findByNumber(number);
    return t ? t->internalName : "?";
}

// Everything the plug-in has registered with the host, as one text, to compare runs.
std::string registrySnapshot(qorhost::Host& host) {
    // Lines follow the registries' own order, so a changed order makes two snapshots differ just
    // as a missing entry does. Tool numbers are left out of the text; group and set are in it.
    std::ostringstream out;
    for (const auto& t : host.toolbox().tools())
        out << "tool " << t.title << '/' << t.internalName << ' ' << t.lightIcon << ' ' << t.darkIcon << " g"
            << t.group << " s" << t.set << '\n';
    // Only groups with an owner are written, which leaves out the host's own. The same filter is
    // used for items and notifiers below; tools, annotators and actions are written unfiltered.
    for (const auto& g : host.menus().groups())
        if (g.owner) out << "group " << g.name << ' ' << g.hostCode << '\n';
    for (const auto& i : host.menus().items())
        if (i.owner) out << "item '" << i.text << "'\n";
    for (const auto& n : host.notifiers())
        if (n.owner) out << "notifier " << n.name << '\n';
    for (const auto& a : host.annotators()) out << "annotator " << a.name << (a.active ? " on" : " off") << '\n';
    for (const auto& e : host.actions().events()) out << "action " << e.id << '\n';
    return out.str();
}

// The preferences keep their own item in the maker's shared group; they add and remove it themselves.
bool isPreferencesMenu(qorhost::Host& host, const qorhost::MenuItemRecord& item) {
    // An item whose group cannot be found counts as not belonging to the preferences, so it stays
    // in the plug-in's count.
    const qorhost::MenuGroupRecord* g = host.menus().group(item.group);
    return g && (g->name == "Morvain Plugins" || g->name == "About Morvain Plugins");
}

std::size_t pluginItemCount(qorhost::Host& host) {
    // Separators have an owner too and are counted, which is why the callers add 4 to the number
    // of real items.
    return static_cast<std::size_t>(std::count_if(host.menus().items().begin(), host.menus().items().end(),
                                                  [&](const auto& i) { return i.owner && !isPreferencesMenu(host, i); }));
}

}  // namespace

TEST_F(Registration, ToolsWithTheirNamesIconsAndSetsInOneGroup) {
    coretest::PluginSession s(options());
    ASSERT_EQ(s.session.sendStartup(), kQorNoErr);
    struct Expected {
        const char* title;
        const char* internalName;
        int light, dark;
    };
    // Rows stand in registration order, because they are matched by index with the toolbox's list.
    // That is not the order of the sets checked further down: "Qor Measure Tool" is sixth here but
    // second in the first set.
    const Expected expected[] = {
        {"Qor Tool", "QorTool", 18000, 18005},
        {"Qor Line Tool", "QorLineTool", 18030, 18035},
        {"Qor Fastener Tool", "QorFastenerTool", 18130, 18135},
        {"Qor Tangent Line Tool", "QorTangentTool", 18120, 18125},
        {"Qor Extrude Tool", "QorExtrudeTool", 18060, 18065},
        {"Qor Measure Tool", "QorMeasureTool", 18070, 18075},
        {"Qor Rectangle Tool", "QorRectTool", 18080, 18085},
        {"Qor Ellipse Tool", "QorEllipseTool", 18050, 18055},
        {"Qor Arc Tool", "QorArcTool", 18010, 18015},
        {"Qor Scale Tool", "QorScaleTool", 18100, 18105},
        {"Qor Rotate Tool", "QorRotateTool", 18090, 18095},
        {"Qor Shear Tool", "QorShearTool", 18110, 18115},
        {"Auxiliary Axis Tool", "AuxAxisTool", 18020, 18025},
        {"Qor Zone Tool", "QorZoneTool", 18040, 18045},
    };
    const auto& tools = s.host().toolbox().tools();
    // This has to be an ASSERT: the loop indexes expected[] by the toolbox's size, so one tool too
    // many would read past the end of the table.
    ASSERT_EQ(tools.size(), std::size(expected));
    for (std::size_t i = 0; i < tools.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(tools[i].title, expected[i].title);
        EXPECT_EQ(tools[i].internalName, expected[i].internalName);
        EXPECT_EQ(tools[i].lightIcon, expected[i].light);
        EXPECT_EQ(tools[i].darkIcon, expected[i].dark);
        EXPECT_EQ(tools[i].iconKind, 10);
        EXPECT_EQ(tools[i].options, 33);
        EXPECT_EQ(tools[i].group, tools[0].group);
    }
    ASSERT_EQ(s.host().toolbox().groupCount(), 1u);
    std::vector<std::vector<std::string>> sets;
    // The layout is a list of sets, each a list of tool numbers. They are turned into internal
    // names so that the expected table need not know the numbers. The three sets hold 4, 6 and 4
    // tools, together the 14 of the table above.
    for (const auto& set : s.host().toolbox().groupLayout(tools[0].group)) {
        sets.emplace_back();
        for (std::int32_t n : set) sets.back().push_back(internalNameOf(s.host(), n));
    }
    const std::vector<std::vector<std::string>> expectedSets{
        {"QorTool", "QorMeasureTool", "AuxAxisTool", "QorZoneTool"},
        {"QorLineTool", "QorFastenerTool", "QorTangentTool", "QorRectTool", "QorEllipseTool", "QorArcTool"},
        {"QorExtrudeTool", "QorScaleTool", "QorRotateTool", "QorShearTool"},
    };
    EXPECT_EQ(sets, expectedSets);

    const qor::Plugin& p = *qor::gPlugin;
    EXPECT_EQ(p.firstToolNumber, tools[0].number);
    // Index 2 is the third row of the table, "Qor Fastener Tool"; moving that row means changing
    // this index.
    EXPECT_EQ(p.fastenerToolNumber, tools[2].number);
    // The plug-in keeps the numbers twice, in toolNumbers and in its tool objects. Both must
    // agree, and the second check rejects -2 even where they do.
    for (std::size_t i = 0; i < qor::Plugin::kToolCount; ++i) {
        EXPECT_EQ(p.toolNumbers[i], p.tools[i].number());
        EXPECT_NE(p.toolNumbers[i], -2);
    }
    EXPECT_EQ(p.lineStrokeWeight, gGlobals.defaultWt);
}

TEST_F(Registration, ToolCallbacksReachTheMainObject) {
    coretest::PluginSession s(options());
    ASSERT_TRUE(s.session.start());
    const qor::Plugin& p = *qor::gPlugin;
    // Selected by internal name here and by title below; selectTool() takes either.
    ASSERT_TRUE(s.session.selectTool("QorScaleTool"));
    EXPECT_EQ(p.currentToolNumber, p.toolNumbers[qor::Plugin::kScaleTool]);
    ASSERT_TRUE(s.session.selectTool("Qor Zone Tool"));
    // A deselect leaves 0, as the end of this test shows. If the old tool's deselect were handled
    // after the new tool's select, the number would be 0 here instead of the zone tool's.
    EXPECT_EQ(p.currentToolNumber, p.toolNumbers[qor::Plugin::kZoneTool]) << "deselect of the old, then select";
    s.session.selectTool("QorZoneTool");  // reselect
    EXPECT_EQ(p.currentToolNumber, p.toolNumbers[qor::Plugin::kZoneTool]);
    s.host().deselectTool();
    EXPECT_EQ(p.currentToolNumber, 0);
}

TEST_F(Registration, MenuGroupsAndItemsWithTheirTextsAndHostGroups) {
    coretest::PluginSession s(options());
    ASSERT_EQ(s.session.sendStartup(), kQorNoErr);
    auto& menus = s.host().menus();
    struct ExpectedGroup {
        int hostCode;
        const char* name;
        std::vector<std::string> items;  // "" a separator
    };
    // Two groups share the name "Quorvane" and differ in their host code, 110 and 790, so the name
    // alone does not identify a group.
    const ExpectedGroup groups[] = {
        {110, "Quorvane",
         {"Define Axonometric Zone", "Define Ortho Left Zone", "Define Ortho Right Zone",
          "Define Ortho Top (from left) Zone", "Define Ortho Top (from right) Zone",
          "Define Ortho Bottom (from left) Zone", "Define Ortho Bottom (from right) Zone", "Clear View Zones"}},
        {790, "Quorvane",
         {"Show all Quorvane panels", "Quorvane Control", "Quorvane Projection", "Quorvane Draw Settings",
          "Quorvane Fasteners", "Quorvane Extrude", "Quorvane Transformations", "Quorvane Auxiliary Projection",
          "Quorvane Lighting", "Quorvane Information"}},
        {310, "Axonometric",
         {"Extrude Path", "", "Project to Left", "Project to Right", "Project to Top (Left)", "Project to Top (Right)",
          "Project to Bottom (Left)", "Project to Bottom (Right)", "", "Unproject (flatten) from Left",
          "Unproject (flatten) from Right", "Unproject (flatten) from Top (Left)",
          "Unproject (flatten) from Top (Right)", "Unproject (flatten) from Bottom (Left)",
          "Unproject (flatten) from Bottom (Right)", "", "Axonometric Move..."}},
        {370, "Go to Axonometric View",
         {"Axonometric View", "Left View", "Right View", "Top (Left) View", "Top (Right) View", "Bottom (Left) View",
          "Bottom (Right) View"}},
    };
    std::vector<const qorhost::MenuGroupRecord*> mine;
    for (const auto& g : menus.groups())
        if (g.owner && g.name != "About Morvain Plugins" && g.name != "Morvain Plugins") mine.push_back(&g);
    // Stops the test on a wrong count, since the loop below uses the same index for both lists.
    ASSERT_EQ(mine.size(), std::size(groups));
    for (std::size_t i = 0; i < mine.size(); ++i) {
        SCOPED_TRACE(groups[i].name);
        EXPECT_EQ(mine[i]->name, groups[i].name);
        EXPECT_EQ(mine[i]->hostCode, groups[i].hostCode);
        EXPECT_EQ(mine[i]->options, 0);
        std::vector<std::string> texts;
        // Separators come through as empty texts, so their positions are compared along with the
        // items.
        for (const auto* item : menus.itemsOf(mine[i]->handle)) texts.push_back(item->text);
        EXPECT_EQ(texts, groups[i].items);
    }
    // Single items in the host's own groups.
    const std::map<int, std::vector<std::string>> hostItems{
        {370, {"Show Qor Reference Points"}}, {420, {"Axonometric Primitive..."}}, {710, {"Quorvane Documentation...", ""}}};
    for (const auto& [code, expected] : hostItems) {
        std::vector<std::string> texts;
        // The owner check keeps the host's own items out of the list. Code 370 is also the host
        // code of the plug-in's "Go to Axonometric View" group, but that group's items are read
        // through its own handle above.
        for (const auto* item : menus.itemsOf(menus.hostGroup(code)))
            if (item->owner) texts.push_back(item->text);
        EXPECT_EQ(texts, expected) << "host group " << code;
    }
    const qor::Plugin& p = *qor::gPlugin;
    for (std::size_t i = 0; i < qor::Plugin::kMenuItemCount; ++i) EXPECT_FALSE(p.menuItems[i].isEmpty()) << i;
    // Three samples tie the index constants to the right items; the loop above only shows that no
    // slot is empty.
    EXPECT_EQ(p.menuItems[qor::Plugin::kReferencePointsItem].text(), "Show Qor Reference Points");
    EXPECT_EQ(p.menuItems[qor::Plugin::kInformationItem].text(), "Quorvane Information");
    EXPECT_EQ(p.menuItems[qor::Plugin::kExtrudePathItem].text(), "Extrude Path");
    // No document is open: the menu updater disables the operations.
    EXPECT_EQ(s.session.invokeMenu("Project to Left", "Axonometric"), qorhost::Session::MenuResult::Disabled);
}

TEST_F(Registration, NotifiersMessageHandlersAndTheAnnotator) {
    coretest::PluginSession s(options());
    ASSERT_EQ(s.session.sendStartup(), kQorNoErr);
    std::vector<std::string> names;
    // rfind(prefix, 0) looks at position 0 only, so it returns 0 just for names that begin with
    // the prefix. The life-cycle notifiers are skipped this way.
    for (const auto& n : s.host().notifiers())
        if (n.owner && n.name.rfind("AI Application", 0) != 0) names.push_back(n.name);
    const std::vector<std::string> expected{
        "AI Document Closed Notifier",
        "AI Document Changed Notifier",
        "AI Document About To Close Notifier",
        "AI Document Ruler Unit Changed Notifier",
        "AI Art Selection Changed Notifier",
        "AI Before Isolation Mode Changed Notifier",
        "AI Isolation Mode Changed Notifier",
        "AI Tool Suspended by Spacebar Notifier",
        "AI Tool Resumed by Spacebar Notifier",
        "AI Command Notifier: Before Expand3",
        "AI Art Symbol Set Detailed Change Notifier",
    };
    EXPECT_EQ(names, expected);
    const qor::Plugin& p = *qor::gPlugin;
    std::vector<int> removalOrder;
    // The order of p.notifiers is checked by code, apart from the order of registration checked by
    // name above. Both lists have 11 entries, so a new notifier has to be added to both.
    for (const auto& n : p.notifiers) removalOrder.push_back(n.code());
    EXPECT_EQ(removalOrder, (std::vector<int>{10, 130, 120, 190, 210, 200, 270, 600, 610, 3150, 90}));

    hdi::core::Dispatcher& d = p.framework()->dispatcher();
    for (int type : {800, 10, 400, 390}) EXPECT_TRUE(d.hasMessageHandler(type)) << type;

    ASSERT_EQ(s.host().annotators().size(), 1u);
    EXPECT_EQ(s.host().annotators()[0].name, "qorAnnotatorID");
    EXPECT_FALSE(s.host().annotators()[0].active) << "the tools switch it on";
    EXPECT_FALSE(p.annotator.isActive());
}

TEST_F(Registration, BaseToolNumberOpensAGroupAndIsClearedAfterPostStartup) {
    coretest::PluginSession s(options());
    ASSERT_EQ(s.session.sendStartup(), kQorNoErr);
    const auto written = s.pref("Mv", "baseT");
    ASSERT_TRUE(written.has_value());
    // std::get throws if the preference holds another type, so this also checks that the number is
    // stored as a 32-bit integer.
    EXPECT_EQ(std::get<std::int32_t>(*written), qor::gPlugin->firstToolNumber);
    s.session.sendApplicationStarted();
    EXPECT_EQ(std::get<std::int32_t>(*s.pref("Mv", "baseT")), 0);
}

TEST_F(Registration, BaseToolNumberOfAnotherPluginIsJoinedAndKept) {
    coretest::PluginSession s(options());
    // Another of the maker's plug-ins started first and heads a toolbox group.
    const qorhost::ToolRecord* other =
        s.host().toolbox().add(nullptr, "Other Tool", "OtherTool", 10, 1, 2, 33, -2, 0);
    ASSERT_NE(other, nullptr);
    // Number and group are copied before start-up adds 14 more tools to the toolbox, so the record
    // pointer need not stay valid past that.
    const std::int32_t otherNumber = other->number;
    const std::size_t otherGroup = other->group;
    // Must be stored before sendStartup(), which is when the plug-in decides between joining a
    // group and opening one.
    s.putPref("Mv", "baseT", otherNumber);
    ASSERT_EQ(s.session.sendStartup(), kQorNoErr);
    EXPECT_EQ(s.host().toolbox().groupCount(), 1u);
    for (const auto& t : s.host().toolbox().tools()) EXPECT_EQ(t.group, otherGroup) << t.title;
    EXPECT_EQ(std::get<std::int32_t>(*s.pref("Mv", "baseT")), otherNumber) << "not rewritten";
}

TEST_F(Registration, BaseToolNumberOfZeroOrNonsenseMeansNone) {
    // Cut to 16 bits, 70000 would become 70000 - 65536 = 4464, which looks like a usable tool
    // number; the range has to be checked on the full value.
    for (std::int32_t stored : {0, 70000}) {  // 70000 is no 16-bit tool number
        appData = coretest::freshAppData("BaseToolNonsense");
        coretest::PluginSession s(options());
        s.putPref("Mv", "baseT", stored);
        ASSERT_EQ(s.session.sendStartup(), kQorNoErr);
        EXPECT_EQ(s.host().toolbox().groupCount(), 1u) << stored;
        EXPECT_EQ(std::get<std::int32_t>(*s.pref("Mv", "baseT")), qor::gPlugin->firstToolNumber) << stored;
        // Ends the plug-in before the next pass starts it in a new host.
        s.session.sendShutdown();
    }
}

TEST_F(Registration, ShutdownRemovesEverythingAndAFreshHostGetsTheSameRegistry) {
    std::string first;
    {
        coretest::PluginSession s(options());
        ASSERT_TRUE(s.session.start());
        first = registrySnapshot(s.host());
        // The menu tables above add up to this: 8 + 10 + 14 + 7 items in the plug-in's groups and
        // 3 in the host's make 42; 3 separators under "Axonometric" and 1 after the documentation
        // item make 4.
        EXPECT_EQ(pluginItemCount(s.host()), 42u + 4u) << "41 items, the reference-points item, 4 separators";
        EXPECT_EQ(s.host().actions().events().size(), 8u);
        s.session.sendApplicationShutdown();
        // The plug-in's own shut-down, before the framework's clean-up could hide what it forgot.
        s.host().runEvent([] { qor::gPlugin->shutdown(); });
        EXPECT_TRUE(s.host().toolbox().tools().empty());
        // Of the two preferences groups only "Morvain Plugins" may still be there; an owned "About
        // Morvain Plugins" group fails the check.
        for (const auto& g : s.host().menus().groups())
            EXPECT_TRUE(g.owner == nullptr || g.name == "Morvain Plugins") << g.name;
        // Separators, which have an empty text, may stay behind; an item with a text may not,
        // unless it is the preferences' own.
        for (const auto& i : s.host().menus().items())
            EXPECT_TRUE(i.owner == nullptr || i.text.empty() || isPreferencesMenu(s.host(), i)) << "item left: " << i.text;
        for (const auto& n : s.host().notifiers())  // the framework keeps its life-cycle notifiers to the end
            EXPECT_TRUE(n.owner == nullptr || n.name.rfind("AI Application", 0) == 0) << n.name;
        EXPECT_TRUE(s.host().annotators().empty());
        hdi::core::Dispatcher& d = qor::gPlugin->framework()->dispatcher();
        for (int type : {800, 10, 400, 390}) EXPECT_FALSE(d.hasMessageHandler(type)) << type;
        // Then the host's own shut-down message finds nothing left to remove.
        ASSERT_EQ(s.session.sendShutdown(), kQorNoErr);
        // Every suite acquired from the host must have been released by now; the null gPlugin
        // below shows that the plug-in object is gone as well.
        EXPECT_EQ(s.host().suites().outstandingTotal(), 0);
        EXPECT_EQ(qor::gPlugin, nullptr);
    }
    // A new folder keeps preferences saved by the first run from influencing the second, so the
    // two snapshots start from equal conditions.
    appData = coretest::freshAppData("ShutdownSecondHost");
    coretest::PluginSession again(options());
    ASSERT_TRUE(again.session.start());
    EXPECT_EQ(registrySnapshot(again.host()), first);
}

TEST_F(Registration, StartupStateForTheTools) {
    coretest::PluginSession s(options());
    ASSERT_EQ(s.session.sendStartup(), kQorNoErr);
    const qor::Plugin& p = *qor::gPlugin;
    EXPECT_TRUE(s.host().registeredKeys().empty()) << "no drag or arrow key until a tool's mouse down";
    // The plug-in's own flags are checked beside the host's key list, so the two cannot disagree
    // unnoticed.
    EXPECT_FALSE(p.dragKeysRegistered || p.arrowKeysRegistered);
    EXPECT_EQ(gGlobals.auxProjection, gGlobals.currentProjection);
    EXPECT_EQ(gGlobals.workingProjection, gGlobals.currentProjection);
    EXPECT_FALSE(gGlobals.useAuxProjectionForTools);
    EXPECT_EQ(p.operationParams.moveDistance, 18);
    EXPECT_EQ(p.operationParams.scaleHorizontal, 1);
}

TEST_F(Registration, NoLightingItemWhileTheLightingPanelIsSwitchedOff) {
    {
        coretest::PluginSession s(options());
        ASSERT_TRUE(s.session.start());
        gGlobals.showLightOptions = false;  // the preference, saved at shut-down
    }
    // appData is unchanged, so this session starts on the folder the first one used.
    coretest::PluginSession s(options());
    ASSERT_TRUE(s.session.start());
    EXPECT_EQ(s.host().menus().findItem("Quorvane Lighting"), nullptr);
    EXPECT_NE(s.host().menus().findItem("Quorvane Information"), nullptr);
    // The lighting item's slot stays empty rather than being closed up, so the other index
    // constants keep their meaning.
    EXPECT_TRUE(qor::gPlugin->menuItems[qor::Plugin::kLightingItem].isEmpty());
    // One item fewer than the 42 of a full start; the 4 separators are unaffected.
    EXPECT_EQ(pluginItemCount(s.host()), 41u + 4u);
    s.session.stop();  // removing the item never made does nothing
    EXPECT_EQ(qor::gPlugin, nullptr);
}
