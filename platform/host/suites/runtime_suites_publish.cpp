/*
 * Registers the runtime suite tables by calling one publish function per suite group; a new group
 * needs its call added here as well.
 */
#include "platform/host/suites/runtime_suites_internal.h"

namespace qorhost {

void publishRuntimeSuites(SuiteRegistry& registry) {
    suites::publishFrameworkSuites(registry);
    suites::publishTransformAgainSuite(registry);
    suites::publishUndoSuite(registry);
    suites::publishUserSuite(registry);
    suites::publishActionManagerSuite(registry);
    suites::publishPreferenceSuite(registry);
    suites::publishFolderSuite(registry);
    suites::publishPeerSuite(registry);
}

}  // namespace qorhost
