#pragma once
// An embedded web view: loads pages on its own (failures are shown by the view) and keeps a history.

#include "platform/framework/ui/widget.h"

namespace hdi::core {

class WebView : public Widget {
public:
    WebView() = default;
    explicit WebView(const Rect& frame);

    void load(const std::string& url);
    std::string currentURL() const;
    void reload();
    bool goBack();
    bool goForward();
};

}  // namespace hdi::core
