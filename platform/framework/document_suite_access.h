/*
 * Pairs each suite type here with the name and version it is requested under, so that callers
 * cannot mix them up. The accessors keep no pointer of their own; callers ask again for each
 * operation and test the result before using it, as DocumentView does.
 */
#pragma once
// The document suites as the framework acquires them; nullptr when the host lacks one.

#include "platform/framework/suite_access.h"
#include "platform/suites/document_suites.h"

namespace hdi::core::internal {

inline const qorsuite::ArtSuite* artSuite() {
    return suite<qorsuite::ArtSuite>(qorsuite::kArtSuiteName, qorsuite::kArtSuiteVersion);
}
inline const qorsuite::PathSuite* pathSuite() {
    return suite<qorsuite::PathSuite>(qorsuite::kPathSuiteName, qorsuite::kPathSuiteVersion);
}
inline const qorsuite::DictionarySuite* dictionarySuite() {
    return suite<qorsuite::DictionarySuite>(qorsuite::kDictionarySuiteName, qorsuite::kDictionarySuiteVersion);
}
inline const qorsuite::DocumentSuite* documentSuite() {
    return suite<qorsuite::DocumentSuite>(qorsuite::kDocumentSuiteName, qorsuite::kDocumentSuiteVersion);
}
inline const qorsuite::DocumentViewSuite* documentViewSuite() {
    return suite<qorsuite::DocumentViewSuite>(qorsuite::kDocumentViewSuiteName, qorsuite::kDocumentViewSuiteVersion);
}

}  // namespace hdi::core::internal
