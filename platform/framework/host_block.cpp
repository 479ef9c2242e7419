/*
 * Ties one host memory block to the lifetime of a C++ object, fetching the peer suite anew for
 * allocation and for release.
 */
#include "platform/framework/host_block.h"

#include "platform/framework/suite_access.h"
#include "platform/suites/runtime/peer_suite.h"

namespace hdi::core {

namespace {
const QorPeerSuite* peerSuite() { return internal::suite<QorPeerSuite>(kQorPeerSuite, kQorPeerSuiteVersion); }
}  // namespace

HostBlock::HostBlock(std::uint64_t size) : size_(size) {
    const QorPeerSuite* s = peerSuite();
    // A refusal resets the pointer, so the destructor frees nothing and size() reports 0.
    if (!s || s->allocateBlock(size, &data_) != kQorNoErr) data_ = nullptr;
}

HostBlock::~HostBlock() {
    if (!data_) return;
    if (const QorPeerSuite* s = peerSuite()) s->freeBlock(data_);
}

}  // namespace hdi::core
