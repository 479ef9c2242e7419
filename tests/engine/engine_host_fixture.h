#pragma once
// A stand-in host for the engine's tests: one document published through the host's document suites, a
// framework plug-in object, and recording undo and Transform Again suites.

#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/framework/plugin.h"
#include "platform/framework/suite_access.h"
#include "platform/host/document/document.h"
#include "platform/host/suite_registry.h"
#include "platform/host/suites/document_suites.h"
#include "platform/suites/ai/transform_again_suite.h"
#include "platform/suites/ai/undo_suite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

// What the recording host suites saw.
struct HostRecord {
    std::string undoText;
    std::string redoText;
    int undoTextCalls = 0;
    void* transformAgainTarget = nullptr;
    int transformAgainCalls = 0;
};
HostRecord& hostRecord();
const AIUndoSuite& recordingUndoSuite();
const AITransformAgainSuite& recordingTransformAgainSuite();

class EngineHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    hdi::core::CurrentDocument& current() { return *hdi::core::currentDocument(); }
    // A closed polygon through the points (corner anchors), selected, in the current layer.
    hdi::core::Art polygon(const std::vector<hdi::core::ArtboardPoint>& pts, bool select = true);
    hdi::core::Art rect(double left, double top, double right, double bottom, bool select = true);
    hdi::core::Art line(hdi::core::ArtboardPoint a, hdi::core::ArtboardPoint b, bool select = true);
    std::vector<hdi::core::ArtboardPoint> anchors(const hdi::core::Art& path) const;

    qorhost::SuiteRegistry registry;
    qorhost::Document doc{"Engine test"};
    qorhost::SimpleDocumentList list;
    std::unique_ptr<hdi::core::Plugin> plugin;
    int pluginRefTarget = 0;
};

void expectPointsNear(const std::vector<hdi::core::ArtboardPoint>& got,
                      const std::vector<hdi::core::ArtboardPoint>& want, double tol);

}  // namespace enginetest
