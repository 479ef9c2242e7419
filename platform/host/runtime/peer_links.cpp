/*
 * Keeps count of the holds on each plug-in by name and owns the memory blocks lent out for
 * messages. Acquire and release meet in one map whose entries stay above zero, and either can be
 * made to fail per name. Blocks are keyed by their address, so freeing is a lookup.
 */
#include "platform/host/runtime/peer_links.h"

namespace qorhost {

namespace {
// A block larger than this is refused rather than attempted: no message record comes near it.
constexpr std::uint64_t kLargestBlock = 64u << 20;
}  // namespace

QorErr PeerLinks::acquire(const std::string& name, bool present) {
    if (!present) return kQorSuiteNotFound;
    if (refuseAcquire_.count(name)) return kQorBadParameter;
    ++holds_[name];
    return kQorNoErr;
}

QorErr PeerLinks::release(const std::string& name) {
    auto it = holds_.find(name);
    if (it == holds_.end() || it->second <= 0) return kQorBadParameter;
    if (refuseRelease_.count(name)) return kQorBadParameter;
    // At zero the entry goes, so holds reads an absent name as 0 and a further release fails.
    if (--it->second == 0) holds_.erase(it);
    return kQorNoErr;
}

int PeerLinks::holds(const std::string& name) const {
    auto it = holds_.find(name);
    return it == holds_.end() ? 0 : it->second;
}

void PeerLinks::refuseAcquire(const std::string& name, bool refuse) {
    if (refuse) refuseAcquire_.insert(name);
    else refuseAcquire_.erase(name);
}

void PeerLinks::refuseRelease(const std::string& name, bool refuse) {
    if (refuse) refuseRelease_.insert(name);
    else refuseRelease_.erase(name);
}

QorErr PeerLinks::allocate(std::uint64_t size, void** block) {
    if (!block) return kQorBadParameter;
    *block = nullptr;
    if (size == 0 || size > kLargestBlock) return kQorBadParameter;
    auto bytes = std::make_unique<unsigned char[]>(static_cast<std::size_t>(size));  // zero-filled
    void* p = bytes.get();
    blocks_.emplace(p, std::move(bytes));
    // A log that free leaves alone, unlike blocks_.
    sizes_.push_back(size);
    *block = p;
    return kQorNoErr;
}

// Null, a foreign pointer or a second free is not in the map, so it fails untouched.
QorErr PeerLinks::free(void* block) { return blocks_.erase(block) ? kQorNoErr : kQorBadParameter; }

}  // namespace qorhost
