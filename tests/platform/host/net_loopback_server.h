#pragma once
// A small HTTP server for tests, on 127.0.0.1 only, at a port the system picks. It answers each path with
// the reply set for it (404 otherwise), one connection at a time, optionally after a delay. It serves for as
// long as it lives, however slowly the test around it runs: a server that stopped on a clock of its own
// left later requests hanging in its listen queue until the client gave up, which a loaded machine turned
// into failures.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        double delaySeconds = 0;
        std::string location;  // sent as the Location header when not empty (a redirect)
    };

    LoopbackServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0) return;
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool ready() const { return port_ != 0; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void on(const std::string& target, Reply reply) {
        std::lock_guard lock(m_);
        replies_[target] = std::move(reply);
    }
    // The request targets received, in order.
    std::vector<std::string> received() const {
        std::lock_guard lock(m_);
        return received_;
    }

    // A loopback port with nobody listening.
    static int closedPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(s);
        return ntohs(a.sin_port);
    }

private:
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            answer(c);
            ::close(c);
        }
    }

    void answer(int c) {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            // The client sends its request when it is scheduled to: wait for it until the server stops.
            pollfd p{c, POLLIN, 0};
            const int ready = ::poll(&p, 1, 20);
            if (stop_) return;
            if (ready == 0) continue;
            if (ready < 0) return;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<std::size_t>(n));
        }
        const auto sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
        const std::string target = request.substr(sp1 + 1, sp2 - sp1 - 1);
        Reply reply{404, "not here", 0};
        {
            std::lock_guard lock(m_);
            received_.push_back(target);
            if (auto it = replies_.find(target); it != replies_.end()) reply = it->second;
        }
        const auto wakeAt = std::chrono::steady_clock::now() +
                            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(reply.delaySeconds));
        while (!stop_ && std::chrono::steady_clock::now() < wakeAt)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (stop_) return;
        const std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                                std::to_string(reply.body.size()) + "\r\n" +
                                (reply.location.empty() ? std::string() : "Location: " + reply.location + "\r\n") +
                                "Connection: close\r\n\r\n" + reply.body;
        std::size_t sent = 0;
        while (sent < out.size()) {
            const ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex m_;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> received_;
};

}  // namespace nettest
