#pragma once
// The plug-in linked into this test program and started by the stand-in host, with one open document.
// Actions run as top-level host events, so the host delivers notifications and sends "AI Update" to dirty
// objects afterwards, as it would after a click.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "objects/draw_settings.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/runtime/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace objectstest {

// What every entry point must leave as it found it.
struct GlobalsSnapshot {
    qor::DrawSettings draw;
    qor::Projection working, current, aux, light;
    bool useRefPts = false, copyArt = false;
    int fillMode = 0;
    GlobalsSnapshot();
    bool operator==(const GlobalsSnapshot&) const = default;
};

class ObjectsTest : public ::testing::Test {
protected:
    ObjectsTest();
    ~ObjectsTest() override;

    qorhost::Host& host() { return session.host(); }
    qor::Plugin& plugin() { return *qor::gPlugin; }
    hdi::core::CurrentDocument& current() { return *hdi::core::currentDocument(); }

    void run(const std::function<void()>& f) { host().runEvent(f); }
    // A closed polygon with corner anchors, selected unless said otherwise.
    hdi::core::Art polygon(const std::vector<hdi::core::ArtboardPoint>& pts, bool select = true);
    hdi::core::Art rect(double left, double top, double right, double bottom, bool select = true);
    // The selection made into an object by the Create button (modifier keys held as given).
    hdi::core::Art createObject(std::uint32_t modifiers = 0);
    // Writes a record into the object as a panel edit would, and lets the host update it.
    void writeRecord(const hdi::core::Art& object, qor::TransformationRecord r);
    // Every path inside art, in pre-order.
    static std::vector<hdi::core::Art> paths(const hdi::core::Art& art);
    static std::vector<hdi::core::ArtboardPoint> anchors(const hdi::core::Art& path);
    // Every anchor of every path inside art.
    static std::vector<hdi::core::ArtboardPoint> allAnchors(const hdi::core::Art& art);
    std::string undoText();
    // The view of this tilt and turn as the current projection.
    void setView(double tilt, double turn);

    std::string appData;
    qorhost::Session session;
    qorhost::Document& doc;
};

void expectPointsNear(const std::vector<hdi::core::ArtboardPoint>& got,
                      const std::vector<hdi::core::ArtboardPoint>& want, double tol);

}  // namespace objectstest
