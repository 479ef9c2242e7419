// A transformation object saved, damaged in its file and opened again: its result stays as it was saved, the
// user is told once, and nothing the panel, the host or the menus do writes over what is left of its record.

#include "panels_fixture.h"

#include "objects/objects_state.h"
#include "objects/record_notice.h"
#include "objects/transformation_record.h"
#include "ui/transformations_panel.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/host_edits.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace uitest {
namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
namespace xf = qor::xf;
using Json = nlohmann::json;

// What a damage does to the record's entry in the saved file.
using Damage = std::function<void(Json& recordEntry)>;

void setEntry(Json& record, const std::string& key, const std::string& type, Json value) {
    for (Json& e : record["dictionary"])
        if (e["key"] == key) {
            for (const char* t : {"integer", "real", "string", "array", "dictionary", "bool"}) e.erase(t);
            e[type] = std::move(value);
            return;
        }
    record["dictionary"].push_back(Json{{"key", key}, {type, std::move(value)}});
}

void eraseEntry(Json& record, const std::string& key) {
    auto& entries = record["dictionary"];
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if ((*it)["key"] == key) {
            entries.erase(it);
            return;
        }
}

const std::vector<std::pair<const char*, Damage>>& damages() {
    static const std::vector<std::pair<const char*, Damage>> all{
        {"orientation 99", [](Json& r) { setEntry(r, "objOrientation", "integer", 99); }},
        {"orientation -3", [](Json& r) { setEntry(r, "objOrientation", "integer", -3); }},
        {"orientation a string", [](Json& r) { setEntry(r, "objOrientation", "string", "Qor Left"); }},
        {"the record a string", [](Json& r) {
             r.erase("dictionary");
             r["string"] = "garbled";
         }},
        {"an amount beyond the artboard", [](Json& r) {
             setEntry(r, "objOperations", "array", Json::array({Json{{"integer", 2}}}));
             setEntry(r, "operationAxis", "array", Json::array({Json{{"integer", 1}}}));
             setEntry(r, "objOpAmounts", "array", Json::array({Json{{"real", 1e30}}}));
         }},
        {"an extrusion that is text", [](Json& r) { setEntry(r, "objExtrusion", "string", "20 mm"); }},
        // Where an integer is stored, a real stands for it only when it is whole.
        {"orientation 5.5", [](Json& r) { setEntry(r, "objOrientation", "real", 5.5); }},
        {"an operation code 1.5", [](Json& r) {
             setEntry(r, "objOperations", "array", Json::array({Json{{"real", 1.5}}}));
             setEntry(r, "operationAxis", "array", Json::array({Json{{"integer", 1}}}));
             setEntry(r, "objOpAmounts", "array", Json::array({Json{{"real", 30}}}));
         }},
        // An operation whose code is gone: rebuilt, the object would lose its turn and its tag the view it was
        // drawn in.
        {"a turn without its operation codes", [](Json& r) {
             setEntry(r, "operationAxis", "array", Json::array({Json{{"integer", 2}}}));
             setEntry(r, "objOpAmounts", "array", Json::array({Json{{"real", 30}}}));
             eraseEntry(r, "objOperations");
         }},
        {"a turn without its axes", [](Json& r) {
             setEntry(r, "objOperations", "array", Json::array({Json{{"integer", 1}}}));
             setEntry(r, "objOpAmounts", "array", Json::array({Json{{"real", 30}}}));
             eraseEntry(r, "operationAxis");
         }},
        // Entries every write stores: without them the object would be redrawn upright on the front, flat, or
        // with a turn dropped.
        {"the orientation missing", [](Json& r) { eraseEntry(r, "objOrientation"); }},
        {"the anchor offset missing", [](Json& r) { eraseEntry(r, "anchorPtOffsetY"); }},
        {"the extrusion missing", [](Json& r) { eraseEntry(r, "objExtrusion"); }},
        {"fewer amounts than operations", [](Json& r) {
             setEntry(r, "objOperations", "array", Json::array({Json{{"integer", 1}}}));
             setEntry(r, "operationAxis", "array", Json::array({Json{{"integer", 1}}}));
             setEntry(r, "objOpAmounts", "array", Json::array());
         }},
        {"more amounts than operations", [](Json& r) {
             setEntry(r, "objOperations", "array", Json::array({Json{{"integer", 1}}}));
             setEntry(r, "operationAxis", "array", Json::array({Json{{"integer", 1}}}));
             setEntry(r, "objOpAmounts", "array", Json::array({Json{{"real", 30}}, Json{{"real", 20}}}));
         }},
        {"an axis code 2.25", [](Json& r) {
             setEntry(r, "objOperations", "array", Json::array({Json{{"integer", 1}}}));
             setEntry(r, "operationAxis", "array", Json::array({Json{{"real", 2.25}}}));
             setEntry(r, "objOpAmounts", "array", Json::array({Json{{"real", 30}}}));
         }},
    };
    return all;
}

class UnreadableRecordTest : public PanelsTest {
protected:
    UnreadableRecordTest() {
        EXPECT_TRUE(ui().showWindow(plugin().ui.transformations.window.handle())) << ui().lastRefusal();
        newAlerts();
    }
    hdi::core::Widget& w(std::size_t row) { return plugin().xform[row]; }
    void run(const std::function<void()>& f) { session.host().runEvent(f); }
    hdi::core::CurrentDocument& current() { return *hdi::core::currentDocument(); }

    // A rectangle made into an object on "Qor Left" with the panel, as a user makes one.
    Art makeObject(double left) {
        run([&] {
            Art a = Art::newRect(ArtboardRect{left, 0, left + 100, 50});
            current().deselectAll();
            a.select();
        });
        EXPECT_TRUE(click(w(xf::Create))) << ui().lastRefusal();
        EXPECT_TRUE(click(w(xf::QorLeft))) << ui().lastRefusal();
        return plugin().objects.currentRecord.art;
    }

    // Saves the document, damages the record of every object in the file, and opens the file in its place.
    void saveDamageAndOpen(const Damage& damage) {
        Json file = Json::parse(qorhost::writeNative(*session.document()));
        std::function<void(Json&)> walk = [&](Json& j) {
            if (j.is_object() && j.contains("key") && j["key"] == qor::kObjectRecordKey) {
                damage(j);
                return;
            }
            if (j.is_object() || j.is_array())
                for (Json& v : j) walk(v);
        };
        walk(file);
        std::unique_ptr<qorhost::Document> opened = qorhost::readNative(file.dump(), "damaged.qor.json");
        ASSERT_NE(opened, nullptr);
        while (session.document()) ASSERT_TRUE(session.closeDocument());
        session.addDocument(std::move(opened));
    }

    // The plug-in art of the current document, in stacking order.
    std::vector<Art> objects() {
        std::vector<Art> out;
        for (Art a : current().matchingArt({hdi::core::MatchArtSpec(qorsuite::kMatchPluginArt, 0)})) out.push_back(a);
        return out;
    }
    static std::vector<ArtboardPoint> resultAnchors(const Art& object) {
        std::vector<ArtboardPoint> out;
        std::function<void(const Art&)> walk = [&](const Art& a) {
            if (a.isPath())
                for (const auto& s : a.path().segPoints(0, 1000)) out.push_back(s.p);
            for (const Art& c : a.children()) walk(c);
        };
        walk(object.pluginGroup().resultArt());
        return out;
    }
    static qorsuite::DictValue storedRecord(const Art& object) {
        qorsuite::DictValue v;
        const qorsuite::DictValue all = object.dictionary().value();
        for (const auto& [key, value] : all.dictionary)
            if (key == qor::kObjectRecordKey) v = value;
        return v;
    }
    void selectOnly(const std::vector<Art>& list) {
        run([&] {
            current().deselectAll();
            for (Art o : list) o.select();
        });
    }
};

TEST_F(UnreadableRecordTest, OpenedObjectKeepsItsSavedResultAndTheUserIsToldOnce) {
    for (const auto& [what, damage] : damages()) {
        SCOPED_TRACE(what);
        session.newDocument("Objects");
        const Art made = makeObject(0);
        const std::vector<ArtboardPoint> projected = resultAnchors(made);
        ASSERT_EQ(projected.size(), 4u);
        ASSERT_NE(projected[1].y, projected[0].y) << "the rectangle lies on the left face, not flat";
        newAlerts();

        saveDamageAndOpen(damage);
        ASSERT_EQ(objects().size(), 1u);
        const Art object = objects()[0];
        EXPECT_TRUE(qor::hasUnreadableRecord(object));
        EXPECT_EQ(resultAnchors(object), projected);
        EXPECT_EQ(newAlerts(), std::vector<std::string>{qor::kUnreadableRecordMessage});

        // Selected, asked to update, selected again: the same result, no second word.
        const qorsuite::DictValue before = storedRecord(object);
        selectOnly({object});
        run([&] { Art(object).pluginGroup().markDirty(); });
        selectOnly({});
        selectOnly({object});
        EXPECT_EQ(resultAnchors(object), projected);
        EXPECT_TRUE(newAlerts().empty());
        EXPECT_TRUE(plugin().objects.currentRecord.art.isEmpty()) << "never the panel's current object";
        EXPECT_EQ(storedRecord(object), before);
        while (session.document()) ASSERT_TRUE(session.closeDocument());
    }
}

// Another program writing the format may store the record's integers as whole reals: "objOrientation"
// {"real": 5}, the operation and axis codes {"real": 1}. Opened, the object reads as it was saved: no word to
// the user, the panel shows its operations and orientation, it is rebuilt as it was, and what it stores stays.
TEST_F(UnreadableRecordTest, WholeRealsWhereTheRecordKeepsIntegersReadAsThoseIntegers) {
    const Art made = makeObject(0);
    ASSERT_TRUE(click(w(xf::RotateMode)));
    ASSERT_TRUE(click(w(xf::AxisY)));
    ASSERT_TRUE(ui().type(w(xf::ValueField).handle(), "30\r"));
    ASSERT_TRUE(click(w(xf::MoveMode)));
    ASSERT_TRUE(click(w(xf::AxisZ)));
    ASSERT_TRUE(ui().type(w(xf::ValueField).handle(), "20\r"));
    ASSERT_TRUE(enter(w(xf::ExtrusionField), "15"));
    const qor::TransformationRecord saved = qor::readTransformationRecord(made);
    ASSERT_EQ(saved.operations.size(), 2u);
    ASSERT_EQ(saved.orientation, qor::kQorLeft);
    const std::vector<ArtboardPoint> built = resultAnchors(made);
    ASSERT_GT(built.size(), 8u) << "turned, moved and extruded";
    newAlerts();

    int converted = 0;
    const auto toReal = [&](Json& e) {
        if (!e.contains("integer")) return;
        e["real"] = e["integer"];
        e.erase("integer");
        ++converted;
    };
    saveDamageAndOpen([&](Json& r) {
        for (Json& e : r["dictionary"]) {
            if (e["key"] == "objOrientation") toReal(e);
            if (e["key"] == "objOperations" || e["key"] == "operationAxis")
                for (Json& item : e["array"]) toReal(item);
        }
    });
    ASSERT_EQ(converted, 5) << "the orientation, two operation codes and two axis codes";
    ASSERT_EQ(objects().size(), 1u);
    const Art object = objects()[0];
    EXPECT_FALSE(qor::hasUnreadableRecord(object));
    const qorsuite::DictValue stored = storedRecord(object);
    selectOnly({object});
    run([&] { Art(object).pluginGroup().markDirty(); });
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(plugin().objects.currentRecord.art, object);
    EXPECT_EQ(plugin().objects.currentRecord.operations, saved.operations);
    EXPECT_EQ(plugin().objects.currentRecord.orientation, qor::kQorLeft);
    EXPECT_NE(record(w(xf::SettingsLabel)).text, "Settings cannot be read");
    EXPECT_TRUE(record(w(xf::ValueField)).enabled);
    const std::vector<ArtboardPoint> rebuilt = resultAnchors(object);
    ASSERT_EQ(rebuilt.size(), built.size());
    for (std::size_t i = 0; i < rebuilt.size(); ++i) EXPECT_LT(rebuilt[i].distanceTo(built[i]), 1e-6) << i;
    // The rebuild of the selected object writes its move offset; every other entry is as the file gave it, also
    // after the orientation it has is chosen again, which changes nothing.
    const auto withoutMoveOffset = [](qorsuite::DictValue v) {
        std::erase_if(v.dictionary, [](const auto& e) { return e.first == "movePtOffsetX" || e.first == "movePtOffsetY"; });
        return v;
    };
    EXPECT_EQ(withoutMoveOffset(storedRecord(object)), withoutMoveOffset(stored));
    ASSERT_TRUE(click(w(xf::QorLeft)));
    EXPECT_EQ(withoutMoveOffset(storedRecord(object)), withoutMoveOffset(stored));
    EXPECT_TRUE(newAlerts().empty());
}

// Shown as an object that cannot be edited: its controls off, Expand and Release on, the label says why.
TEST_F(UnreadableRecordTest, PanelOffersOnlyExpandAndRelease) {
    makeObject(0);
    saveDamageAndOpen(damages()[0].second);
    const Art object = objects()[0];
    selectOnly({object});
    for (std::size_t row : {xf::EditOriginal, xf::ValueField, xf::AddUpdate, xf::ExtrusionField, xf::CustomSettings,
                            xf::Front, xf::QorLeft, xf::QorTopLeft, xf::QorTopRight, xf::RotateMode, xf::AxisX})
        EXPECT_FALSE(record(w(row)).enabled) << row;
    EXPECT_FALSE(record(w(xf::Create)).enabled);
    EXPECT_TRUE(record(w(xf::Expand)).enabled);
    EXPECT_TRUE(record(w(xf::Release)).enabled);
    EXPECT_EQ(record(w(xf::SettingsLabel)).text, "Settings cannot be read");
    EXPECT_EQ(plugin().xform.orientationRadios.chosen(), -1) << "not \"Front\": the orientation is not known";
    // "Project to Left" leaves it where and as it is: its anchor and orientation are in the record.
    const std::vector<ArtboardPoint> saved = resultAnchors(object);
    const qorsuite::DictValue before = storedRecord(object);
    EXPECT_EQ(session.invokeMenu("Project to Left", "Axonometric"), qorhost::Session::MenuResult::Invoked);
    EXPECT_EQ(resultAnchors(object), saved);
    EXPECT_EQ(storedRecord(object), before);
    // A readable object selected next is edited as usual.
    const Art good = makeObject(300);
    EXPECT_TRUE(record(w(xf::ValueField)).enabled);
    EXPECT_NE(record(w(xf::SettingsLabel)).text, "Settings cannot be read");
    EXPECT_EQ(plugin().objects.currentRecord.art, good);
}

// The record as a whole a string: the rebuild after a selection wrote its move offset over it.
TEST_F(UnreadableRecordTest, NoEditWritesOverARecordThatIsNotADictionary) {
    makeObject(0);
    saveDamageAndOpen(damages()[3].second);
    Art object = objects()[0];
    const std::vector<ArtboardPoint> saved = resultAnchors(object);
    selectOnly({object});
    EXPECT_FALSE(click(w(xf::QorRight)));
    // The host's own move and Transform Again move the object with its result as it is.
    std::string why;
    ASSERT_TRUE(session.transform("Move", [](qorhost::Document& d) { return qorhost::edits::move(d, 10, 0); }, &why))
        << why;
    ASSERT_TRUE(session.transformAgain(&why)) << why;
    std::string text;
    EXPECT_TRUE(object.dictionary().getString(qor::kObjectRecordKey, text));
    EXPECT_EQ(text, "garbled");
    std::vector<ArtboardPoint> moved = saved;
    for (ArtboardPoint& p : moved) p.x += 20;
    const std::vector<ArtboardPoint> now = resultAnchors(object);
    ASSERT_EQ(now.size(), moved.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_NEAR(now[i].x, moved[i].x, 1e-3);
        EXPECT_NEAR(now[i].y, moved[i].y, 1e-3);
    }
    EXPECT_EQ(newAlerts(), std::vector<std::string>{qor::kUnreadableRecordMessage}) << "told once, on opening";
    // The host's Expand leaves the result as it stands, as plain art.
    ASSERT_TRUE(session.expandCommand(&why)) << why;
    EXPECT_TRUE(objects().empty());
    std::vector<ArtboardPoint> expanded;
    for (const Art& a : current().selectedArt())
        if (a.isPath())
            for (const auto& p : a.path().segPoints(0, 1000)) expanded.push_back(p.p);
    EXPECT_EQ(expanded, now);
}

// Several objects given one orientation: the readable ones take it, the unreadable one is left alone; the
// scale command scales nothing while one of them cannot be read.
TEST_F(UnreadableRecordTest, CommandsOnSeveralObjectsLeaveTheUnreadableOneAlone) {
    makeObject(0);
    makeObject(300);
    saveDamageAndOpen(damages()[0].second);
    ASSERT_EQ(objects().size(), 2u);
    EXPECT_EQ(newAlerts(), std::vector<std::string>{qor::kUnreadableRecordMessage}) << "one alert for the document";
    const Art bad = objects()[0];
    // Mend the second one in the file's place: a record the plug-in wrote, read back whole.
    Art good = objects()[1];
    ASSERT_TRUE(good.dictionary().remove(qor::kObjectRecordKey));
    run([&] { ASSERT_TRUE(qor::writeTransformationRecord(qor::TransformationRecord{}, good)); });
    const qorsuite::DictValue badBefore = storedRecord(bad);
    selectOnly({bad, good});
    newAlerts();
    session.queueAlertAnswer(hdi::core::kAlertYes);
    ASSERT_TRUE(click(w(xf::Right)));
    EXPECT_EQ(qor::readTransformationRecord(good).orientation, qor::kSideRight);
    EXPECT_EQ(storedRecord(bad), badBefore);

    const ArtboardRect goodBounds = good.bounds();
    ui().onDialog("", [](qorhost::Interface& u, QorHandle dialog) {
        u.setText(u.findAt(dialog, 30, 45), "50");
        u.pressOK(dialog);
    }, true);
    ASSERT_TRUE(ui().chooseFlyout(plugin().ui.transformations.window.handle(), "Scale Transformations art..."));
    EXPECT_EQ(good.bounds(), goodBounds);
    EXPECT_EQ(storedRecord(bad), badBefore);
}

// Expand turns the saved result into plain art where the object was; Release gives the source back.
TEST_F(UnreadableRecordTest, ExpandKeepsTheSavedResultAndReleaseGivesTheSourceBack) {
    const std::vector<ArtboardPoint> saved = resultAnchors(makeObject(0));
    saveDamageAndOpen(damages()[2].second);
    Art object = objects()[0];
    selectOnly({object});
    ASSERT_TRUE(click(w(xf::Expand))) << ui().lastRefusal();
    EXPECT_TRUE(objects().empty());
    std::vector<ArtboardPoint> expanded;
    for (const Art& a : current().selectedArt())
        if (a.isPath())
            for (const auto& s : a.path().segPoints(0, 1000)) expanded.push_back(s.p);
    EXPECT_EQ(expanded, saved);

    ASSERT_TRUE(session.undo());
    object = objects().at(0);
    const ArtboardRect source = object.pluginGroup().editArt().bounds();
    selectOnly({object});
    ASSERT_TRUE(click(w(xf::Release))) << ui().lastRefusal();
    EXPECT_TRUE(objects().empty());
    std::vector<Art> released;
    for (const Art& a : current().selectedArt())
        if (a.isPath()) released.push_back(a);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].bounds(), source);
}

}  // namespace
}  // namespace uitest
