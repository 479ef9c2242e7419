// Plug-ins talking to each other through the host: a loaded plug-in receives the message through its entry
// point with the sender's block; holds on a plug-in and message blocks are counted and checked.

#include "runtime_fixture.h"

#include "platform/framework/host_block.h"
#include "platform/framework/third_party_plugin.h"

#include <cstring>

namespace runtime_test {
namespace {

// One call as peerMain received it. The two names are copied into strings, while self and data are
// bare addresses kept for comparison and must not be followed later.
struct PeerSeen {
    std::string caller, selector;
    void* self = nullptr;
    void* data = nullptr;
    std::uint64_t size = 0;
};
// Global because peerMain is a plain function with no context argument. It outlives each test, so
// a test that sends to the peer clears it first.
std::vector<PeerSeen> gPeerSeen;

QorErr peerMain(const char* caller, const char* selector, void* message) {
    auto* m = static_cast<QorPluginToPluginMessage*>(message);
    gPeerSeen.push_back({caller, selector, m->d.pluginRef, m->data, m->size});
    // Copies four bytes, the three characters and the terminating zero, which is why a smaller
    // block is left alone.
    if (std::string(selector) == "fill" && m->size >= 4) std::memcpy(m->data, "ok!", 4);
    return std::string(selector) == "fail" ? kQorBadParameter : kQorNoErr;
}

class PeerTest : public RuntimeTest {};

TEST_F(PeerTest, ALoadedPluginGetsTheMessageThroughItsEntryPoint) {
    gPeerSeen.clear();
    qorhost::PluginRecord* peer = host().addLinked(&peerMain, "Peer");
    char block[8] = {};
    EXPECT_EQ(host().sendToPeer("Peer", "Us", "fill", block, sizeof block), kQorNoErr);
    EXPECT_STREQ(block, "ok!");
    EXPECT_EQ(host().sendToPeer("Peer", "Us", "fail", block, sizeof block), kQorBadParameter);
    EXPECT_EQ(host().sendToPeer("Nobody", "Us", "fill", block, sizeof block), kQorSuiteNotFound);
    // Three sends but two entries: the one to "Nobody" was refused by the host and never reached
    // peerMain.
    ASSERT_EQ(gPeerSeen.size(), 2u);
    EXPECT_EQ(gPeerSeen[0].caller, "Us");
    EXPECT_EQ(gPeerSeen[0].self, peer);
    EXPECT_EQ(gPeerSeen[0].data, static_cast<void*>(block));
    EXPECT_EQ(gPeerSeen[0].size, 8u);
}

TEST_F(PeerTest, HoldsAndBlocksAreBalanced) {
    qorhost::PeerLinks links;
    // With false the acquire is refused and takes no hold, which the failing release on the next
    // line confirms.
    EXPECT_EQ(links.acquire("Peer", false), kQorSuiteNotFound);
    EXPECT_EQ(links.release("Peer"), kQorBadParameter) << "nothing to let go of";
    EXPECT_EQ(links.acquire("Peer", true), kQorNoErr);
    EXPECT_EQ(links.acquire("Peer", true), kQorNoErr);
    EXPECT_EQ(links.holds("Peer"), 2);
    EXPECT_EQ(links.release("Peer"), kQorNoErr);
    EXPECT_EQ(links.release("Peer"), kQorNoErr);
    EXPECT_EQ(links.release("Peer"), kQorBadParameter);

    void* a = nullptr;
    // A non-null start value, so the null check shows that a refused allocation overwrites the out
    // pointer.
    void* b = reinterpret_cast<void*>(1);
    EXPECT_EQ(links.allocate(48, &a), kQorNoErr);
    EXPECT_EQ(links.allocate(0, &b), kQorBadParameter);
    EXPECT_EQ(b, nullptr);
    ASSERT_NE(a, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(a);
    for (int i = 0; i < 48; ++i) EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(links.liveBlocks(), 1u);
    EXPECT_EQ(links.free(a), kQorNoErr);
    // Here the pointer is compared against the blocks still live, so the repeat is refused and the
    // count stays at 0.
    EXPECT_EQ(links.free(a), kQorBadParameter) << "a second free changes nothing";
    EXPECT_EQ(links.liveBlocks(), 0u);
}

// The framework side, from inside a plug-in message: a block and a conversation with a plug-in.
TEST_F(PeerTest, TheFrameworkHoldsThePluginForTheConversation) {
    gPeerSeen.clear();
    host().addLinked(&peerMain, "Peer");
    session->loadLinked(&PluginMain, "Test");
    ASSERT_TRUE(session->start());
    // An ASSERT that fails inside this lambda leaves only the lambda, and the checks after
    // runEvent still run.
    host().runEvent([&] {
        hdi::core::ThirdPartyPlugin peer("Peer");
        hdi::core::ThirdPartyPlugin nobody("Nobody");
        EXPECT_FALSE(nobody.acquire());
        EXPECT_FALSE(nobody.release());
        hdi::core::HostBlock block(40);
        ASSERT_FALSE(block.isEmpty());
        EXPECT_EQ(host().peerLinks().liveBlocks(), 1u);
        ASSERT_TRUE(peer.acquire());
        // Exactly one hold, so constructing the ThirdPartyPlugin took none; acquire() did.
        EXPECT_EQ(host().peerLinks().holds("Peer"), 1);
        EXPECT_EQ(peer.send("Us", "fill", block.data(), block.size()), kQorNoErr);
        EXPECT_TRUE(peer.release());
        // The hold is already given back, so a second release reports false and the host's count
        // stays at 0.
        EXPECT_FALSE(peer.release());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data())), "ok!");
    });
    // The block was a local of the lambda, and leaving that scope returned it to the host without
    // an explicit free.
    EXPECT_EQ(host().peerLinks().liveBlocks(), 0u);
    EXPECT_EQ(host().peerLinks().holds("Peer"), 0);
}

}  // namespace
}  // namespace runtime_test
