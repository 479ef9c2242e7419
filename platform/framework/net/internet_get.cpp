#include "platform/framework/net/internet_get.h"

#include "platform/framework/runtime_internal.h"
#include "platform/suites/net_suites.h"

#include <map>

namespace hdi::core {

namespace {

const QorInternetSuite* internetSuite() {
    return internal::suite<QorInternetSuite>(kQorInternetSuite, kQorInternetSuiteVersion);
}

// The requests in flight, by the host's handle. Made with the first request and freed with the last, so a
// module unloaded by the host leaves nothing behind.
std::map<QorHandle, InternetGET*>* gInFlight = nullptr;

std::map<QorHandle, InternetGET*>& inFlight() {
    if (!gInFlight) gInFlight = new std::map<QorHandle, InternetGET*>;
    return *gInFlight;
}

void forget(QorHandle request) {
    if (!gInFlight) return;
    gInFlight->erase(request);
    if (gInFlight->empty()) {
        delete gInFlight;
        gInFlight = nullptr;
    }
}

}  // namespace

InternetGET::InternetGET(const std::string& url, const Callback& responseCallback, const Callback& failureCallback)
    : url_(url), response_(responseCallback), failure_(failureCallback) {}

InternetGET::~InternetGET() {
    if (!request_) return;
    forget(request_);
    if (const auto* is = internetSuite()) is->release(request_);
}

bool InternetGET::start() {
    const auto* is = internetSuite();
    void* ref = internal::pluginRef();
    if (request_ || complete_ || !is || !ref) return false;
    QorHandle h = 0;
    if (is->startGet(ref, url_.c_str(), &InternetGET::complete, &h) != kQorNoErr || h == 0) return false;
    request_ = h;
    inFlight()[h] = this;
    return true;
}

void InternetGET::complete(QorHandle request) {
    const auto* is = internetSuite();
    if (!gInFlight || !is) return;
    auto it = gInFlight->find(request);
    if (it == gInFlight->end()) return;
    InternetGET* g = it->second;
    const char* data = nullptr;
    std::uint64_t size = 0;
    if (is->body(request, &data, &size) == kQorNoErr && data) g->body_.assign(data, static_cast<std::size_t>(size));
    g->status_ = is->status(request);
    const char* err = is->errorText(request);
    g->error_ = err ? err : "";
    g->succeeded_ = is->state(request) == kQorRequestSucceeded;
    g->complete_ = true;
    // The host's record is no longer needed; the object may be deleted inside its callback.
    forget(request);
    is->release(request);
    g->request_ = 0;
    const CallbackHolder cb = g->succeeded_ ? g->response_ : g->failure_;
    cb();
}

}  // namespace hdi::core
