// The internet suite: asynchronous GET through the active network.

#include "platform/host/net/network.h"

namespace qorhost {

namespace {

// Shared by errorText and url, so a call to either one replaces the text the other returned.
std::string gText;
Network* net() { return Network::active(); }
// The handle is zeroed before the checks, so a refused call never leaves an old value in *out. The
// callback is required, and ref must be known to the host.
QorErr startGet(void* ref, const char* url, QorRequestProc done, QorHandle* out) {
    if (out) *out = 0;
    if (!net() || !url || !done || !out || !net()->hostKnows(ref)) return kQorBadParameter;
    *out = net()->startGet(ref, url, done);
    return kQorNoErr;
}
QorErr release(QorHandle h) { return net() && net()->release(h) ? kQorNoErr : kQorBadParameter; }
// Without a network the request counts as failed, so a caller polling the state does not wait for
// it forever.
std::int32_t state(QorHandle h) { return net() ? net()->stateOf(h) : kQorRequestFailed; }
std::int32_t status(QorHandle h) { return net() ? net()->statusOf(h) : 0; }
// No copy is made here; data and size are filled in by the network.
QorErr body(QorHandle h, const char** data, std::uint64_t* size) {
    return net() && net()->bodyOf(h, data, size) ? kQorNoErr : kQorBadParameter;
}
const char* errorText(QorHandle h) {
    gText = net() ? net()->errorOf(h) : std::string();
    return gText.c_str();
}
const char* url(QorHandle h) {
    gText = net() ? net()->urlOf(h) : std::string();
    return gText.c_str();
}

const QorInternetSuite kInternetSuite{&startGet, &release, &state, &status, &body, &errorText, &url};

}  // namespace

void publishNetSuite(SuiteRegistry& r) { r.add(kQorInternetSuite, kQorInternetSuiteVersion, &kInternetSuite); }
void withdrawNetSuite(SuiteRegistry& r) { r.remove(kQorInternetSuite, kQorInternetSuiteVersion); }

}  // namespace qorhost
