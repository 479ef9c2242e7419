/*
 * Runs the preferences code against an in-process host whose suites are tables of function
 * pointers reading one shared state object. A test's set-up points that state at its own data
 * folder and document list, then publishes the suites. Each run builds new settings and a new
 * preferences object over the same folder, so only what was written to disk passes from one run to
 * the next. Alerts collect in the shared state across runs until a test clears them.
 */
#pragma once
// A host for the preferences and the document settings: the application suite (an application data folder
// of the test's own, the open documents), alerts that are logged, and the document suites over documents
// the test opens, closes and switches between. A "host run" is one mv::mvPrefs started against it with a
// fresh settings object.

#include "core/global_settings.h"
#include "core/prefs.h"

#include "platform/framework/suite_access.h"
#include "platform/host/document/document.h"
#include "platform/host/suite_registry.h"
#include "platform/host/suites/document_suites.h"
#include "platform/suites/ai/user_suite.h"
#include "platform/suites/runtime/application_suite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace prefstest {

struct HostState {
    std::string appData;
    std::vector<std::string> alerts;
    // Not owned: it points at the running test's list and is null between tests.
    qorhost::SimpleDocumentList* documents = nullptr;
};

// The suite callbacks are plain function pointers and can capture nothing, so they reach the
// current test through this single object.
inline HostState& hostState() {
    static HostState s;
    return s;
}

inline const QorApplicationSuite& applicationSuite() {
    static const QorApplicationSuite s = [] {
        QorApplicationSuite a{};
        a.majorVersion = []() -> std::int32_t { return 29; };
        a.documentCount = []() -> std::int32_t {
            return hostState().documents ? static_cast<std::int32_t>(hostState().documents->docs.size()) : 0;
        };
        // The pointer stays valid only while the stored string is unchanged, which holds from
        // set-up to tear-down.
        a.appDataFolder = []() -> const char* { return hostState().appData.c_str(); };
        return a;
    }();
    return s;
}

inline const AIUserSuite& userSuite() {
    static const AIUserSuite s = [] {
        AIUserSuite u{};
        u.alert = [](std::int32_t, const char* text, std::int32_t* answer) -> QorErr {
            hostState().alerts.emplace_back(text);
            *answer = 3;
            return kQorNoErr;
        };
        u.beep = []() -> QorErr { return kQorNoErr; };
        return u;
    }();
    return s;
}

// Binary mode keeps line ends as they are on disk, so CR LF stays visible to a test. A file that
// can't be opened gives an empty string, the same as an empty file.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a caller starts a run. A link at the path is followed, and its target is overwritten.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

class PrefsHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("QORHOST_APPDATA");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // An unset or empty variable falls back to the system's temporary folder. Suite and test
        // name make the folder distinct, as in "prefs-PrefsFileKinds-" plus the test's name.
        appData = std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string()) /
                  (std::string("prefs-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(appData);
        std::filesystem::create_directories(appData);
        hostState() = HostState{appData.string(), {}, &list};
        registry.add(kQorApplicationSuite, kQorApplicationSuiteVersion, &applicationSuite());
        registry.add(kAIUserSuite, kAIUserSuiteVersion, &userSuite());
        qorhost::publishDocumentSuites(registry, list);
        hdi::core::internal::setBasicSuite(registry.basic());
        gGlobals.startupMessages.clear();
        gGlobals.startupMessagesShown = false;
    }

    void TearDown() override {
        // The preferences object goes first, while the suites and the shared state are still in
        // place.
        prefs.reset();
        hdi::core::internal::releaseCachedSuites();
        hdi::core::internal::setBasicSuite(nullptr);
        qorhost::withdrawDocumentSuites(registry);
        hostState() = HostState{};
        std::filesystem::remove_all(appData);
    }

    // One start of the host: fresh working settings, a new preferences object, its start-up.
    mv::mvPrefs& startRun() {
        // The old object is destroyed before the settings it was built on are replaced below.
        // Nothing is saved here: a test that wants its changes kept calls endRun() first.
        prefs.reset();
        gGlobals.startupMessages.clear();
        gGlobals.startupMessagesShown = false;
        globals = std::make_unique<mvGlobals>();
        globals->resetDocumentData();
        prefs = std::make_unique<mv::mvPrefs>(*globals);
        prefs->startup();
        return *prefs;
    }
    // Pre-shut-down and shut-down of the current run.
    void endRun() {
        // Makes a second call harmless. The settings object outlives the run, so a test can still
        // read it afterwards.
        if (!prefs) return;
        prefs->preShutdown();
        prefs->savePrefs();
        prefs->shutdown();
        prefs.reset();
    }

    std::filesystem::path prefsFolder() const { return appData / "Morvain" / "Quorvane 23"; }
    std::filesystem::path prefsFile() const { return prefsFolder() / "Preferences"; }

    qorhost::Document& openDocument() {
        documents.push_back(std::make_unique<qorhost::Document>());
        list.docs.push_back(documents.back().get());
        // The newest document becomes the current one: opening a third sets the index to 2.
        list.current = static_cast<int>(list.docs.size()) - 1;
        return *documents.back();
    }
    // A document that isn't in the list leaves the current one unchanged.
    void switchTo(const qorhost::Document& doc) {
        for (std::size_t i = 0; i < list.docs.size(); ++i)
            if (list.docs[i] == &doc) list.current = static_cast<int>(i);
    }
    void closeAll() {
        // Only the list is emptied; the documents stay owned by the fixture, so references from
        // openDocument() remain valid.
        list.docs.clear();
        list.current = 0;
    }

    const std::vector<std::string>& alerts() const { return hostState().alerts; }

    std::filesystem::path appData;
    qorhost::SuiteRegistry registry;
    qorhost::SimpleDocumentList list;
    std::vector<std::unique_ptr<qorhost::Document>> documents;
    std::unique_ptr<mvGlobals> globals;
    // Declared after the settings, so it is destroyed before them.
    std::unique_ptr<mv::mvPrefs> prefs;
};

}  // namespace prefstest
