// Notes of art, through the host's art suite.

#include "platform/framework/art.h"
#include "platform/framework/suite_access.h"
#include "platform/suites/ai/art_suite.h"

namespace hdi::core {

namespace {
// Looked up again on every call and may be null, so each caller tests the pointer before using it.
const qorsuite::ai::ArtSuite* hostArtSuite() {
    return internal::suite<qorsuite::ai::ArtSuite>(qorsuite::ai::kArtSuiteName, qorsuite::ai::kArtSuiteVersion);
}
}  // namespace

// Text the host wrote before reporting an error is dropped; the caller then gets an empty string.
std::string Art::note() const {
    const auto* s = hostArtSuite();
    std::string text;
    if (!s || isEmpty() || s->getNote(id_, &text) != kQorNoErr) return {};
    return text;
}

bool Art::hasNote() const {
    const auto* s = hostArtSuite();
    bool has = false;
    return s && !isEmpty() && s->hasNote(id_, &has) == kQorNoErr && has;
}

// An empty text is handed on unchanged, with no branch for it here.
void Art::setNote(const std::string& utf8) {
    if (const auto* s = hostArtSuite(); s && !isEmpty()) s->setNote(id_, utf8);
}

void Art::deleteNote() {
    if (const auto* s = hostArtSuite(); s && !isEmpty()) s->deleteNote(id_);
}

}  // namespace hdi::core
