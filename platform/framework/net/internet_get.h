#pragma once
// An asynchronous HTTP GET. start() hands the request to the host, which fetches it on a worker thread;
// exactly one of the two callbacks then runs, on the main thread: the response callback for a reply with a
// status below 400, the failure callback otherwise (no reply, or an error status; errorText() says why).
// Inside either callback the request may be deleted. Deleting a request that has not finished abandons it:
// neither callback runs. Each request object is its own; one never affects another.

#include "platform/framework/callback.h"
#include "platform/suites/runtime/handles.h"

#include <string>

namespace hdi::core {

class InternetGET {
public:
    InternetGET(const std::string& url, const Callback& responseCallback, const Callback& failureCallback);
    ~InternetGET();
    InternetGET(const InternetGET&) = delete;
    InternetGET& operator=(const InternetGET&) = delete;

    // False when no request could be made (no host network, or started already).
    bool start();
    const std::string& url() const { return url_; }
    bool isRunning() const { return request_ != 0 && !complete_; }
    bool isComplete() const { return complete_; }
    bool succeeded() const { return succeeded_; }

    // Valid once complete: the HTTP status (0 without a reply), the body byte for byte, the error text.
    int statusCode() const { return status_; }
    const std::string& responseBody() const { return body_; }
    std::string responseText() const { return body_; }
    const std::string& errorText() const { return error_; }

    // Used by the framework: the host finished the request with this handle.
    static void complete(QorHandle request);

private:
    std::string url_;
    CallbackHolder response_, failure_;
    QorHandle request_ = 0;
    bool complete_ = false;
    bool succeeded_ = false;
    int status_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace hdi::core
