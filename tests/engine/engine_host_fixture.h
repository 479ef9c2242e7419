#pragma once
// The engine's tests run on the stand-in host with the plug-in linked in and started, one new document
// current. Operations whose undo texts or Transform Again matter run as one host event (`inEvent`), as a
// menu command or tool would run them.

#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/runtime/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace enginetest {

class EngineHostTest : public ::testing::Test {
protected:
    EngineHostTest();
    ~EngineHostTest() override;

    qorhost::Host& host() { return session.host(); }
    hdi::core::CurrentDocument& current() { return *hdi::core::currentDocument(); }
    // A closed polygon through the points (corner anchors), selected, in the current layer.
    hdi::core::Art polygon(const std::vector<hdi::core::ArtboardPoint>& pts, bool select = true);
    hdi::core::Art rect(double left, double top, double right, double bottom, bool select = true);
    hdi::core::Art line(hdi::core::ArtboardPoint a, hdi::core::ArtboardPoint b, bool select = true);
    std::vector<hdi::core::ArtboardPoint> anchors(const hdi::core::Art& path) const;

    // Runs f as one top-level host event and returns what it returned.
    bool inEvent(const std::function<bool()>& f);
    // The host's undo history of the document: steps made, and the texts of the last one.
    std::size_t undoSteps();
    std::string undoText();
    std::string redoText();
    // Whether the host's Transform Again now goes to this plug-in.
    bool transformAgainIsOurs();

    std::string appData;  // this test's own application data folder (made before the session)
    qorhost::Session session;
    qorhost::Document& doc;
};

void expectPointsNear(const std::vector<hdi::core::ArtboardPoint>& got,
                      const std::vector<hdi::core::ArtboardPoint>& want, double tol);

}  // namespace enginetest
