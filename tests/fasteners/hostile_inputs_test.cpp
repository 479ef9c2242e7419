// Hostile input to every reader of what comes from outside: a native document, a symbol library in the
// Symbols folder, the preferences file and the host's own settings, a recorded action played back, the
// update check's reply and the symbol library's archive. Each is driven the way it reaches the host or the
// plug-in, and each is told (an alert, the host's log, the open's error) in a message of a few lines, with
// nothing running as long as the input or holding as much as it asks for: the readers' bounds (nesting,
// sizes, counts, what a file may be) hold. A hang or a crash fails the whole program.

#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "platform/host/document/path_geometry.h"
#include "platform/host/io/document_files.h"
#include "platform/host/io/io_error.h"
#include "platform/host/net/network.h"
#include "platform/host/runtime/action_manager.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"
#include "tests/fasteners/zip_archives.h"
#include "tests/platform/host/net_loopback_server.h"
#include "tests/support/app_data.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <variant>

// The plug-in is linked into this program, so its entry point is declared here by hand and start()
// passes its address to loadLinked.
extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace fs = std::filesystem;

namespace {

// The loopback server matches requests by these paths. The update rows set an answer for the
// second one themselves, while the loop resets the first before each row.
const char* const kArchivePath = "/software/plugins/support_files/QuorvaneFasteners.zip";
const char* const kCheckPath = "/check/currentversion.php?p=QRVN23";

// Parent folders are made first, since an ofstream would not create them and would fail without a
// sound. Binary mode writes the bytes as given, and an existing file is replaced.
void putFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// nestedList(3) gives "[[[]]]": well-formed JSON whose nesting equals the argument, so a reader
// that recursed once per level would go 50,000 calls deep.
std::string nestedList(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A native document whose "version" holds `version` as it is written.
std::string documentWithVersion(const std::string& version) {
    // The text goes in without quotes, so a caller can put a list where a number belongs and the
    // rest of the document stays valid.
    return "{\"format\": \"quorvane-document\", \"version\": " + version +
           ", \"layers\": [{\"id\": 1, \"kind\": \"layer\", \"name\": \"L\"}]}";
}

// Symbol k holds two instances of symbol k-1, 40 deep: about 10 KB that would draw 2^40 squares.
std::string doublingSymbols() {
    std::string symbols = "{\"name\": \"s0\", \"art\": {\"id\": 2, \"kind\": \"group\", \"children\": [{\"id\": 3, "
                          "\"kind\": \"path\", \"closed\": true, \"segments\": [[0,0,0,0,0,0], [9,0,9,0,9,0], [9,9,9,9,9,9]]}]}}";
    // The layer takes id 1 and s0 takes 2 and 3, so counting on from 3 gives each later object an
    // id of its own. Symbol s1 uses 4 for its group and 5 and 6 for its instances; the last
    // instance, on the layer, gets 124.
    int id = 3;
    for (int k = 1; k <= 40; ++k) {
        const std::string of = "\"s" + std::to_string(k - 1) + "\"";
        symbols += ", {\"name\": \"s" + std::to_string(k) + "\", \"art\": {\"id\": " + std::to_string(++id) +
                   ", \"kind\": \"group\", \"children\": [";
        // Both instances name the same previous symbol, the second moved 5 along x. The text grows
        // by one entry per level while the drawing doubles: s1 draws 2 copies of s0, s2 draws 4,
        // s10 already 1,024.
        for (int i = 0; i < 2; ++i)
            symbols += std::string(i ? ", " : "") + "{\"id\": " + std::to_string(++id) +
                       ", \"kind\": \"symbolInstance\", \"symbol\": " + of + ", \"matrix\": [1,0,0,1," +
                       std::to_string(5 * i) + ",0]}";
        symbols += "]}}";
    }
    // One instance of s40 on the layer is enough to ask for the whole expansion.
    return "{\"format\": \"quorvane-document\", \"version\": 1, \"symbols\": [" + symbols +
           "], \"layers\": [{\"id\": 1, \"kind\": \"layer\", \"name\": \"L\", \"children\": [{\"id\": " +
           std::to_string(++id) + ", \"kind\": \"symbolInstance\", \"symbol\": \"s40\", \"matrix\": [1,0,0,1,0,0]}]}]}";
}

// The fixture drives a row in a fixed order: files are put in place, start() brings up the host
// and the plug-in, then a helper triggers the reader and returns what was told. The helpers hold
// fatal assertions, which leave just the helper, so the test goes on to compare whatever text
// there is.
class HostileInputs : public ::testing::Test {
protected:
    // One start of the host and the plug-in, on a folder of its own, with the maker's site served here.
    struct Run {
        // Set before start(), since the session's options and the paths below are derived from it.
        std::string appData;
        std::unique_ptr<qorhost::Session> session;

        fs::path symbolsLibrary() const { return fs::path(appData) / "qorhost" / "Presets" / "Symbols" / "Quorvane Symbols"; }
        fs::path preferences() const { return fs::path(appData) / "Morvain" / "Quorvane 23" / "Preferences"; }
        fs::path hostSettings() const { return fs::path(appData) / "qorhost" / "host-preferences.json"; }
        fs::path document() const { return fs::path(appData) / "drawing.qor.json"; }
        qorhost::Session& s() { return *session; }
        std::vector<std::string> alerts() const {
            std::vector<std::string> out;
            for (const auto& a : session->alerts()) out.push_back(a.text);
            return out;
        }
    };

    // The order matters. The site's base address is replaced before the plug-in is loaded and
    // started, so its requests reach the loopback server. The panel is built inside a host event
    // after the clock has moved on, and the final settle() lets requests begun by then finish
    // before a row acts.
    void start(Run& run) {
        run.session = std::make_unique<qorhost::Session>(qortest::hostOptionsFor(run.appData));
        run.session->network().settings().siteBase = server.base();
        ASSERT_TRUE(run.session->loadLinked(&PluginMain, "Quorvane"));
        ASSERT_TRUE(run.session->start());
        run.session->newDocument();
        run.session->advanceClock(31);  // past the start-up messages: whatever is told now is an alert
        run.session->host().runEvent([] { qor::gPlugin->buildFastenersPanel(); });
        ASSERT_TRUE(settle(run));
    }
    bool settle(Run& run) {
        const qorhost::NetworkSettings& n = run.session->network().settings();
        // The wait is twice the sum of the connect and transfer timeouts, so a request that runs
        // into both still has time to report. A false result means something was still pending.
        return run.session->network().waitForCompletions(2 * (n.connectTimeoutSeconds + n.timeoutSeconds));
    }
    // What the host's log says of the symbol library, or "".
    static std::string libraryLog(Run& run) {
        // The first matching line wins, so a later remark about the library does not hide the
        // first one.
        for (const std::string& line : run.s().host().hostLog())
            if (line.find("symbol library") != std::string::npos) return line;
        return {};
    }
    // An empty string stands for no alert at all. It cannot contain the expected text, so a silent
    // reader fails its row.
    static std::string lastAlert(Run& run) { return run.alerts().empty() ? std::string() : run.alerts().back(); }

    // The error's text is the result. A document that opens after all yields "opened", which
    // matches no expected message and shows up plainly in the failure.
    static std::string openDocument(Run& run) {
        try {
            qorhost::openDocumentFile(run.document());
        } catch (const qorhost::IoError& e) {
            return e.what();
        }
        return "opened";
    }
    // A recorded action played back on a selected rectangle, without its dialog.
    static std::string play(Run& run, const char* event, std::vector<std::pair<const char*, std::variant<std::int32_t, double, std::string, bool>>> values) {
        qorhost::Document& doc = *run.s().document();
        doc.deselectAll();
        // The action needs art to work on, so a fresh 100 by 40 rectangle is made the sole
        // selection. Without it a refusal might come from the empty selection and not from the
        // hostile value.
        doc.select(doc.newPath(qorhost::rectangleSegments({0, 0, 100, 40}), true, qorhost::PaintOrder::InsideOnTop, qorhost::kNoArt));
        AIActionValueBlock block;
        // Keys are four letters long and are packed into the codes the value block is indexed by.
        // The variant keeps each value's type, so "mode" goes in as an integer and "dist" as a
        // real number.
        for (const auto& [key, value] : values) block.values[qorhost::fourCC(key)] = value;
        run.s().playAction(event, block, false);
        return lastAlert(run);
    }
    void checkForUpdate(Run& run) {
        // The dialog's handler is registered before the menu item that opens it, so the button is
        // pressed while the dialog is up. settle() then waits for the reply, whose alert the
        // caller reads.
        run.s().ui().onDialog("About Quorvane", [](qorhost::Interface& u, QorHandle d) { u.pressButton(d, "Check for updates"); }, true);
        run.s().invokeMenu("Quorvane...", "About Morvain Plugins");
        ASSERT_TRUE(settle(run));
    }
    void updateLibrary(Run& run) {
        // The answer is queued ahead of the flyout choice, because the question comes up during
        // that call and there is no user to answer it.
        run.s().queueAlertAnswer(3);  // Yes
        const QorHandle panel = run.s().ui().window("Quorvane Fasteners");
        run.s().ui().showWindow(panel);
        ASSERT_TRUE(run.s().ui().chooseFlyout(panel, "Update \u201cQuorvane Fasteners.ai\u201d file"));
        ASSERT_TRUE(settle(run));
    }

    // One server serves all rows, and its answers outlast a row. It belongs to the fixture and not
    // to Run, so it is still there when a row's session stops.
    nettest::LoopbackServer server;
};

TEST_F(HostileInputs, EveryReaderTellsAndStaysBounded) {
    ASSERT_TRUE(server.ready());
    // 300 MiB of zero bytes (300 * 1,048,576) under the name the library normally has, so the size
    // is what gets the archive refused. It is built once, and the rows hold it by reference, which
    // holds good because they run inside this function.
    const std::string bomb = ziptest::makeZip({{"Quorvane Fasteners.ai", std::string(300u << 20, '\0')}});
    const double huge = 1e300;
    struct Case {
        const char* reader;
        const char* input;
        // Returns nothing so that the rows can use ASSERT_ macros in it, which gtest allows just
        // in void functions.
        std::function<void(Run&)> put;             // before the host starts
        std::function<std::string(Run&)> read;     // once it has started: what the user was told
        // A part of the expected message, not the whole, so paths and other details around it may
        // vary.
        const char* told;
    };
    const std::vector<Case> cases = {
        {"native document", "a version nested 50,000 deep",
         [](Run& r) { putFile(r.document(), documentWithVersion(nestedList(50000))); }, openDocument,
         "version: whole number expected, found a list"},
        {"native document", "symbols that would draw 2^40 squares", [](Run& r) { putFile(r.document(), doublingSymbols()); },
         openDocument, "the symbol draws more than 1,000,000 art objects"},
        {"native document", "a FIFO", [](Run& r) { ASSERT_EQ(::mkfifo(r.document().c_str(), 0600), 0); }, openDocument,
         "is a FIFO, not a file"},
        {"native document", "a link to a device", [](Run& r) { fs::create_symlink("/dev/zero", r.document()); },
         openDocument, "is a device, not a file"},
        {"SVG document", "a FIFO",
         [](Run& r) { ASSERT_EQ(::mkfifo((fs::path(r.appData) / "drawing.svg").c_str(), 0600), 0); },
         [](Run& r) {
             try {
                 qorhost::openDocumentFile(fs::path(r.appData) / "drawing.svg");
             } catch (const qorhost::IoError& e) {
                 return std::string(e.what());
             }
             return std::string("opened");
         },
         "is a FIFO, not a file"},
        {"symbol library", "a version nested 50,000 deep",
         [](Run& r) { putFile(r.symbolsLibrary() / "Quorvane Fasteners.ai", documentWithVersion(nestedList(50000))); },
         libraryLog, "version: whole number expected, found a list"},
        {"symbol library", "symbols that would draw 2^40 squares",
         [](Run& r) { putFile(r.symbolsLibrary() / "Quorvane Fasteners.ai", doublingSymbols()); }, libraryLog,
         "the symbol draws more than 1,000,000 art objects"},
        {"symbol library", "opened by hand, a version nested 50,000 deep",
         [](Run& r) { putFile(fs::path(r.appData) / "Parts.ai", documentWithVersion(nestedList(50000))); },
         [](Run& r) {
             std::string why;
             // EXPECT_ and not ASSERT_, since this function returns a string. The library must
             // come back null and the reason through the second argument.
             EXPECT_EQ(r.s().openLibrary((fs::path(r.appData) / "Parts.ai").string(), &why), nullptr);
             return why;
         },
         "version: whole number expected, found a list"},
        {"preferences", "a link to a device", [](Run& r) {
             fs::create_directories(r.preferences().parent_path());
             fs::create_symlink("/dev/zero", r.preferences());
         },
         [](Run& r) { return r.alerts().empty() ? std::string() : r.alerts().front(); }, "is a device, not a file"},
        {"preferences", "a FIFO", [](Run& r) {
             fs::create_directories(r.preferences().parent_path());
             ASSERT_EQ(::mkfifo(r.preferences().c_str(), 0600), 0);
         },
         [](Run& r) { return r.alerts().empty() ? std::string() : r.alerts().front(); }, "is a FIFO, not a file"},
        {"host settings", "a FIFO", [](Run& r) {
             fs::create_directories(r.hostSettings().parent_path());
             ASSERT_EQ(::mkfifo(r.hostSettings().c_str(), 0600), 0);
         },
         [](Run& r) { return r.s().host().hostLog().empty() ? std::string() : r.s().host().hostLog().front(); },
         "is a FIFO, not a file"},
        {"recorded action", "an extrusion 1e300 deep", [](Run&) {},
         [&](Run& r) { return play(r, "Morvain_Quorvane_Extrude", {{"mode", 2}, {"dist", huge}, {"angl", 30.0}}); },
         "was not played back"},
        {"recorded action", "a scale text a million digits long", [](Run&) {},
         [](Run& r) {
             return play(r, "Morvain_Quorvane_Scale", {{"mode", 3}, {"sclh", std::string(1000000, '7') + "%"},
                                                       {"sclv", std::string("100%")}, {"face", std::string("Qor Left")}});
         },
         "was not played back"},
        {"update reply", "a reply beyond the size bound",
         [&](Run&) { server.on(kCheckPath, {200, "25.2" + std::string(2u << 20, ' '), 0, ""}); },
         [&](Run& r) {
             r.s().network().settings().maxBodyBytes = 1u << 20;
             checkForUpdate(r);
             return lastAlert(r);
         },
         "The reply is larger than 1048576 bytes."},
        {"update reply", "a redirect to another host",
         [&](Run&) { server.on(kCheckPath, {302, "", 0, "http://example.com/check"}); },
         [&](Run& r) {
             checkForUpdate(r);
             return lastAlert(r);
         },
         "Internet appears to be offline."},
        {"archive", "a zip bomb", [&](Run&) { server.on(kArchivePath, {404, "", 0, ""}); },
         [&](Run& r) {
             // Replaced after the start has had its 404, so the archive arrives through the update
             // the user asks for, whose alert is then the last one.
             server.on(kArchivePath, {200, bomb, 0, ""});
             updateLibrary(r);
             return lastAlert(r);
         },
         "could not be installed: the archive unpacks to more than it may"},
        {"archive", "an entry of a 60,000 character name that leads out of the folder",
         [&](Run&) { server.on(kArchivePath, {404, "", 0, ""}); },
         [&](Run& r) {
             const std::string name = "../../evil" + std::string(60000, 'x');
             server.on(kArchivePath, {200, ziptest::makeZip({{"Quorvane Fasteners.ai", "x"}, {name, "x"}}), 0, ""});
             updateLibrary(r);
             // Two steps up from the library's folder is Presets, where "../../evil" would land if
             // the name were followed. The listing must hold no such entry, whatever the alert
             // says.
             for (const auto& e : fs::directory_iterator(r.symbolsLibrary().parent_path().parent_path()))
                 EXPECT_EQ(e.path().filename().string().find("evil"), std::string::npos);
             return lastAlert(r);
         },
         "could not be installed: the archive holds an entry name leading out of the folder: ../../evilxxx"},
    };
    // Taken by reference because the row's number comes from its address within the vector; a copy
    // would give a meaningless difference.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reader) + ", " + c.input);
        Run run;
        run.appData = qortest::freshAppData("hostile", std::to_string(&c - cases.data()));
        server.on(kArchivePath, {404, "", 0, ""});  // no library download at the first start, unless the row says
        c.put(run);
        start(run);
        if (!run.session) continue;
        const std::string told = c.read(run);
        EXPECT_NE(told.find(c.told), std::string::npos) << told.substr(0, 500);
        // Long input must not be echoed whole: the scale text alone has 1,000,001 characters and
        // the archive's entry name 60,010.
        EXPECT_LT(told.size(), 1000u) << "a few lines, quoting no more than an excerpt: " << told.substr(0, 500);
        // Stopped and destroyed before its folder is removed, so the host is not left working on
        // files that are gone.
        run.session->stop();
        run.session.reset();
        fs::remove_all(run.appData);
    }
}

}  // namespace
