#include "core/global_settings.h"

#include "platform/framework/current_document.h"

namespace qor {

namespace {
// The current view's zoom; 1 when there is no document to ask, so tolerances keep their size.
double currentZoom() {
    if (hdi::core::documentCount() <= 0) return 1;
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    const double zoom = doc ? doc->currentView().zoom() : 1;
    return zoom > 0 ? zoom : 1;
}
}  // namespace

double toZoomed(double value) {
    return value * currentZoom();
}

double fromZoomed(double value) {
    return value / currentZoom();
}

}  // namespace qor
