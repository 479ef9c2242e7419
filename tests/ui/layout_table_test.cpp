// What can go wrong with the layout tables: widgets over each other, widgets outside their window, a
// control that takes clicks but runs nothing. Checked on the windows as the host holds them, so both
// layouts of the Projection panel are covered.

#include "panels_fixture.h"

#include "drawn_layout.h"

#include "objects/objects_state.h"
#include "ui/aux_projection_panel.h"
#include "ui/panel_builders.h"
#include "ui/transformations_panel.h"

#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/framework/ui/ui_internal.h"
#include "platform/values/segpoint.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using uitest::PanelsTest;

// The part of a widget that shows something: a check box or a caption no wider than its text.
QorFrame extent(const qorhost::WidgetRecord& r) {
    QorFrame f = r.frame;
    const bool picture = std::any_of(r.images.begin(), r.images.end(), [](int id) { return id != 0; });
    if (picture) return f;
    std::size_t longest = 0;
    std::istringstream lines(r.text);
    for (std::string line; std::getline(lines, line);) longest = std::max(longest, line.size());
    const double textWidth = 5.5 * static_cast<double>(longest);
    if (r.kind == kQorCheckboxWidget || r.kind == kQorRadioButtonWidget) f.width = std::min(f.width, 18 + textWidth);
    if (r.kind == kQorLabelWidget) {
        f.width = std::min(f.width, textWidth);
        const double lines = static_cast<double>(std::count(r.text.begin(), r.text.end(), '\n') + 1);
        // The small caption style takes less height.
        const double line = r.style(kQorTextStyle) == 10 ? 11 : 13;
        f.height = std::min(f.height, line * lines + 3);
    }
    return f;
}

// More than a unit deep both ways: the dials meet the preview along one shared unit by design.
bool overlap(const QorFrame& a, const QorFrame& b) {
    const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

std::string name(const qorhost::WidgetRecord& r) {
    return "\"" + (r.text.empty() ? r.tooltip : r.text) + "\" at (" + std::to_string(r.frame.x) + ", " +
           std::to_string(r.frame.y) + ")";
}

// Every visible widget inside the window, and no two visible ones over each other unless one is a box
// around the other.
void expectSoundLayout(qorhost::Interface& ui, QorHandle window, const std::string& layout) {
    const qorhost::WidgetRecord& win = *ui.widget(window);
    std::vector<const qorhost::WidgetRecord*> shown;
    for (QorHandle h : win.children)
        if (const qorhost::WidgetRecord* r = ui.widget(h); r && r->visible) shown.push_back(r);
    ASSERT_FALSE(shown.empty()) << layout;
    for (const auto* r : shown) {
        const QorFrame f = extent(*r);
        EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= win.frame.width + 1e-9 &&
                    f.y + f.height <= win.frame.height + 1e-9)
            << layout << ": " << name(*r) << " leaves the " << win.frame.width << " x " << win.frame.height << " window";
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const bool boxA = shown[i]->kind == kQorBoxWidget, boxB = shown[j]->kind == kQorBoxWidget;
            if (boxA != boxB) continue;  // a box frames its controls
            EXPECT_FALSE(overlap(extent(*shown[i]), extent(*shown[j])))
                << layout << ": " << name(*shown[i]) << " and " << name(*shown[j]) << " overlap";
        }
}

TEST_F(PanelsTest, NoWidgetOverlapsAnotherOrLeavesItsWindowInAnyLayout) {
    expectSoundLayout(ui(), state().controlBar.window.handle(), "control bar");
    expectSoundLayout(ui(), state().drawSettings.window.handle(), "Draw Settings");
    expectSoundLayout(ui(), state().extrude.window.handle(), "Extrude");
    expectSoundLayout(ui(), state().projection.window.handle(), "regular Projection panel");
    session.host().runEvent([&] { plugin().setCompactProjectionPanel(true); });
    expectSoundLayout(ui(), state().projection.window.handle(), "compact Projection panel");
    // Seen from below the face buttons swap rows.
    session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(-30, 45); });
    expectSoundLayout(ui(), state().projection.window.handle(), "compact Projection panel from below");
    session.host().runEvent([&] { plugin().setCompactProjectionPanel(false); });
    expectSoundLayout(ui(), state().projection.window.handle(), "regular Projection panel from below");
}

// Every drawn widget of every dialog inside its window, none drawn over another and no text cut by its frame:
// the numeric dialogs, the shape dialogs, the text prompt with a prompt, the history and the rest, modal and
// floating alike.
TEST_F(PanelsTest, NoDialogDrawsAWidgetUnderAnotherOrOutsideItself) {
    session.host().runEvent([&] {
        plugin().buildArcDialog();
        state().textPromptLabel.setText("Scale selected Transformations art ( % )");
    });
    std::vector<QorHandle> dialogs = ui().windows(kQorModalDialogWindow);
    const std::vector<QorHandle> floating = ui().windows(kQorFloatingDialogWindow);
    dialogs.insert(dialogs.end(), floating.begin(), floating.end());
    std::vector<std::string> titles;
    for (QorHandle d : dialogs) {
        titles.push_back(ui().widget(d)->text);
        uitest::expectNothingDrawnOverOrOutside(ui(), d, "\"" + titles.back() + "\"");
    }
    // The check saw the dialogs the issue was about.
    for (const char* t : {"Create Rectangle/Box", "Create Ellipse/Cylinder", "Measurement History", "Create Arc",
                          "Create Primitive Object", ""})
        EXPECT_NE(std::find(titles.begin(), titles.end(), t), titles.end()) << t;
}

// The same for every panel and the control bar, in the states that show other widgets or other texts: both
// layouts of the Projection panel, seen from above and from below, and a view that matches no preset.
TEST_F(PanelsTest, NoPanelOrControlBarDrawsAWidgetUnderAnotherOrOutsideItself) {
    std::vector<QorHandle> windows = ui().windows(kQorPanelWindow);
    const std::vector<QorHandle> bar = ui().windows(kQorControlBarWindow);
    windows.insert(windows.end(), bar.begin(), bar.end());
    auto checkAll = [&](const std::string& state) {
        for (QorHandle w : windows) uitest::expectNothingDrawnOverOrOutside(ui(), w, ui().widget(w)->text + ", " + state);
    };
    checkAll("isometric");
    std::vector<std::string> titles;
    for (QorHandle w : windows) titles.push_back(ui().widget(w)->text);
    for (const char* t : {"Quorvane Projection", "Quorvane Draw Settings", "Quorvane Extrude", "Quorvane Fasteners",
                          "Quorvane Transformations", "Quorvane Auxiliary Projection", "Quorvane Lighting",
                          "Quorvane Information"})
        EXPECT_NE(std::find(titles.begin(), titles.end(), t), titles.end()) << t;
    EXPECT_EQ(bar.size(), 1u);

    // The built-in preset with the longest title names the view on the control bar.
    const QorHandle projection = state().projection.window.handle();
    ASSERT_TRUE(ui().choose(state().projection[qor::proj::PresetPopup].handle(), 7)) << ui().lastRefusal();
    checkAll("isometric from below");
    ASSERT_TRUE(ui().enterText(state().projection[qor::proj::TiltField].handle(), "-33.3333"));
    checkAll("a view from below that no preset names");
    session.host().runEvent([&] { plugin().setCompactProjectionPanel(true); });
    uitest::expectNothingDrawnOverOrOutside(ui(), projection, "compact Projection panel from below");
    isometric();
    uitest::expectNothingDrawnOverOrOutside(ui(), projection, "compact Projection panel");
    session.host().runEvent([&] { plugin().setCompactProjectionPanel(false); });

    // Lengths shown in millimetres put the scale's units on a line of their own, on every panel that shows
    // the scale, the Transformations panel with an object current among them.
    ui().onDialog("Quorvane Preferences", [](qorhost::Interface& u, QorHandle d) {
        u.choose(u.findAt(d, 110, 362), "Millimeters");
        u.pressOK(d);
    }, true);
    ASSERT_EQ(session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
    session.host().runEvent([&] {
        hdi::core::Art a = hdi::core::Art::newRect(hdi::core::ArtboardRect{0, 0, 100, 50});
        hdi::core::currentDocument()->deselectAll();
        a.select();
    });
    ASSERT_TRUE(ui().showWindow(state().transformations.window.handle()));
    ASSERT_TRUE(click(plugin().xform[qor::xf::Create])) << ui().lastRefusal();
    ASSERT_FALSE(plugin().objects.currentRecord.art.isEmpty());
    checkAll("an object current, lengths in millimetres");
    EXPECT_EQ(state().extrude[qor::extr::ScaleLabel].text(), "Ratio 1:1\nShown as millimeters");
    EXPECT_EQ(plugin().xform[qor::xf::SettingsLabel].text(), "Ratio 1:1\nShown as millimeters");

    // Evaluate on a skewed quadrilateral, edges at 300.1357 and 65.8765 degrees: the longest note, and angles of
    // many digits that take two lines each.
    session.host().runEvent([&] {
        const auto along = [](hdi::core::ArtboardPoint p, double d, double degrees) {
            const double a = degrees * 3.141592653589793 / 180;
            return hdi::core::ArtboardPoint{p.x + d * std::cos(a), p.y - d * std::sin(a)};
        };
        const hdi::core::ArtboardPoint p0{300, 300}, p1 = along(p0, 120, 300.1357), p3 = along(p0, 70, 65.8765);
        std::vector<hdi::core::ArtboardSegPoint> corners;
        for (const hdi::core::ArtboardPoint p : {p0, p1, along(p1, 70, 65.8765), p3}) corners.emplace_back(p);
        qorhost::Document& doc = *session.document();
        const qorhost::ArtId quad = doc.newPath(corners, true, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
        doc.deselectAll();
        doc.select(quad);
    });
    ASSERT_TRUE(ui().showWindow(state().auxProjection.window.handle()));
    ASSERT_TRUE(click(state().auxProjection[qor::auxp::Evaluate])) << ui().lastRefusal();
    const std::string info = state().auxProjection[qor::auxp::InfoLabel].text();
    EXPECT_EQ(info, "Rotation undetermined, refine with Axis tool\nX: -114.1235\xC2\xB0, Y: 120.1357\xC2\xB0, Z: "
                    "-176.9939\xC2\xB0\nTilt: -37.38985\xC2\xB0, Turn: 40.15729\xC2\xB0, Spin: -149.8643\xC2\xB0");
    checkAll("after Evaluate on a skewed quadrilateral");
}

TEST_F(PanelsTest, EveryControlThatTakesClicksRunsAHandler) {
    const std::pair<const char*, std::span<const qor::WidgetSpec>> tables[] = {
        {"control bar", qor::controlBarTable()},
        {"Projection", qor::projectionPanelTable()},
        {"Draw Settings", qor::drawSettingsPanelTable()},
        {"Extrude", qor::extrudePanelTable()},
    };
    for (const auto& [window, table] : tables)
        for (std::size_t row = 0; row < table.size(); ++row) {
            const qor::WidgetSpec& s = table[row];
            if (!s.interactive()) continue;
            if (s.kind == qor::WidgetKind::Custom) {
                ASSERT_NE(s.custom, nullptr);
                EXPECT_TRUE(s.custom->draw) << window << " row " << row;
                // A custom widget with a tooltip is a dial: it takes the whole gesture.
                if (*s.tooltip) {
                    EXPECT_TRUE(s.custom->mouseDown && s.custom->drag && s.custom->mouseUp && s.custom->enter &&
                                s.custom->leave)
                        << window << " row " << row;
                }
            } else {
                EXPECT_NE(s.handler, nullptr) << window << " row " << row << " (" << s.text << s.tooltip << ")";
            }
        }
    // And the widgets built from the tables carry them for the event the user makes.
    const std::pair<const std::vector<hdi::core::Widget>*, std::span<const qor::WidgetSpec>> built[] = {
        {&state().controlBar.w, qor::controlBarTable()},
        {&state().projection.w, qor::projectionPanelTable()},
        {&state().drawSettings.w, qor::drawSettingsPanelTable()},
        {&state().extrude.w, qor::extrudePanelTable()},
    };
    for (const auto& [widgets, table] : built) {
        ASSERT_EQ(widgets->size(), table.size());
        for (std::size_t row = 0; row < table.size(); ++row) {
            if (!table[row].interactive()) continue;
            const auto st = hdi::core::internal::widgetState((*widgets)[row].handle());
            ASSERT_NE(st, nullptr);
            int event = kQorClickEvent;
            if (table[row].kind == qor::WidgetKind::TextField || table[row].kind == qor::WidgetKind::Popup)
                event = kQorValueChangedEvent;
            if (table[row].kind == qor::WidgetKind::Custom) event = kQorDrawEvent;
            EXPECT_TRUE(static_cast<bool>(st->callbacks[static_cast<std::size_t>(event)]))
                << "row " << row << " (" << table[row].text << table[row].tooltip << ")";
        }
    }
    // The colour strip is a picture only.
    EXPECT_FALSE(qor::controlBarTable()[qor::bar::ColorStrip].interactive());
}

}  // namespace
