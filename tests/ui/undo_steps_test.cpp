// Undo steps of the panels' own controls, each after an edit of the document that is a step of its own (the
// host's Move of the selection): a drag of a custom widget is one step, whatever its last event does; a
// control that redraws a live object is one step; one that changes only a setting, or nothing, makes none.
// Undo then takes back that step alone, and the next Undo the Move.

#include "panels_fixture.h"

#include "objects/objects_state.h"
#include "ui/aux_projection_panel.h"
#include "ui/shapes_state.h"
#include "ui/transformations_panel.h"
#include "ui/widget_table.h"

#include "platform/framework/alerts.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/document/path_geometry.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/host_edits.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>

namespace {

using hdi::core::Art;
using hdi::core::Widget;
using uitest::PanelsTest;
namespace proj = qor::proj;
namespace draw = qor::draw;
namespace xf = qor::xf;

class UndoStepsTest : public PanelsTest {
protected:
    UndoStepsTest() {
        for (const Widget* w : {static_cast<const Widget*>(&state().transformations.window),
                                static_cast<const Widget*>(&state().drawSettings.window),
                                static_cast<const Widget*>(&state().lighting.window)})
            EXPECT_TRUE(ui().showWindow(w->handle())) << ui().lastRefusal();
    }
    const qorhost::UndoHistory& history() { return *session.host().undoHistory(); }
    std::string saved() { return qorhost::writeNative(*session.document()); }
    Widget& X(std::size_t row) { return plugin().xform[row]; }
    const Widget& D(std::size_t row) { return state().drawSettings[row]; }
    qor::LightingWidgets& L() { return plugin().lighting; }

    // A rectangle made a live object with the Transformations panel, extruded 12 pt, shown as Qor Left and
    // shaded; it stays selected.
    void shadedObject(double left = 100) {
        ASSERT_TRUE(click(D(draw::FillShaded)));
        session.host().runEvent([left] {
            hdi::core::currentDocument()->deselectAll();
            Art::newRect(hdi::core::ArtboardRect{left, 100, left + 100, 150}).select();
        });
        ASSERT_TRUE(click(X(xf::Create))) << ui().lastRefusal();
        ASSERT_TRUE(enter(X(xf::ExtrusionField), "12"));
        ASSERT_TRUE(click(X(xf::QorLeft)));
        ASSERT_FALSE(plugin().objects.currentRecord.art.isEmpty());
    }

    // The step before: the host's own Move of the selection. Returns the document before and after it.
    std::pair<std::string, std::string> moveFirst() {
        const std::string before = saved();
        std::string why;
        EXPECT_TRUE(session.transform("Move", [](qorhost::Document& d) { return qorhost::edits::move(d, 10, 0); }, &why))
            << why;
        EXPECT_EQ(history().undoText(), "Undo Move");
        return {before, saved()};
    }

    void selectOnly(Art art) {
        session.host().runEvent([&] {
            hdi::core::currentDocument()->deselectAll();
            art.select();
        });
    }
    // What an object shows: each piece of its result, with its kind, bounds and fill colour.
    static std::string drawing(const Art& object) {
        std::ostringstream out;
        out << std::fixed << std::setprecision(3);
        const std::function<void(const Art&)> walk = [&](const Art& a) {
            const hdi::core::ArtboardRect r = a.bounds();
            out << a.artType() << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom;
            if (a.isPath()) {
                const hdi::core::PathStyle style = a.path().style();
                if (style.fill.on) {
                    const hdi::core::Color c = style.fill.color.toColor();
                    out << " filled " << c.r << ' ' << c.g << ' ' << c.b;
                }
            }
            out << '\n';
            for (const Art& c : a.children()) walk(c);
        };
        walk(Art(object).pluginGroup().resultArt());
        return out.str();
    }

    // One drag of a custom widget through its points (widget coordinates).
    bool drag(const Widget& w, const std::vector<std::pair<double, double>>& points) {
        bool ok = ui().mouseDown(w.handle(), points.front().first, points.front().second);
        for (std::size_t i = 1; i < points.size(); ++i) ok = ok && ui().mouseDrag(w.handle(), points[i].first, points[i].second);
        return ok && ui().mouseUp(w.handle(), points.back().first, points.back().second);
    }

    // After the step before and `act`: one step more when `ownStep`, and Undo gives back the document as the
    // Move left it, the next Undo as it was before; otherwise no step, and one Undo takes back the Move.
    // `afterOwnUndo` looks at the panels once the control's step is undone.
    void expectSteps(const std::pair<std::string, std::string>& moved, std::size_t stepsAfterMove, bool ownStep,
                     const std::function<void()>& afterOwnUndo = {}) {
        EXPECT_EQ(history().undoCount(), stepsAfterMove + (ownStep ? 1 : 0));
        if (ownStep) {
            ASSERT_TRUE(saved() != moved.second) << "the control changed nothing";
            ASSERT_TRUE(session.undo());
            EXPECT_EQ(history().undoText(), "Undo Move");
            EXPECT_TRUE(saved() == moved.second) << "Undo took back more than the control's step";
            if (afterOwnUndo) afterOwnUndo();
        }
        ASSERT_TRUE(session.undo());
        EXPECT_TRUE(saved() == moved.first);
    }
};

// A drag whose last event gives what the one before gave (a pause, a drag on beyond the dial's bound) is as
// much a step of its own as any other; a drag that ends where it began changed nothing and leaves no step. The
// Lighting panel's sliders are no custom widgets: a slider's change is one event, a row of the settings table
// below.
TEST_F(UndoStepsTest, EveryCustomWidgetDragIsOneStepOrNoneWhenItEndsWhereItBegan) {
    shadedObject();
    ASSERT_TRUE(click(X(xf::RotateMode)));
    const auto chooseRow = [this](const char* amount) {
        ASSERT_TRUE(ui().setText(X(xf::ValueField).handle(), amount));
        ASSERT_TRUE(click(X(xf::AddUpdate))) << ui().lastRefusal();
        ASSERT_TRUE(ui().choose(X(xf::OperationList).handle(), 0)) << ui().lastRefusal();
    };
    const Widget& tilt = state().projection[proj::TiltDial];
    const Widget& turn = state().projection[proj::TurnDial];
    struct Case {
        const char* what;
        const Widget& widget;
        std::vector<std::pair<double, double>> points;
        bool ownStep;
        std::function<void()> before;  // not part of the steps looked at
    };
    const Case cases[] = {
        {"tilt dial, a pause at the end", tilt, {{5, 30}, {5, 35}, {5, 35}}, true, {}},
        {"tilt dial, on beyond its bound", tilt, {{5, 30}, {5, 130}, {5, 140}}, true, {}},
        {"tilt dial, back where it began", tilt, {{5, 30}, {5, 42}, {5, 30}}, false, {}},
        {"turn dial, a pause at the end", turn, {{30, 5}, {35, 5}, {35, 5}}, true, {}},
        {"turn dial, on beyond its bound", turn, {{30, 5}, {100, 5}, {110, 5}}, true, {}},
        {"turn dial, back where it began", turn, {{30, 5}, {42, 5}, {30, 5}}, false, {}},
        {"Transformations dial, a pause at the end", X(xf::Dial), {{40, 5}, {50, 5}, {50, 5}}, true, {}},
        {"Transformations dial, no row chosen, back where it began", X(xf::Dial), {{40, 5}, {52, 5}, {40, 5}}, false,
         [&] { ASSERT_TRUE(ui().choose(X(xf::OperationList).handle(), -1)); }},
        {"Transformations dial on a row, a pause at the end", X(xf::Dial), {{40, 5}, {52, 5}, {52, 5}}, true,
         [&] { chooseRow("10"); }},
        {"Transformations dial on a row, back where it began", X(xf::Dial), {{40, 5}, {52, 5}, {40, 5}}, false,
         [&] { chooseRow("10"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) c.before();
        const auto moved = moveFirst();
        const std::size_t steps = history().undoCount();
        ASSERT_TRUE(drag(c.widget, c.points)) << ui().lastRefusal();
        newAlerts();
        if (!c.ownStep) {
            EXPECT_TRUE(saved() == moved.second) << "the drag changed the document";
        }
        expectSteps(moved, steps, c.ownStep);
    }
}

// With a live object selected, a Draw Settings radio, box or width, a Lighting slider, field or flyout reset, or
// a Transformations preset that draws the object anew is a step of its own; the same controls set to what is
// in force, or changing a setting the object does not show, make none. A setting kept in the preferences
// ("Preview Transformations art", the default draw and light settings) redraws the object in no step: Undo
// cannot take the preference back, so it takes back the Move, and the object shows the preference still. The
// same holds for the draw settings kept in no document and no preferences (inversion, layering) unless the
// object keeps its own settings: then Undo takes back the setting and its art, and the panel shows it.
TEST_F(UndoStepsTest, AControlThatRedrawsALiveObjectIsAStepOfItsOwn) {
    shadedObject();
    const auto setFill = [this](hdi::core::ArtColor c) {
        session.host().runEvent([&] {
            hdi::core::PathStyle s = hdi::core::currentDocument()->currentPathStyle();
            s.fill.on = true;
            s.fill.color = c;
            hdi::core::currentDocument()->setCurrentPathStyle(s);
        });
    };
    const auto savePreset = [this](const std::string& name) {
        ui().onDialog("", [name](qorhost::Interface& u, QorHandle d) {
            u.setText(u.findAt(d, 30, 45), name);
            u.pressOK(d);
        }, true);
        ASSERT_TRUE(click(X(xf::SavePreset))) << ui().lastRefusal();
    };
    const auto flyout = [this](const Widget& panel, const std::string& entry, int answer = 0) {
        if (answer) session.queueAlertAnswer(answer);
        return ui().chooseFlyout(panel.handle(), entry);
    };
    const Widget& lighting = state().lighting.window;
    const Widget& drawSettings = state().drawSettings.window;
    enum Steps { Own, None, Preference, Session };
    struct Case {
        const char* what;
        std::function<void()> before;  // not part of the steps looked at
        std::function<bool()> act;
        Steps steps;
        std::function<bool()> shown = {};  // whether the panel shows what `act` set
        std::function<bool()> back = {};   // a Session row's setting set back as it was
        bool drawnAsBefore = true;         // and the object then drawn as it was before
    };
    const auto on = [this](std::size_t row) { return [this, row] { return record(D(row)).value == 1; }; };
    const auto toggle = [this](std::size_t row) { return [this, row] { return click(D(row)); }; };
    const Case cases[] = {
        {"fill radio", {}, [&] { return click(D(draw::FillWhite)); }, Own},
        {"fill radio in force", {}, [&] { return click(D(draw::FillWhite)); }, None},
        {"hidden faces box", {}, [&] { return click(D(draw::HiddenFaces)); }, Own},
        {"outline width", [&] { if (!gGlobals.extrudeApplyWt) click(D(draw::ApplyWidths)); },
         [&] { return enter(D(draw::OutlineField), "2 pt"); }, Own},
        {"outline width in force", {}, [&] { return enter(D(draw::OutlineField), D(draw::OutlineField).text()); }, None},
        {"shaded again", [&] { click(D(draw::FillShaded)); }, [&] { return click(D(draw::FillShaded)); }, None},
        {"light slider", {}, [&] { return ui().setSlider(L().ambientLightSlider.handle(), 0.2); }, Own},
        {"light field", {}, [&] { return enter(L().lightTiltField, "50"); }, Own},
        {"light field in force", {}, [&] { return enter(L().lightTiltField, L().lightTiltField.text()); }, None},
        {"light reset to the factory values", {},
         [&] { return flyout(lighting, "Reset to plugin factory defaults", 3); }, Own},
        {"Rebuild from fill, the fill in force", {}, [&] { return click(L().rebuildShadesButton); }, None},
        // The ramp is a setting: the object is shaded from its own colour.
        {"Rebuild from fill, another fill", [&] { setFill(hdi::core::ArtColor::fromRGB(0.8, 0.2, 0.1)); },
         [&] { return click(L().rebuildShadesButton); }, None},
        {"Transformations preset", [&] {
             savePreset("As left");
             click(X(xf::QorRight));
         },
         [&] { return ui().choose(X(xf::PresetPopup).handle(), "As left"); }, Own},
        {"Transformations preset in force", {}, [&] { return ui().choose(X(xf::PresetPopup).handle(), "As left"); },
         None},
        {"Invert extruded art", {}, toggle(draw::Invert), Session, on(draw::Invert), toggle(draw::Invert)},
        {"invert mode Recessed", toggle(draw::Invert), toggle(draw::InvertRecessed), Session, on(draw::InvertRecessed),
         toggle(draw::InvertOpen)},
        {"invert mode Cutout", {}, toggle(draw::InvertCutout), Session, on(draw::InvertCutout), toggle(draw::InvertOpen),
         false},
        {"layer count", [&] {
             click(D(draw::Invert));
             click(D(draw::Layered));
         },
         [&] { return enter(D(draw::CountField), "7"); }, Session,
         [&] { return D(draw::CountField).text() == "7"; }, [&] { return enter(D(draw::CountField), "4"); }},
        // A single click. The layer depth field takes the keys, and a click soon after would be a double
        // click, which the rows after it do not want.
        {"Layer by distance", {}, toggle(draw::ByDistance), Session, on(draw::ByDistance),
         [&] {
             const bool back = click(D(draw::ByDivisions));
             Widget::giveFocusToHost();
             session.advanceClock(1);
             return back;
         }},
        {"Layered", toggle(draw::Layered), toggle(draw::Layered), Session, on(draw::Layered), toggle(draw::Layered)},
        {"Invert extruded art, the object's own settings", [&] { click(X(xf::CustomSettings)); },
         toggle(draw::Invert), Own, on(draw::Invert)},
        {"invert mode Cutout, the object's own settings", {}, toggle(draw::InvertCutout), Own, on(draw::InvertCutout)},
        {"Layered, the object's own settings", toggle(draw::Invert), toggle(draw::Layered), Own, on(draw::Layered)},
        // Which settings are in force is a preference; the default ones reset inversion and layering.
        {"Use default draw settings", [&] {
             click(X(xf::CustomSettings));
             click(D(draw::Invert));
         },
         [&] { return flyout(drawSettings, "Use default draw settings", hdi::core::kAlertNo); }, Preference},
        {"Preview Transformations art", {},
         [&] { return flyout(state().transformations.window, "Preview Transformations art"); }, Preference},
        // The preview back on: the quick form shows no draw setting and no light.
        {"fill radio, default draw settings", [&] {
             flyout(state().transformations.window, "Preview Transformations art");
             flyout(drawSettings, "Use default draw settings", 2);
         },
         [&] { return click(D(draw::FillNone)); }, Preference},
        {"Use document draw settings", {}, [&] { return flyout(drawSettings, "Use document draw settings"); },
         Preference},
        {"light field, default light settings", [&] {
             flyout(lighting, "Use default light settings", 2);
             click(D(draw::FillShaded));
         },
         [&] { return enter(L().lightTiltField, "-40"); }, Preference},
        {"light on an object it does not shade", [&] {
             flyout(lighting, "Use document light settings");
             flyout(drawSettings, "Use document draw settings");
             click(D(draw::FillObject));
         },
         [&] { return enter(L().lightTiltField, "60"); }, None},
    };
    const auto sourceBounds = [this] { return plugin().objects.currentRecord.art.pluginGroup().editArt().bounds(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) c.before();
        const hdi::core::ArtboardRect unmoved = sourceBounds();
        const auto moved = moveFirst();
        const std::size_t steps = history().undoCount();
        ASSERT_TRUE(c.act()) << ui().lastRefusal();
        newAlerts();
        if (c.shown) {
            EXPECT_TRUE(c.shown());
        }
        if (c.steps == Session) {
            EXPECT_EQ(history().undoCount(), steps);
            const std::string drawn = saved();
            EXPECT_TRUE(drawn != moved.second) << "the setting redrew nothing";
            ASSERT_TRUE(session.undo());
            EXPECT_EQ(sourceBounds(), unmoved);
            EXPECT_TRUE(c.shown());
            EXPECT_TRUE(saved() != moved.first) << "the object is drawn without the setting in force";
            ASSERT_TRUE(session.redo());
            EXPECT_TRUE(c.shown());
            EXPECT_TRUE(saved() == drawn);
            // Set back, the setting draws the object as it was before.
            ASSERT_TRUE(c.back());
            EXPECT_FALSE(c.shown());
            if (c.drawnAsBefore) {
                EXPECT_TRUE(saved() == moved.second);
            }
            continue;
        }
        if (c.steps != Preference) {
            expectSteps(moved, steps, c.steps == Own, [&] {
                if (c.shown) {
                    EXPECT_FALSE(c.shown()) << "the panel shows the setting Undo took back";
                }
            });
        } else {
            EXPECT_EQ(history().undoCount(), steps);
            EXPECT_TRUE(saved() != moved.second) << "the preference redrew nothing";
            ASSERT_TRUE(session.undo());
            EXPECT_EQ(sourceBounds(), unmoved);
        }
        // The control's change stays for the next row, as the user left it.
        ASSERT_TRUE(session.redo());
        if (c.steps == Own) {
            ASSERT_TRUE(session.redo());
            if (c.shown) {
                EXPECT_TRUE(c.shown());
            }
        }
    }
}

// A setting that draws the selected object anew leaves nothing behind outside it, however the object is drawn:
// a plate with a hole, whose solid is built round the hole, extruded and shown as Qor Left. The control row at
// the end draws the object with its own settings.
TEST_F(UndoStepsTest, ARedrawForASettingLeavesNothingBehind) {
    qorhost::Document& doc = *session.document();
    ASSERT_TRUE(click(D(draw::FillShaded)));
    session.host().runEvent([&] {
        doc.deselectAll();
        const qorhost::ArtId plate = doc.newArt(qorhost::ArtKind::CompoundPath, qorhost::PaintOrder::InsideOnTop,
                                                doc.currentLayer());
        doc.newPath(qorhost::rectangleSegments({100, 100, 300, 200}), true, qorhost::PaintOrder::InsideOnBottom, plate);
        doc.newPath(qorhost::ellipseSegments({150, 130, 180, 160}), true, qorhost::PaintOrder::InsideOnBottom, plate);
        doc.select(plate);
    });
    ASSERT_TRUE(click(X(xf::Create))) << ui().lastRefusal();
    ASSERT_TRUE(enter(X(xf::ExtrusionField), "12"));
    ASSERT_TRUE(click(X(xf::QorLeft)));
    const Art object = plugin().objects.currentRecord.art;
    ASSERT_FALSE(object.isEmpty());
    // Everything of the document outside the object, and the empty groups and compound paths anywhere in it.
    const auto outside = [&] {
        std::vector<qorhost::ArtId> out;
        for (qorhost::ArtId a : doc.allArt())
            if (a != object.id() && !doc.isAncestor(object.id(), a)) out.push_back(a);
        return out;
    };
    const auto emptyParts = [&] {
        std::vector<std::string> out;
        for (qorhost::ArtId a : doc.allArt())
            if ((doc.kind(a) == qorhost::ArtKind::Group || doc.kind(a) == qorhost::ArtKind::CompoundPath) &&
                !doc.isLayer(a) && doc.childCount(a) == 0)
                out.push_back(doc.name(a).empty() ? "(unnamed)" : doc.name(a));
        return out;
    };
    const std::vector<qorhost::ArtId> before = outside();
    const auto toggle = [this](std::size_t row) { return [this, row] { return click(D(row)); }; };
    const auto flyout = [this](const Widget& panel, const std::string& entry, int answer = 0) {
        return [this, &panel, entry, answer] {
            if (answer) session.queueAlertAnswer(answer);
            return ui().chooseFlyout(panel.handle(), entry);
        };
    };
    const Widget& xformPanel = state().transformations.window;
    const Widget& drawPanel = state().drawSettings.window;
    struct Case {
        const char* what;
        std::function<bool()> act;
        bool redraws = true;  // the quick form, without the preview, shows no draw setting
    };
    const Case cases[] = {
        {"Invert extruded art on", toggle(draw::Invert)},
        {"invert mode Recessed", toggle(draw::InvertRecessed)},
        {"invert mode Cutout", toggle(draw::InvertCutout)},
        {"invert mode Open", toggle(draw::InvertOpen)},
        {"white background", toggle(draw::WhiteBackground)},
        {"Layered on", toggle(draw::Layered)},
        {"Layered off", toggle(draw::Layered)},
        {"Preview Transformations art off", flyout(xformPanel, "Preview Transformations art")},
        {"Invert extruded art off, no preview", toggle(draw::Invert), false},
        {"Invert extruded art on, no preview", toggle(draw::Invert), false},
        {"Preview Transformations art on", flyout(xformPanel, "Preview Transformations art")},
        {"light slider, default light settings",
         [&] {
             session.queueAlertAnswer(hdi::core::kAlertNo);
             return ui().chooseFlyout(state().lighting.window.handle(), "Use default light settings") &&
                    ui().setSlider(L().ambientLightSlider.handle(), 0.3);
         }},
        {"Use default draw settings", flyout(drawPanel, "Use default draw settings", hdi::core::kAlertNo)},
        {"fill radio, default draw settings", toggle(draw::FillNone)},
        {"Use document draw settings", flyout(drawPanel, "Use document draw settings")},
        {"Invert extruded art, the object's own settings",
         [&] { return click(X(xf::CustomSettings)) && click(D(draw::Invert)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string was = drawing(object);
        ASSERT_TRUE(c.act()) << ui().lastRefusal();
        newAlerts();
        if (c.redraws) {
            EXPECT_NE(drawing(object), was) << "the setting redrew nothing";
        }
        EXPECT_EQ(outside(), before);
        EXPECT_EQ(emptyParts(), std::vector<std::string>{});
        // The drawing is the one the object's own update gives.
        const std::string drawn = drawing(object);
        session.host().runEvent([&] { Art(object).pluginGroup().markDirty(); });
        EXPECT_EQ(drawing(object), drawn);
    }
}

// A draw setting the user changes on an object with settings of its own is kept in the object: an undo step of
// its own whether or not the object then looks different (a flat object shows no extrusion setting), which Undo
// takes back alone, the panel showing the setting as it was; with the history empty it is a step all the same.
// A row a control that writes the object's own settings.
TEST_F(UndoStepsTest, AnObjectsOwnDrawSettingIsAStepOfItsOwn) {
    session.host().runEvent([] {
        hdi::core::currentDocument()->deselectAll();
        Art::newRect(hdi::core::ArtboardRect{100, 100, 200, 150}).select();
    });
    ASSERT_TRUE(click(X(xf::Create))) << ui().lastRefusal();
    session.advanceClock(1);
    ASSERT_TRUE(click(X(xf::CustomSettings)));
    ASSERT_TRUE(plugin().hasEmbeddedDrawSettings());
    const auto panel = [this] {
        std::string out;
        for (const Widget& w : state().drawSettings.w)
            out += std::to_string(record(w).value) + ' ' + w.text() + '\n';
        return out;
    };
    const auto on = [this](std::size_t row) { return record(D(row)).value == 1; };
    const auto toggle = [this](std::size_t row) { return [this, row] { return click(D(row)); }; };
    // Each run of a row changes the setting: the first radio unless it is chosen, else the second; the first
    // text unless the field shows it, else the second.
    const auto either = [this, on](std::size_t row, std::size_t other) {
        return [this, on, row, other] { return click(D(on(row) ? other : row)); };
    };
    const auto type = [this](std::size_t row, std::string text, std::string other) {
        return [this, row, text, other] { return enter(D(row), D(row).text() == text ? other : text); };
    };
    const auto ticked = [this, on](std::size_t row) { return [this, on, row] { return on(row) || click(D(row)); }; };
    const auto flyout = [this](const char* entry) {
        return [this, entry] { return ui().chooseFlyout(state().drawSettings.window.handle(), entry); };
    };
    struct Case {
        const char* what;
        std::function<bool()> act;
        std::function<bool()> before = {};  // not part of the steps looked at
    };
    const Case cases[] = {
        {"Apply stroke widths", toggle(draw::ApplyWidths)},
        {"Outline stroke width", type(draw::OutlineField, "2 pt", "3 pt"), ticked(draw::ApplyWidths)},
        {"Detail stroke width", type(draw::DetailField, "0.5 pt", "0.25 pt"), ticked(draw::ApplyWidths)},
        {"Apply varied widths to curves", toggle(draw::VariedWidths), ticked(draw::ApplyWidths)},
        {"Seated against another surface", toggle(draw::Seated), ticked(draw::ApplyWidths)},
        {"Extrude hidden faces", toggle(draw::HiddenFaces)},
        {"Extrude separate segments", toggle(draw::SeparateSegments)},
        {"Invert extruded art", toggle(draw::Invert)},
        {"invert mode Recessed or Cutout", either(draw::InvertRecessed, draw::InvertCutout), ticked(draw::Invert)},
        {"invert mode Open or Recessed", either(draw::InvertOpen, draw::InvertRecessed), ticked(draw::Invert)},
        {"Add white background behind art", toggle(draw::WhiteBackground), ticked(draw::Invert)},
        {"Layered", toggle(draw::Layered)},
        {"Layer by distance or by divisions", either(draw::ByDistance, draw::ByDivisions), ticked(draw::Layered)},
        {"number of layers", type(draw::CountField, "7", "5"), ticked(draw::Layered)},
        {"layer distance", type(draw::LayerDepthField, "9 pt", "11 pt"), ticked(draw::Layered)},
        {"Foreshorten distance along axis", toggle(draw::ForeshortenLayers), ticked(draw::Layered)},
        {"Paste draw settings", flyout("Paste draw settings"),
         [&] { return flyout("Copy draw settings")() && click(D(draw::HiddenFaces)); }},
    };
    for (const Case& c : cases) {
        for (bool stepBefore : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (stepBefore ? ", after a Move" : ", empty history"));
            session.advanceClock(1);
            if (c.before) {
                ASSERT_TRUE(c.before());
            }
            std::pair<std::string, std::string> moved{saved(), saved()};
            if (stepBefore) moved = moveFirst();
            else session.host().undoHistory()->clear();
            const std::size_t steps = history().undoCount();
            const std::string shown = panel();
            ASSERT_TRUE(c.act()) << ui().lastRefusal();
            const std::string set = panel();
            ASSERT_NE(set, shown) << "the control changed nothing";
            EXPECT_EQ(history().undoCount(), steps + 1);
            if (!session.undo()) {
                ADD_FAILURE() << "no step to undo";
                continue;
            }
            EXPECT_TRUE(saved() == moved.second) << "Undo took back more or less than the setting";
            EXPECT_EQ(panel(), shown);
            EXPECT_EQ(history().undoText(), stepBefore ? "Undo Move" : "");
            // The setting stays for the next row, as the user left it.
            ASSERT_TRUE(session.redo());
            EXPECT_EQ(panel(), set);
        }
    }
    // Set to what the object keeps already, a control changes nothing and makes no step.
    const auto moved = moveFirst();
    const Case inForce[] = {
        {"the chosen radio", toggle(draw::ByDistance)},
        {"the width shown", [&] { return enter(D(draw::OutlineField), D(draw::OutlineField).text()); }},
    };
    for (const Case& c : inForce) {
        SCOPED_TRACE(c.what);
        session.advanceClock(1);
        ASSERT_TRUE(c.act());
        EXPECT_TRUE(saved() == moved.second);
        EXPECT_EQ(history().undoText(), "Undo Move");
    }
}

// A setting kept in the document, changed with no object to draw anew, is no undo step of its own, whether
// the history is empty or holds a step before it: it goes with that step, or, with none, stays without one.
TEST_F(UndoStepsTest, ADocumentSettingIsNoStepOfItsOwnWithOrWithoutAStepBefore) {
    struct Case {
        const char* what;
        std::function<bool()> act;
    };
    const Case cases[] = {
        {"fill radio", [&] { return click(D(draw::FillWhite)); }},
        {"apply stroke widths", [&] { return click(D(draw::ApplyWidths)); }},
        {"light tilt", [&] { return enter(L().lightTiltField, "44"); }},
        {"hidden faces", [&] { return click(D(draw::HiddenFaces)); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        for (bool stepBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (stepBefore ? ", after a Move" : ", empty history"));
            session.newDocument("Fresh " + std::to_string(++n));
            session.flush();
            session.host().runEvent([] { Art::newRect(hdi::core::ArtboardRect{0, 0, 50, 50}).select(); });
            if (stepBefore) moveFirst();
            else session.host().undoHistory()->clear();
            const std::size_t steps = history().undoCount();
            const std::string before = saved();
            ASSERT_TRUE(c.act()) << ui().lastRefusal();
            EXPECT_TRUE(saved() != before) << "the setting is not kept in the document";
            EXPECT_EQ(history().undoCount(), steps);
            EXPECT_EQ(history().undoText(), stepBefore ? "Undo Move" : "");
            // Set back for the next run, as the user left it.
            ASSERT_TRUE(c.act());
        }
    }
}

// A double click is one change however full the undo history is. Once it holds its limit, each step drops the
// oldest and the count stays put: the second click still goes with the step of the first, a row a control whose
// double click is one change. The box's two clicks on an object without settings of its own end where they
// began (no step, Undo takes back the Move); the others are one step, which Undo takes back whole. The control
// rows hold one step fewer than the limit.
TEST_F(UndoStepsTest, ADoubleClickIsOneChangeWithTheHistoryFull) {
    constexpr std::size_t kLimit = 200;
    measure({100, 300}, {150, 300});
    shadedObject();
    const Art object = plugin().objects.currentRecord.art;
    Art spare;
    session.host().runEvent([&] { spare = Art::newRect(hdi::core::ArtboardRect{400, 400, 410, 410}); });
    selectOnly(object);
    const auto ownSettings = [&](bool on) {
        if (plugin().hasEmbeddedDrawSettings(object) == on) return;
        session.advanceClock(1);
        ASSERT_TRUE(click(X(xf::CustomSettings)));
        ASSERT_EQ(plugin().hasEmbeddedDrawSettings(object), on);
    };
    struct Case {
        const char* what;
        std::function<void()> before;  // not part of the steps looked at
        const Widget& control;
        bool ownStep;
    };
    const Case cases[] = {
        {"Art has custom draw settings, no settings of its own", [&] { ownSettings(false); }, X(xf::CustomSettings),
         false},
        {"Art has custom draw settings, settings of its own", [&] { ownSettings(true); }, X(xf::CustomSettings), true},
        {"Layer by distance, the object's own settings",
         [&] {
             ownSettings(true);
             if (record(D(draw::Layered)).value == 0) {
                 ASSERT_TRUE(click(D(draw::Layered)));
             }
             ASSERT_TRUE(click(D(draw::ByDivisions)));
         },
         D(draw::ByDistance), true},
    };
    for (const Case& c : cases) {
        for (const std::size_t held : {kLimit - 1, kLimit}) {
            SCOPED_TRACE(std::string(c.what) + (held == kLimit ? ", the history full" : ", one step below the limit"));
            c.before();
            // The host's own steps up to the Move, which leave the object alone; with the history full, the Move
            // drops the oldest.
            session.host().undoHistory()->clear();
            for (std::size_t i = 0; i < (held == kLimit ? kLimit : held - 1); ++i)
                ASSERT_TRUE(session.edit("Rename", [&, i](qorhost::Document& d) {
                    d.setName(spare.id(), "spare " + std::to_string(i));
                    return std::string();
                }));
            const auto moved = moveFirst();
            ASSERT_EQ(history().undoCount(), held);
            session.advanceClock(1);
            ASSERT_TRUE(click(c.control));
            ASSERT_TRUE(click(c.control));
            if (c.ownStep) {
                ASSERT_TRUE(saved() != moved.second) << "the double click changed nothing";
                ASSERT_TRUE(session.undo());
            }
            EXPECT_TRUE(saved() == moved.second) << "Undo took back one click of the two";
            EXPECT_EQ(history().undoText(), "Undo Move");
            ASSERT_TRUE(session.undo());
            EXPECT_TRUE(saved() == moved.first);
            session.advanceClock(1);
        }
    }
}

// What the panels hold in no document stays through Undo and Redo as it stays through the host's Move: the
// Auxiliary Projection panel's view turned with its flyout, the Extrude panel's "Project ortho art to
// axonometric" tick.
TEST_F(UndoStepsTest, UndoAndRedoKeepTheTurnedAuxiliaryViewAndTheExtrudeTick) {
    const Widget& auxPanel = state().auxProjection.window;
    ASSERT_TRUE(ui().showWindow(auxPanel.handle())) << ui().lastRefusal();
    session.host().runEvent([] { Art::newRect(hdi::core::ArtboardRect{0, 0, 50, 50}).select(); });
    ASSERT_TRUE(ui().chooseFlyout(auxPanel.handle(), "Rotate 90\xC2\xB0 on Y axis")) << ui().lastRefusal();
    const Widget& tick = state().extrude[qor::extr::ProjectBox];
    ASSERT_TRUE(click(tick));
    ASSERT_EQ(record(tick).value, 1);
    const Widget& toolsBox = state().auxProjection[qor::auxp::ToolsBox];
    ASSERT_TRUE(click(toolsBox));
    ASSERT_TRUE(gGlobals.useAuxProjectionForTools);
    const qor::Projection turned = gGlobals.auxProjection;
    ASSERT_GT(std::fabs(turned.viewTurn - gGlobals.currentProjection.viewTurn) +
                  std::fabs(turned.viewTilt - gGlobals.currentProjection.viewTilt),
              1);
    const std::string info = state().auxProjection[qor::auxp::InfoLabel].text();
    struct Case {
        const char* what;
        std::function<bool()> act;
    };
    const Case cases[] = {
        {"host Move", [&] { return moveFirst(), true; }},
        {"Undo", [&] { return session.undo(); }},
        {"Redo", [&] { return session.redo(); }},
        {"a view typed", [&] { return enter(state().projection[proj::TiltField], "20"); }},
        {"Undo of the view", [&] { return session.undo(); }},
        {"Redo of the view", [&] { return session.redo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.act());
        EXPECT_EQ(gGlobals.auxProjection.viewTilt, turned.viewTilt);
        EXPECT_EQ(gGlobals.auxProjection.viewTurn, turned.viewTurn);
        EXPECT_EQ(gGlobals.auxProjection.viewSpin, turned.viewSpin);
        EXPECT_EQ(state().auxProjection[qor::auxp::InfoLabel].text(), info);
        EXPECT_EQ(record(tick).value, 1);
        EXPECT_EQ(record(toolsBox).value, 1);
        EXPECT_TRUE(gGlobals.useAuxProjectionForTools);
    }
    // Another document starts from its own view, unticked.
    session.newDocument("Untitled-2");
    session.flush();
    EXPECT_NEAR(gGlobals.auxProjection.viewTilt, gGlobals.currentProjection.viewTilt, 1e-4);
    EXPECT_NEAR(gGlobals.auxProjection.viewTurn, gGlobals.currentProjection.viewTurn, 1e-4);
    EXPECT_EQ(record(tick).value, 0);
}

// Two objects: the first moved, the second alone selected when a setting no step takes back redraws it. Undo
// takes back the Move alone: the first object comes back as the step held it, drawn as before (no setting it
// never took), and the second stays drawn with the setting the panel shows; Redo gives both back as they were.
TEST_F(UndoStepsTest, UndoTakesBackTheStepBeforeAndLeavesTheRedrawnObjectAsThePanelShows) {
    shadedObject(100);
    const Art first = plugin().objects.currentRecord.art;
    shadedObject(300);
    const Art second = plugin().objects.currentRecord.art;
    const auto on = [this](std::size_t row) { return [this, row] { return record(D(row)).value == 1; }; };
    const auto toggle = [this](std::size_t row) { return [this, row] { return click(D(row)); }; };
    struct Case {
        const char* what;
        std::function<void()> before;  // with the second object selected, not part of the steps looked at
        std::function<bool()> act;
        std::function<bool()> shown;
        std::function<bool()> back;
    };
    const Case cases[] = {
        {"Invert extruded art", {}, toggle(draw::Invert), on(draw::Invert), toggle(draw::Invert)},
        {"Layered", {}, toggle(draw::Layered), on(draw::Layered), toggle(draw::Layered)},
        {"fill radio, default draw settings",
         [&] {
             session.queueAlertAnswer(hdi::core::kAlertNo);
             ui().chooseFlyout(state().drawSettings.window.handle(), "Use default draw settings");
             click(D(draw::FillShaded));
         },
         toggle(draw::FillWhite), on(draw::FillWhite), toggle(draw::FillShaded)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectOnly(first);
        const std::string home = drawing(first);
        moveFirst();
        const std::string moved = drawing(first);
        ASSERT_NE(moved, home);
        selectOnly(second);
        if (c.before) c.before();
        const std::string plain = drawing(second);
        ASSERT_TRUE(c.act()) << ui().lastRefusal();
        const std::string set = drawing(second);
        EXPECT_NE(set, plain) << "the setting redrew nothing";
        EXPECT_EQ(drawing(first), moved);
        ASSERT_TRUE(session.undo());
        EXPECT_EQ(drawing(first), home) << "Undo drew the object it moved back with a setting it never took";
        EXPECT_EQ(drawing(second), set) << "Undo took the setting the panel shows away from the object";
        EXPECT_TRUE(c.shown());
        ASSERT_TRUE(session.redo());
        EXPECT_EQ(drawing(first), moved);
        EXPECT_EQ(drawing(second), set);
        selectOnly(second);
        ASSERT_TRUE(c.back());
        EXPECT_EQ(drawing(second), plain);
    }
}

}  // namespace
