#include "core/global_settings.h"

#include "platform/framework/current_document.h"

namespace qor {

namespace {
// The current view's zoom, or 0 when there is no document to ask.
double currentZoom() {
    if (hdi::core::documentCount() <= 0) return 0;
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    return doc ? doc->currentView().zoom() : 0;
}
}  // namespace

double toZoomed(double value) {
    const double zoom = currentZoom();
    return zoom > 0 ? value * zoom : 1;
}

double fromZoomed(double value) {
    const double zoom = currentZoom();
    return zoom > 0 ? value / zoom : 1;
}

}  // namespace qor
