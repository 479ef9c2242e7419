/*
 * Forwards page loading and history steps to the host's web view, which keeps all the state, so an
 * empty handle ignores commands and reads an empty address.
 */
#include "platform/framework/ui/web_view.h"

#include "platform/framework/ui/ui_internal.h"

namespace hdi::core {

using internal::liveSuite;

WebView::WebView(const Rect& frame) : Widget(kQorWebViewWidget, frame, "") {}

void WebView::load(const std::string& url) {
    if (const auto* ws = liveSuite(s_)) ws->loadURL(s_->handle, url.c_str());
}

std::string WebView::currentURL() const {
    const auto* ws = liveSuite(s_);
    const char* u = ws ? ws->currentURL(s_->handle) : nullptr;
    return u ? u : "";
}

void WebView::reload() {
    if (const auto* ws = liveSuite(s_)) ws->reload(s_->handle);
}

bool WebView::goBack() {
    const auto* ws = liveSuite(s_);
    // False both when the host refuses the step and when the handle is empty.
    return ws && ws->goBack(s_->handle) == kQorNoErr;
}

bool WebView::goForward() {
    const auto* ws = liveSuite(s_);
    return ws && ws->goForward(s_->handle) == kQorNoErr;
}

}  // namespace hdi::core
