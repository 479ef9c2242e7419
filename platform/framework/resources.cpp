/*
 * Passes the plug-in's files to the host one by one, or none without a resource suite.
 */
#include "platform/framework/resources.h"

#include "platform/framework/client_hooks.h"
#include "platform/framework/runtime_internal.h"

#include <string>

namespace hdi::core::internal {

void handResourcesToHost(void* pluginRef) {
    const auto* rs = suite<QorResourceSuite>(kQorResourceSuite, kQorResourceSuiteVersion);
    if (!rs) return;
    for (const ResourceFile& f : qor::pluginResources()) {
        // A string_view need not end in a null, which c_str() supplies.
        const std::string name(f.name);
        rs->addResource(pluginRef, name.c_str(), f.bytes.data(), f.bytes.size());
    }
}

}  // namespace hdi::core::internal
