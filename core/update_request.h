#pragma once
// One HTTP request of the preferences object (an update check or the reachability request of a download)
// and what it was for. Shared by the files that start, answer and free requests.

#include "core/base_prefs.h"

#include "platform/framework/net/internet_get.h"

#include <memory>
#include <string>

namespace mv {

// One HTTP request and what it was for; its callbacks find their own request, never another's.
struct mvBasePrefs::Request {
    enum class Kind { Check, Download };
    mvBasePrefs* owner = nullptr;
    Kind kind = Kind::Check;
    bool manual = false;
    std::string url;
    std::unique_ptr<hdi::core::InternetGET> get;

    // The owner frees this request before it handles the answer: nothing here is touched afterwards.
    void onResponse() { owner->requestAnswered(this, true); }
    void onFailure() { owner->requestAnswered(this, false); }
};

}  // namespace mv
