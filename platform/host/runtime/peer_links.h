#pragma once
// The host's side of plug-ins talking to each other: which plug-ins are held loaded for a conversation,
// and the blocks of host memory that carry the messages. A test can make the host refuse to hold or to
// let go of a plug-in, and can check that every block was given back.

#include "platform/suites/sp_basic.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <string>

namespace qorhost {

class PeerLinks {
public:
    // present: whether the host has a plug-in of that name.
    QorErr acquire(const std::string& name, bool present);
    QorErr release(const std::string& name);
    // How many holds on the plug-in are open.
    int holds(const std::string& name) const;
    // Acquires (or releases) of that plug-in fail with kQorBadParameter from now on.
    void refuseAcquire(const std::string& name, bool refuse = true);
    void refuseRelease(const std::string& name, bool refuse = true);

    QorErr allocate(std::uint64_t size, void** block);
    QorErr free(void* block);
    // Blocks given out and not yet freed, and the sizes of every block given out, in order.
    std::size_t liveBlocks() const { return blocks_.size(); }
    const std::vector<std::uint64_t>& allocatedSizes() const { return sizes_; }

private:
    std::map<std::string, int> holds_;
    std::set<std::string> refuseAcquire_, refuseRelease_;
    std::map<void*, std::unique_ptr<unsigned char[]>> blocks_;
    std::vector<std::uint64_t> sizes_;
};

}  // namespace qorhost
