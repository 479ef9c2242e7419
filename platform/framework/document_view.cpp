/*
 * Forwards view queries and changes to the host's document view suite, passing the stored document
 * id each time. Nothing is cached, and a missing suite yields a neutral value or no action.
 */
#include "platform/framework/document_view.h"

#include "platform/framework/document_suite_access.h"

namespace hdi::core {

using internal::documentViewSuite;

// The id is looked up among the open documents, so a view becomes empty once its document is no
// longer listed, even though doc_ is unchanged.
bool DocumentView::isEmpty() const {
    const auto* d = internal::documentSuite();
    if (!d || doc_ == 0) return true;
    for (int i = 0, n = d->count(); i < n; ++i)
        if (d->at(i) == doc_) return false;
    return true;
}

double DocumentView::zoom() const {
    const auto* s = documentViewSuite();
    const double z = s ? s->zoom(doc_) : 0.0;
    // Zero or a negative answer becomes 1.0, so callers can divide by the zoom.
    return z > 0 ? z : 1.0;
}
void DocumentView::setZoom(double zoom) {
    if (const auto* s = documentViewSuite()) s->setZoom(doc_, zoom);
}
ArtboardPoint DocumentView::center() const {
    const auto* s = documentViewSuite();
    return s ? s->center(doc_) : ArtboardPoint();
}
void DocumentView::setCenter(ArtboardPoint p) {
    if (const auto* s = documentViewSuite()) s->setCenter(doc_, p);
}
Rect DocumentView::bounds() const {
    const auto* s = documentViewSuite();
    return s ? s->viewBounds(doc_) : Rect();
}
ArtboardRect DocumentView::artboardBounds() const {
    const auto* s = documentViewSuite();
    return s ? s->visibleArtboardRect(doc_) : ArtboardRect();
}
Point DocumentView::artboardToView(ArtboardPoint p) const {
    const auto* s = documentViewSuite();
    // Without a live document (10, 20) comes back as (10, 20), here and in viewToArtboard().
    if (!s || isEmpty()) return {p.x, p.y};
    return s->artboardToView(doc_, p);
}
ArtboardPoint DocumentView::viewToArtboard(Point p) const {
    const auto* s = documentViewSuite();
    if (!s || isEmpty()) return {p.x, p.y};
    return s->viewToArtboard(doc_, p);
}

}  // namespace hdi::core
