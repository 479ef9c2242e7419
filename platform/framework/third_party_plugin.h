#pragma once
// Another plug-in loaded by the host, reached by messages: a caller and a selector the two plug-ins agree
// on, and a block of data the receiver may fill. Empty when the host has no plug-in of that name.

#include "platform/suites/sp_basic.h"

#include <cstdint>
#include <string>

namespace hdi::core {

class ThirdPartyPlugin {
public:
    explicit ThirdPartyPlugin(const std::string& name);

    bool isEmpty() const { return !present_; }
    const std::string& name() const { return name_; }
    // Holds the plug-in loaded for the messages that follow; false when the host will not. Each successful
    // acquire is balanced by one release, which reports whether the host let go.
    bool acquire();
    bool release();
    bool isAcquired() const { return acquired_ > 0; }
    // The receiver's answer; kQorSuiteNotFound when the plug-in is not there.
    QorErr send(const std::string& caller, const std::string& selector, void* data, std::uint64_t size) const;

private:
    std::string name_;
    bool present_ = false;
    int acquired_ = 0;
};

}  // namespace hdi::core
