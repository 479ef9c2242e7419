// The peer suite: holds on other loaded plug-ins and the blocks of host memory their messages travel in.

#include "platform/host/suites/runtime_suites_internal.h"
#include "platform/suites/runtime/peer_suite.h"

namespace qorhost::suites {

namespace {

QorErr acquirePlugin(const char* name) {
    if (!host() || !name) return kQorBadParameter;
    return host()->peerLinks().acquire(name, host()->hasPlugin(name));
}
QorErr releasePlugin(const char* name) {
    if (!host() || !name) return kQorBadParameter;
    return host()->peerLinks().release(name);
}
QorErr allocateBlock(std::uint64_t size, void** block) {
    if (!host()) {
        if (block) *block = nullptr;
        return kQorBadParameter;
    }
    return host()->peerLinks().allocate(size, block);
}
QorErr freeBlock(void* block) { return host() ? host()->peerLinks().free(block) : kQorBadParameter; }

const QorPeerSuite kPeerSuite{&acquirePlugin, &releasePlugin, &allocateBlock, &freeBlock};

}  // namespace

void publishPeerSuite(SuiteRegistry& r) { r.add(kQorPeerSuite, kQorPeerSuiteVersion, &kPeerSuite); }

}  // namespace qorhost::suites
