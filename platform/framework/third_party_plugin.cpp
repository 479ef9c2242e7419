/*
 * Reaches another plug-in through two host suites: the application suite finds it and carries the
 * messages, the peer suite holds it loaded. Whether it is there is asked once, in the constructor,
 * and acquire() and send() rely on that answer afterwards.
 */
#include "platform/framework/third_party_plugin.h"

#include "platform/framework/runtime_internal.h"
#include "platform/suites/runtime/peer_suite.h"

namespace hdi::core {

ThirdPartyPlugin::ThirdPartyPlugin(const std::string& name) : name_(name) {
    const auto* app = internal::applicationSuite();
    present_ = app && app->hasPlugin(name.c_str());
}

namespace {
const QorPeerSuite* peerSuite() { return internal::suite<QorPeerSuite>(kQorPeerSuite, kQorPeerSuiteVersion); }
}  // namespace

bool ThirdPartyPlugin::acquire() {
    const QorPeerSuite* s = peerSuite();
    if (!s || !present_ || s->acquirePlugin(name_.c_str()) != kQorNoErr) return false;
    ++acquired_;
    return true;
}

bool ThirdPartyPlugin::release() {
    const QorPeerSuite* s = peerSuite();
    if (!s || acquired_ <= 0) return false;
    // The count drops before the host answers, so a refused release still uses up one acquire.
    --acquired_;
    return s->releasePlugin(name_.c_str()) == kQorNoErr;
}

QorErr ThirdPartyPlugin::send(const std::string& caller, const std::string& selector, void* data,
                              std::uint64_t size) const {
    const auto* app = internal::applicationSuite();
    if (!app || !present_) return kQorSuiteNotFound;
    return app->sendPluginMessage(name_.c_str(), caller.c_str(), selector.c_str(), data, size);
}

}  // namespace hdi::core
