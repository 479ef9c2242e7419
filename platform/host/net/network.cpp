/*
 * Fetches addresses for plug-ins through libcurl, one worker thread per request, and hands results
 * back on the main thread. startGet() stores a Request, then fails it on the spot or starts
 * fetch() on it. The worker sees its Request, a copy of the settings and the curl table, never the
 * Network, and ends with finish(). deliverCompletions() later joins finished workers and runs the
 * callbacks as host events. The request map has no lock, so it must stay on one thread.
 */
#include "platform/host/net/network.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>

namespace qorhost {

// Shared by the request map and the worker, so it lives until both let go. The fields up to `url`
// are set before the worker starts and stay unchanged; `cancelled` is atomic because the main
// thread sets it while the worker polls it.
struct Network::Request {
    QorHandle id = 0;
    void* pluginRef = nullptr;
    QorRequestProc done = nullptr;
    PluginMainFn main = nullptr;  // the entry point of the plug-in that asked
    std::string url;
    std::atomic<bool> cancelled{false};
    std::thread worker;
    bool delivered = false;  // main thread only
    bool released = false;   // main thread only

    std::mutex m;  // guards what the worker writes
    bool finished = false;
    std::int32_t state = kQorRequestPending;
    std::int32_t status = 0;
    std::string body;
    std::string error;

    // Stores the whole outcome under one lock, so a reader that sees `finished` also sees the
    // state, status, body and error that belong together.
    void finish(std::int32_t st, std::int32_t code, std::string data, std::string err) {
        std::lock_guard lock(m);
        state = st;
        status = code;
        body = std::move(data);
        error = std::move(err);
        finished = true;
    }
    bool isFinished() {
        std::lock_guard lock(m);
        return finished;
    }
};

namespace {

Network* gActive = nullptr;

// libcurl, and the TLS, Kerberos, LDAP and SSH libraries it brings, are megabytes of pages and most of the
// dynamic linking of a start-up, which most sessions never use: the host loads it for its first request.
struct Curl {
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    decltype(&curl_easy_strerror) errorText = nullptr;
};

template <typename F>
bool bind(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
}

// Null when libcurl cannot be loaded. Main thread: libcurl's global set-up is not thread-safe.
const Curl* loadCurl() {
    // The static runs the lambda once, so a failure is remembered too and loading is not tried
    // again. The table is static and the library stays open after success, so workers can keep
    // using the pointers.
    static const Curl* loaded = [] () -> const Curl* {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Curl c;
        decltype(&curl_global_init) globalInit = nullptr;
        if (!bind(lib, "curl_global_init", globalInit) || !bind(lib, "curl_easy_init", c.easyInit) ||
            !bind(lib, "curl_easy_setopt", c.setopt) || !bind(lib, "curl_easy_perform", c.perform) ||
            !bind(lib, "curl_easy_getinfo", c.getinfo) || !bind(lib, "curl_easy_cleanup", c.cleanup) ||
            !bind(lib, "curl_easy_strerror", c.errorText) || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return nullptr;
        return &c;
    }();
    return loaded;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The host part of an http(s) address ("" when there is none).
std::string hostOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    std::string authority = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - (scheme + 3));
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // An IPv6 address has colons of its own, so it is cut after the bracket: "[::1]:80" gives
    // "[::1]". Without a closing bracket the host is empty, which refusalOf() turns down.
    if (startsWith(authority, "[")) return lower(authority.substr(0, authority.find(']') + 1));
    return lower(authority.substr(0, authority.find(':')));
}

// This machine, by a name that never asks a name server: "localhost", an IPv4 address 127.x.y.z written out
// in four decimal parts, or [::1]. "127.example.com" is a name like any other.
bool isLoopback(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    int parts = 0;
    std::size_t at = 0;
    while (at <= host.size()) {
        std::size_t end = host.find('.', at);
        if (end == std::string::npos) end = host.size();
        const std::string part = host.substr(at, end - at);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        if (parts == 0 && part != "127") return false;
        ++parts;
        at = end + 1;
    }
    return parts == 4;
}

// The maker's site served from where the settings say.
std::string resolveWith(const NetworkSettings& settings, const std::string& url) {
    const std::string site = settings.makerSite;
    // The match must end where the site ends: for a site ending in "example.com", a rest of "/a"
    // matches and "munity" does not. Case is ignored, but the rest is passed on as written.
    if (!settings.siteBase.empty() && !site.empty() && startsWith(lower(url), lower(site)) &&
        (url.size() == site.size() || std::string("/?#").find(url[site.size()]) != std::string::npos)) {
        std::string base = settings.siteBase;
        while (!base.empty() && base.back() == '/') base.pop_back();
        return base + url.substr(site.size());
    }
    return url;
}

// Why an address may not be fetched ("" when it may): asked of the first address and of every address a
// reply redirects to.
std::string refusalOf(const NetworkSettings& settings, const std::string& target) {
    const std::string scheme = lower(target.substr(0, target.find("://")));
    // Without "://" the whole text counts as the scheme, so a bare "http" passes the first tests
    // and needs the separate one.
    if ((scheme != "http" && scheme != "https") || target.find("://") == std::string::npos || hostOf(target).empty())
        return "The address is not an http or https address.";
    if (!settings.allowInternet && !isLoopback(hostOf(target))) return "Internet appears to be offline.";
    return {};
}

constexpr long kMaxRedirects = 5;

struct Sink {
    std::string body;
    std::uint64_t max = 0;
    bool tooLarge = false;
};

// A body of exactly `max` bytes is kept. Returning less than was offered makes curl report just a
// write error, so `tooLarge` records the real cause for fetch().
std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (sink->body.size() + n > sink->max) {
        sink->tooLarge = true;
        return 0;  // makes the transfer fail
    }
    sink->body.append(data, n);
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Network::Request*>(user)->cancelled.load() ? 1 : 0;
}

// Runs on the worker; each path ends in one finish(). The settings are a copy, so later changes
// through settings() do not reach a running request. Curl holds pointers to `sink` and `err`, so
// the handle must be cleaned up before they go.
void fetch(const std::shared_ptr<Network::Request>& r, const std::string& target, NetworkSettings s, const Curl* api) {
    CURL* c = api->easyInit();
    if (!c) {
        r->finish(kQorRequestFailed, 0, {}, "The request could not be made.");
        return;
    }
    Sink sink;
    sink.max = s.maxBodyBytes;
    char err[CURL_ERROR_SIZE] = {};
    api->setopt(c, CURLOPT_URL, target.c_str());
    api->setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    api->setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Off the internet, every address a reply redirects to is checked as the first one was, before any name
    // of it is looked up; on it, curl follows them.
    api->setopt(c, CURLOPT_FOLLOWLOCATION, s.allowInternet ? 1L : 0L);
    api->setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps curl from using signals for timeouts, since signals are process-wide and this is a
    // worker thread.
    api->setopt(c, CURLOPT_NOSIGNAL, 1L);
    api->setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(s.timeoutSeconds * 1000));
    api->setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeoutSeconds * 1000));
    api->setopt(c, CURLOPT_WRITEFUNCTION, &write);
    api->setopt(c, CURLOPT_WRITEDATA, &sink);
    api->setopt(c, CURLOPT_XFERINFOFUNCTION, &progress);
    api->setopt(c, CURLOPT_XFERINFODATA, r.get());
    api->setopt(c, CURLOPT_NOPROGRESS, 0L);
    api->setopt(c, CURLOPT_ERRORBUFFER, err);
    api->setopt(c, CURLOPT_USERAGENT, "qorhost");
    if (!s.allowInternet) api->setopt(c, CURLOPT_NOPROXY, "*");  // loopback only: never through a proxy
    CURLcode rc = api->perform(c);
    long status = 0;
    api->getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Follows redirects by hand where curl was told not to. Hops 0 to 4 are followed and hop 5 is
    // refused, so five redirects are the most.
    for (long hops = 0; rc == CURLE_OK && !s.allowInternet && status >= 300 && status < 400; ++hops) {
        const char* location = nullptr;
        api->getinfo(c, CURLINFO_REDIRECT_URL, &location);
        if (!location) break;  // a redirect status without an address is the reply itself
        // Curl owns the text behind `location` and may replace it in the next transfer, so it is
        // copied. The maker's site is mapped to `siteBase` before the check, as for the first
        // address.
        const std::string next = resolveWith(s, location);
        const std::string refused = hops >= kMaxRedirects ? std::string("The address redirects too many times.")
                                                          : refusalOf(s, next);
        if (!refused.empty()) {
            api->cleanup(c);
            r->finish(kQorRequestFailed, 0, {}, refused);
            return;
        }
        // Without this the redirect reply's own body would stand in front of the next one.
        sink.body.clear();
        api->setopt(c, CURLOPT_URL, next.c_str());
        rc = api->perform(c);
        api->getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    }
    api->cleanup(c);

    if (rc != CURLE_OK) {
        // Causes known here come first, because curl names them only as a write error or an abort;
        // then its detailed message, then the general text for the code.
        std::string why = sink.tooLarge ? "The reply is larger than " + std::to_string(s.maxBodyBytes) + " bytes."
                          : r->cancelled ? std::string("The request was cancelled.")
                          : err[0]       ? std::string(err)
                                         : std::string(api->errorText(rc));
        r->finish(kQorRequestFailed, static_cast<std::int32_t>(status), {}, std::move(why));
    } else if (status >= 400) {
        r->finish(kQorRequestFailed, static_cast<std::int32_t>(status), std::move(sink.body),
                  "The server answered with HTTP status " + std::to_string(status) + ".");
    } else {
        r->finish(kQorRequestSucceeded, static_cast<std::int32_t>(status), std::move(sink.body), {});
    }
}

}  // namespace

Network::Network(Host& host, NetworkSettings settings) : host_(host), settings_(std::move(settings)), previous_(gActive) {
    gActive = this;
    publishNetSuite(host_.suites());
    replacedWork_ = host_.setBetweenEvents([this] { deliverCompletions(); });
}

// Cancels all requests before joining any, so the workers wind down side by side. The joins are
// needed because destroying a std::thread that is still joinable ends the program.
Network::~Network() {
    host_.setBetweenEvents(std::move(replacedWork_));
    for (auto& [id, r] : requests_) r->cancelled = true;
    for (auto& [id, r] : requests_)
        if (r->worker.joinable()) r->worker.join();
    if (gActive == this) gActive = previous_;
    if (!gActive) withdrawNetSuite(host_.suites());
}

Network* Network::active() { return gActive; }

std::string Network::resolve(const std::string& url) const { return resolveWith(settings_, url); }

// Returns a handle even for a request refused on the spot: it is stored as finished, and its
// failure is delivered like any other result. `requested_` gets every address, `fetched_` just
// those given a worker.
QorHandle Network::startGet(void* pluginRef, const std::string& url, QorRequestProc done) {
    auto r = std::make_shared<Request>();
    r->id = newHandle();
    r->pluginRef = pluginRef;
    r->done = done;
    if (const PluginRecord* p = host_.record(pluginRef)) r->main = p->main;
    r->url = url;
    requests_[r->id] = r;
    requested_.push_back(url);

    const std::string target = resolve(url);
    if (const std::string refused = refusalOf(settings_, target); !refused.empty()) {
        r->finish(kQorRequestFailed, 0, {}, refused);
    } else if (const Curl* api = loadCurl(); !api) {
        r->finish(kQorRequestFailed, 0, {}, "The request could not be made.");
    } else {
        fetched_.push_back(target);
        r->worker = std::thread(fetch, r, target, settings_, api);
    }
    return r->id;
}

Network::Request* Network::request(QorHandle h) {
    auto it = requests_.find(h);
    return it == requests_.end() || it->second->released ? nullptr : it->second.get();
}

// An unknown or released handle reads as failed, not pending, so polling it does not go on without
// end.
std::int32_t Network::stateOf(QorHandle h) {
    Request* r = request(h);
    if (!r) return kQorRequestFailed;
    std::lock_guard lock(r->m);
    return r->finished ? r->state : kQorRequestPending;
}

std::int32_t Network::statusOf(QorHandle h) {
    Request* r = request(h);
    if (!r) return 0;
    std::lock_guard lock(r->m);
    return r->status;
}

// The pointer leads into the request's own body and holds until the request is released.
bool Network::bodyOf(QorHandle h, const char** data, std::uint64_t* size) {
    Request* r = request(h);
    if (!r || !data || !size) return false;
    std::lock_guard lock(r->m);
    if (!r->finished) return false;
    *data = r->body.data();  // the worker writes no more once finished
    *size = r->body.size();
    return true;
}

std::string Network::errorOf(QorHandle h) {
    Request* r = request(h);
    if (!r) return {};
    std::lock_guard lock(r->m);
    return r->error;
}

std::string Network::urlOf(QorHandle h) {
    Request* r = request(h);
    return r ? r->url : std::string();
}

// A finished request is removed at once. A running one is hidden from request() and stays in the
// map, so the caller need not wait; deliverCompletions() or the destructor joins its worker later.
bool Network::release(QorHandle h) {
    auto it = requests_.find(h);
    if (it == requests_.end() || it->second->released) return false;
    std::shared_ptr<Request> r = it->second;
    r->released = true;
    if (r->isFinished())
        reap(h);
    else
        r->cancelled = true;  // the worker stops soon; its completion is dropped
    return true;
}

void Network::reap(QorHandle h) {
    auto it = requests_.find(h);
    if (it == requests_.end()) return;
    std::shared_ptr<Request> r = it->second;
    if (r->worker.joinable()) r->worker.join();
    requests_.erase(h);
}

int Network::deliverCompletions() {
    // A completion's event is followed by the host's work between events, which comes back here: the
    // delivery under way goes on with the rest.
    if (delivering_) return 0;
    delivering_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } guard{delivering_};
    // Callbacks may start or release requests, so the loop walks a copy of the ids and looks each
    // up again. One started meanwhile waits for the next call; `r` keeps a request alive while its
    // own callback releases it.
    std::vector<QorHandle> ids;
    for (const auto& [id, r] : requests_) ids.push_back(id);
    int delivered = 0;
    for (QorHandle id : ids) {
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;
        std::shared_ptr<Request> r = it->second;
        if (!r->isFinished()) continue;
        if (r->worker.joinable()) r->worker.join();
        if (r->released) {
            reap(id);
            continue;
        }
        if (r->delivered) continue;
        // Set even if the plug-in turns out to be gone, so that outstanding() stops counting the
        // request and waitForCompletions() can end.
        r->delivered = true;
        const PluginRecord* p = host_.record(r->pluginRef);
        if (!r->done || !p || p->main != r->main) continue;  // its plug-in is gone
        ++delivered;
        const QorRequestProc done = r->done;
        host_.runEvent([&] { done(id); });
    }
    return delivered;
}

std::size_t Network::outstanding() const {
    std::size_t n = 0;
    for (const auto& [id, r] : requests_)
        if (!r->released && !r->delivered) ++n;
    return n;
}

// Delivers before it looks at the clock, so even 0 seconds hands over what has finished. Requests
// started by a completion are waited for too.
bool Network::waitForCompletions(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        deliverCompletions();
        if (outstanding() == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace qorhost
