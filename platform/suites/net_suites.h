#pragma once
// Asynchronous HTTP GET. The host runs each request on a worker thread and hands its completion to the
// plug-in on the main thread, through the procedure given when the request started. A request stays the
// host's until the plug-in releases it; a request released before it completes is abandoned and its
// completion is never delivered.

#include "platform/suites/runtime/handles.h"
#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kQorInternetSuite = "Qor Internet Suite";
inline constexpr int kQorInternetSuiteVersion = 1;

using QorRequestProc = void (*)(QorHandle request);

enum QorRequestState : std::int32_t {
    kQorRequestPending = 0,
    kQorRequestSucceeded = 1,  // a reply with a status below 400
    kQorRequestFailed = 2,     // no reply, or an error status; the error text says why
};

struct QorInternetSuite {
    QorErr (*startGet)(void* pluginRef, const char* url, QorRequestProc done, QorHandle* request);
    QorErr (*release)(QorHandle request);
    std::int32_t (*state)(QorHandle request);
    // The HTTP status of the reply (0 when none came).
    std::int32_t (*status)(QorHandle request);
    // The reply's body, byte for byte (valid until the request is released).
    QorErr (*body)(QorHandle request, const char** data, std::uint64_t* size);
    const char* (*errorText)(QorHandle request);
    const char* (*url)(QorHandle request);
};

}  // extern "C"
