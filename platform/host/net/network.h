#pragma once
// HTTP GET for the plug-in: each request runs on a worker thread through libcurl; its completion is handed
// to the plug-in on the main thread when deliverCompletions() runs: as the host's work between events, after
// every top-level event and before each timer (so a request that fails at once is answered right after the
// event that made it), or when a test calls it or waitForCompletions(). Completions are never delivered
// inside startGet, nor inside another event.
//
// The maker's web site is a setting: requests to `makerSite` go to `siteBase` when that is set, so a test
// can serve them from 127.0.0.1. Unless `allowInternet` is set, only loopback addresses are reached (named
// "localhost", 127.x.y.z or [::1]); any other request, and any redirect to another address, fails with
// "Internet appears to be offline." (the stand-in never goes out on its own).

#include "platform/host/runtime/host.h"
#include "platform/suites/net_suites.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qorhost {

struct NetworkSettings {
    std::string makerSite = "https://www.morvain.com";
    std::string siteBase;  // empty: the maker's site itself
    bool allowInternet = false;
    double timeoutSeconds = 30;
    double connectTimeoutSeconds = 10;
    std::uint64_t maxBodyBytes = 64u << 20;
};

class Network {
public:
    // Publishes the internet suite into the host's registry; the newest network is the active one.
    explicit Network(Host& host, NetworkSettings settings = {});
    // Abandons what is still running and waits for the workers.
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    static Network* active();
    NetworkSettings& settings() { return settings_; }

    // Hands every finished request to its plug-in (each as a host event); returns how many were handed.
    int deliverCompletions();
    // Waits up to `seconds` of real time for the running requests, delivering completions as they come;
    // true when none is left running or undelivered.
    bool waitForCompletions(double seconds = 10);
    // Requests started and not yet delivered or released.
    std::size_t outstanding() const;
    // Every address asked for, as the plug-in gave it, and as it was fetched.
    const std::vector<std::string>& requested() const { return requested_; }
    const std::vector<std::string>& fetched() const { return fetched_; }

    // ---- used by the suite ----
    struct Request;
    bool hostKnows(void* pluginRef) { return pluginRef && host_.record(pluginRef); }
    QorHandle startGet(void* pluginRef, const std::string& url, QorRequestProc done);
    bool release(QorHandle request);
    // What a request came to (pending until its worker finished); empty values for an unknown request.
    std::int32_t stateOf(QorHandle h);
    std::int32_t statusOf(QorHandle h);
    bool bodyOf(QorHandle h, const char** data, std::uint64_t* size);
    std::string errorOf(QorHandle h);
    std::string urlOf(QorHandle h);
    // The address a request really goes to ("" when it may not go out).
    std::string resolve(const std::string& url) const;

private:
    void reap(QorHandle h);
    Request* request(QorHandle h);

    Host& host_;
    NetworkSettings settings_;
    Network* previous_ = nullptr;
    std::map<QorHandle, std::shared_ptr<Request>> requests_;
    std::vector<std::string> requested_, fetched_;
    std::function<void()> replacedWork_;  // the host's work between events before this network's
    bool delivering_ = false;
};

void publishNetSuite(SuiteRegistry& registry);
void withdrawNetSuite(SuiteRegistry& registry);

}  // namespace qorhost
