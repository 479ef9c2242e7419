// Asynchronous GET against a server on 127.0.0.1: replies, error statuses, refused connections, slow replies,
// requests dropped in flight, and the maker's site reached through the host's setting.

#include "net_loopback_server.h"
#include "ui_fixture.h"

#include "platform/framework/net/internet_get.h"
#include "platform/host/net/network.h"

#include <algorithm>
#include <memory>
#include <thread>

using hdi::core::InternetGET;
using hdi::core::makeCallback;
using nettest::LoopbackServer;

namespace {

// Drives InternetGET from start to callback and checks the one line each outcome leaves in notes.
// request() builds a GET held in get and starts it; the server thread answers it, and the callback
// runs only inside net's waitForCompletions or deliverCompletions, so a test pumps before it reads
// notes. Since get holds one request, tests pump between calls to request(), and overlapping
// requests use pointers of their own. Replies and settings are put in place before the request
// that needs them starts.
class Get : public uitest::UiTest {
protected:
    void SetUp() override { ASSERT_TRUE(server.ready()); }

    // A request whose callbacks note what they saw and delete the request, as the plug-in does.
    void request(const std::string& url) {
        get = std::make_unique<InternetGET>(
            url,
            makeCallback([this] {
                notes.push_back("reply " + std::to_string(get->statusCode()) + " " + get->responseText());
                onMainThread = std::this_thread::get_id() == mainThread;
                // Reset comes last because the note above is read through get.
                get.reset();
            }),
            makeCallback([this] {
                notes.push_back("failed " + std::to_string(get->statusCode()) + ": " + get->errorText());
                onMainThread = std::this_thread::get_id() == mainThread;
                get.reset();
            }));
        // A failed assertion here leaves only this helper; the calling test carries on to its
        // wait.
        ASSERT_TRUE(get->start());
    }

    // Members are destroyed in reverse order, so a request still held goes first, then net, and
    // the server last.
    LoopbackServer server;
    qorhost::Network net{host};
    std::unique_ptr<InternetGET> get;
    // One entry for each callback run, so its size also shows that none ran twice or went missing.
    std::vector<std::string> notes;
    bool onMainThread = false;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(Get, ReplyReachesTheResponseCallbackOnTheMainThreadByteForByte) {
    // The explicit length carries the string past its embedded zero byte; built from the pointer
    // alone it would end after four bytes.
    const std::string bytes("PK\x03\x04\0\xff\r\n25.2 beta", 15);
    server.on("/software/plugins/support_files/QuorvaneFasteners.zip", {200, bytes, 0});
    net.settings().siteBase = server.base();
    std::string body;
    std::unique_ptr<InternetGET> download;
    // The callback reads download through a reference when it runs, so the pointer is declared
    // first and assigned afterwards.
    download = std::make_unique<InternetGET>(
        "https://www.morvain.com/software/plugins/support_files/QuorvaneFasteners.zip",
        makeCallback([&] { body = download->responseBody(); download.reset(); }), makeCallback([] { FAIL(); }));
    ASSERT_TRUE(download->start());
    EXPECT_TRUE(download->isRunning());
    EXPECT_FALSE(download->start()) << "a request starts once";
    ASSERT_TRUE(net.waitForCompletions());
    EXPECT_EQ(body, bytes);
    EXPECT_EQ(download, nullptr);
    EXPECT_EQ(server.received(), (std::vector<std::string>{"/software/plugins/support_files/QuorvaneFasteners.zip"}));
    // The address fetched is the rewritten one: the site's scheme and host give way to the
    // server's base, and the path stays.
    EXPECT_EQ(net.fetched().back(), server.base() + "/software/plugins/support_files/QuorvaneFasteners.zip");
}

TEST_F(Get, CompletionWaitsForTheHostsPump) {
    server.on("/check/currentversion.php?p=QRVN23", {200, "25.1", 0});
    // This base ends in a slash, unlike the one in the test above. The server matches targets
    // exactly, so a doubled slash would bring a 404 instead of 25.1.
    net.settings().siteBase = server.base() + "/";
    request("https://www.morvain.com/check/currentversion.php?p=QRVN23");
    // However long the worker takes, nothing reaches the plug-in until the pump delivers it.
    for (int i = 0; i < 200 && server.received().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(notes.empty());
    ASSERT_TRUE(net.waitForCompletions());
    EXPECT_EQ(notes, (std::vector<std::string>{"reply 200 25.1"}));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(net.outstanding(), 0u);
}

TEST_F(Get, FailuresGoToTheFailureCallbackWithTheirReason) {
    server.on("/gone", {404, "<html>gone</html>", 0});
    server.on("/broken", {500, "", 0});
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/x";

    request(server.base() + "/gone");
    ASSERT_TRUE(net.waitForCompletions());
    request(server.base() + "/broken");
    ASSERT_TRUE(net.waitForCompletions());
    request(refused);
    ASSERT_TRUE(net.waitForCompletions());
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0], "failed 404: The server answered with HTTP status 404.");
    EXPECT_EQ(notes[1], "failed 500: The server answered with HTTP status 500.");
    // rfind from position 0 can match only at the start, so this is a prefix test. Status 0 means
    // that no HTTP status came; the wording after it is left open.
    EXPECT_EQ(notes[2].rfind("failed 0: ", 0), 0u) << notes[2];
    EXPECT_GT(notes[2].size(), std::string("failed 0: ").size()) << "a refused connection says why";
}

TEST_F(Get, SlowReplyTimesOutOrArrivesLater) {
    server.on("/slow", {200, "late", 0.6});
    net.settings().timeoutSeconds = 0.2;
    request(server.base() + "/slow");
    ASSERT_TRUE(net.waitForCompletions(5));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("failed 0: "), std::string::npos) << notes[0];
    EXPECT_NE(notes[0].find("timed out"), std::string::npos) << notes[0];

    notes.clear();
    server.on("/slowish", {200, "in time", 0.2});
    // The server handles one connection at a time and is still sleeping out the 0.6 s of /slow
    // when this request comes. It may wait about 0.4 s in the queue and then 0.2 s for its own
    // delay, so the old 0.2 s limit would fail it.
    net.settings().timeoutSeconds = 10;
    request(server.base() + "/slowish");
    EXPECT_EQ(net.deliverCompletions(), 0);
    EXPECT_TRUE(notes.empty());
    ASSERT_TRUE(net.waitForCompletions(5));
    EXPECT_EQ(notes, (std::vector<std::string>{"reply 200 in time"}));
}

TEST_F(Get, OverlappingRequestsStayApartAndADroppedOneNeverCallsBack) {
    server.on("/a", {200, "A", 0.05});
    server.on("/b", {200, "B", 0});
    server.on("/never", {200, "N", 0.3});
    std::unique_ptr<InternetGET> a, b, dropped;
    a = std::make_unique<InternetGET>(server.base() + "/a", makeCallback([&] { notes.push_back(a->responseText()); a.reset(); }),
                                      makeCallback([] { FAIL(); }));
    b = std::make_unique<InternetGET>(server.base() + "/b", makeCallback([&] { notes.push_back(b->responseText()); b.reset(); }),
                                      makeCallback([] { FAIL(); }));
    dropped = std::make_unique<InternetGET>(server.base() + "/never", makeCallback([] { FAIL(); }),
                                            makeCallback([] { FAIL(); }));
    ASSERT_TRUE(dropped->start());
    ASSERT_TRUE(a->start());
    ASSERT_TRUE(b->start());
    // Dropped after its start and before any pump, so a late completion for it would run a
    // callback that fails the test.
    dropped.reset();
    ASSERT_TRUE(net.waitForCompletions());
    // Sorted because the order of arrival is not fixed: /a is delayed and /b is not, yet the
    // server takes connections one by one.
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
}

TEST_F(Get, StandInStaysOffTheInternetAndRefusesOtherSchemes) {
    request("https://www.morvain.com/check/currentversion.php?p=QRVN23");  // no site setting: the real site
    ASSERT_TRUE(net.waitForCompletions());
    request("file:///etc/passwd");
    ASSERT_TRUE(net.waitForCompletions());
    // What stands before the @ is user information; the host is example.com, so a check of the
    // leading text alone would be fooled.
    request("http://127.0.0.1@example.com/");
    ASSERT_TRUE(net.waitForCompletions());
    EXPECT_EQ(notes, (std::vector<std::string>{"failed 0: Internet appears to be offline.",
                                               "failed 0: The address is not an http or https address.",
                                               "failed 0: Internet appears to be offline."}));
    EXPECT_TRUE(server.received().empty());
    EXPECT_TRUE(net.fetched().empty());
}

// Off the internet, a reply that redirects is followed only to this machine again, each address checked as
// the first was and before any name of it is looked up; the maker's site is reached where the setting says.
TEST_F(Get, RedirectsAreFollowedOnlyToThisMachine) {
    net.settings().siteBase = server.base();
    server.on("/b", {200, "B", 0, ""});
    server.on("/site", {200, "site", 0, ""});
    struct Case {
        const char* what;
        std::string location;
        std::string noted;
    };
    const std::vector<Case> cases = {
        {"to another path here", server.base() + "/b", "reply 200 B"},
        {"to a relative path", "/b", "reply 200 B"},
        {"to the maker's site", "https://www.morvain.com/site", "reply 200 site"},
        {"to another host", "http://example.com/x", "failed 0: Internet appears to be offline."},
        {"to a name that starts like this machine", "http://127.0.0.1.example.com/x",
         "failed 0: Internet appears to be offline."},
        {"to a file", "file:///etc/passwd", "failed 0: The address is not an http or https address."},
        {"in a loop", "/loop", "failed 0: The address redirects too many times."},
    };
    // Answers with its own path, so the chain from /moved never ends by itself and must hit the
    // redirect limit.
    server.on("/loop", {302, "", 0, "/loop"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notes.clear();
        // Replaces the reply the previous case set for this path. The body would show up in the
        // note if the redirect were taken for a final reply.
        server.on("/moved", {302, "moved", 0, c.location});
        request(server.base() + "/moved");
        ASSERT_TRUE(net.waitForCompletions());
        EXPECT_EQ(notes, std::vector<std::string>{c.noted});
    }
    // A file address sent to this server by mistake would show up here as /etc/passwd.
    for (const std::string& target : server.received()) EXPECT_EQ(target.find("passwd"), std::string::npos);
}

TEST_F(Get, ANameThatStartsLikeThisMachineIsNotThisMachine) {
    request("http://127.0.0.1.example.com/");
    ASSERT_TRUE(net.waitForCompletions());
    request("http://127.evil/");
    ASSERT_TRUE(net.waitForCompletions());
    // Nothing listens on this port, so the request still fails, but for a reason other than being
    // offline, which shows that localhost was let through.
    request("http://localhost:" + std::to_string(LoopbackServer::closedPort()) + "/");
    ASSERT_TRUE(net.waitForCompletions());
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0], "failed 0: Internet appears to be offline.");
    EXPECT_EQ(notes[1], "failed 0: Internet appears to be offline.");
    EXPECT_NE(notes[2], "failed 0: Internet appears to be offline.") << "this machine by name is tried";
}

TEST_F(Get, OversizedReplyFails) {
    server.on("/big", {200, std::string(4096, 'x'), 0});
    net.settings().maxBodyBytes = 1000;
    request(server.base() + "/big");
    ASSERT_TRUE(net.waitForCompletions());
    // The status stays 200 because the server did answer; the 4096 byte body is what fails, and
    // the message gives the limit rather than the size.
    EXPECT_EQ(notes, (std::vector<std::string>{"failed 200: The reply is larger than 1000 bytes."}));
}

// A plain TEST, so no Network exists. The address is a loopback one that the tests above may
// reach, which leaves the absent host as the reason start() returns false.
TEST(GetWithoutHost, NoRequestCanBeMade) {
    InternetGET g("http://127.0.0.1/", makeCallback([] {}), makeCallback([] {}));
    EXPECT_FALSE(g.start());
    EXPECT_FALSE(g.isRunning());
}

}  // namespace
