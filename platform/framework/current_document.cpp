/*
 * Answers questions about a document and changes it by passing its id to the host's document
 * suite. currentDocument() asks the host for the current id and wraps it; the methods then work on
 * that stored id, even if the user has since moved to another document. The suite is fetched on
 * each call, and without it queries fall back to fixed defaults and changes are skipped. Art ids
 * coming back are wrapped as Art handles.
 */
#include "platform/framework/current_document.h"

#include "platform/framework/document_suite_access.h"

namespace hdi::core {

using internal::documentSuite;

namespace {
// Keeps the host's order and length; ids are wrapped without checking that their art still exists.
std::vector<Art> toArt(const std::vector<qorsuite::ArtID>& ids) {
    std::vector<Art> out;
    out.reserve(ids.size());
    for (auto id : ids) out.emplace_back(id);
    return out;
}
}  // namespace

int documentCount() {
    const auto* s = documentSuite();
    return s ? s->count() : 0;
}

CurrentDocument* currentDocument() {
    // One shared object serves all callers, so a pointer kept from an earlier call shows the new
    // document after the next successful one. Copy the object to hold on to a particular document.
    static CurrentDocument current;
    const auto* s = documentSuite();
    const qorsuite::DocID id = s ? s->current() : 0;
    // The shared object is left untouched here, so an older pointer still carries the previous id.
    if (id == 0) return nullptr;
    current = CurrentDocument(id);
    return &current;
}

// A non-zero id is not enough: the document may have been closed since, so the id is looked for
// among the open documents.
bool CurrentDocument::isEmpty() const {
    const auto* s = documentSuite();
    if (!s || doc_ == 0) return true;
    for (int i = 0, n = s->count(); i < n; ++i)
        if (s->at(i) == doc_) return false;
    return true;
}

std::vector<Art> CurrentDocument::selectedArt() const {
    const auto* s = documentSuite();
    return s ? toArt(s->selectedArt(doc_)) : std::vector<Art>();
}

bool CurrentDocument::hasSelection() const {
    const auto* s = documentSuite();
    return s && s->hasSelection(doc_);
}

void CurrentDocument::deselectAll() {
    if (const auto* s = documentSuite()) s->deselectAll(doc_);
}

std::vector<Art> CurrentDocument::matchingArt(const std::vector<MatchArtSpec>& specs) const {
    const auto* s = documentSuite();
    if (!s || specs.empty()) return {};
    std::vector<qorsuite::MatchSpec> raw;
    for (const auto& m : specs) raw.push_back({m.type, m.attributes});
    // A query has a single mode, taken from the first spec; the modes of later specs are not used.
    // The early return for an empty list also keeps front() valid.
    return toArt(s->matchingArt(doc_, raw, specs.front().mode));
}

void CurrentDocument::refresh() {
    if (const auto* s = documentSuite()) s->refresh(doc_);
}
void CurrentDocument::setModified(bool modified) {
    if (const auto* s = documentSuite()) s->setModified(doc_, modified);
}
bool CurrentDocument::isModified() const {
    const auto* s = documentSuite();
    return s && s->isModified(doc_);
}

bool CurrentDocument::isInIsolationMode() const {
    const auto* s = documentSuite();
    return s && s->isInIsolationMode(doc_);
}
Art CurrentDocument::isolatedArtParent() const {
    const auto* s = documentSuite();
    return s ? Art(s->isolatedArtParent(doc_)) : Art();
}
// art.id() is 0 for disposed art, so the host gets 0 and not a stale id.
bool CurrentDocument::enterIsolationMode(const Art& art, bool invertOthers) {
    const auto* s = documentSuite();
    return s && s->enterIsolationMode(doc_, art.id(), invertOthers);
}
bool CurrentDocument::exitIsolationMode() {
    const auto* s = documentSuite();
    return s && s->exitIsolationMode(doc_);
}

// Points are the answer without a suite, so callers always get a usable unit; colorModel() falls
// back to RGB in the same way.
int CurrentDocument::rulerUnits() const {
    const auto* s = documentSuite();
    return s ? s->rulerUnits(doc_) : qorsuite::kUnitPoints;
}
int CurrentDocument::colorModel() const {
    const auto* s = documentSuite();
    return s ? s->colorModel(doc_) : qorsuite::kColorModelRGB;
}
Art CurrentDocument::currentLayer() const {
    const auto* s = documentSuite();
    return s ? Art(s->currentLayerGroup(doc_)) : Art();
}
bool CurrentDocument::isCurrentLayerEditable() const {
    const auto* s = documentSuite();
    return s && s->isCurrentLayerEditable(doc_);
}
PathStyle CurrentDocument::currentPathStyle() const {
    PathStyle st;
    if (const auto* s = documentSuite()) s->currentPathStyle(doc_, st);
    return st;
}
void CurrentDocument::setCurrentPathStyle(const PathStyle& style) {
    if (const auto* s = documentSuite()) s->setCurrentPathStyle(doc_, style);
}
ai::Dictionary CurrentDocument::dictionary() const {
    const auto* s = documentSuite();
    return ai::Dictionary::adopt(s ? s->dictionary(doc_) : 0);
}
HitData CurrentDocument::hitTest(ArtboardPoint p, double tolerance, int request) const {
    const auto* s = documentSuite();
    if (!s) {
        // Without a suite the result still carries the point asked about, with its other fields
        // left at their defaults.
        qorsuite::HitResult r;
        r.point = p;
        return HitData(r);
    }
    return HitData(s->hitTest(doc_, p, tolerance, request));
}

}  // namespace hdi::core
