// The stand-in CADtools as a plug-in module of its own, for qorhost to load beside Quorvane: it names
// itself at start-up, as CADtools does, and answers Quorvane's questions with the fake's default values.

#include "fake_cadtools.h"

#include "platform/suites/runtime/application_suite.h"
#include "platform/suites/runtime/messages.h"

#include <cstring>

namespace {

qortest::FakeCad& cad() {
    static qortest::FakeCad c;
    return c;
}

QorErr nameSelf(SPMessageData& m) {
    const void* table = nullptr;
    if (!m.basic || m.basic->acquireSuite(kQorApplicationSuite, kQorApplicationSuiteVersion, &table) != kQorNoErr || !table)
        return kQorSuiteNotFound;
    const QorErr err = static_cast<const QorApplicationSuite*>(table)->setPluginName(m.pluginRef, "Hot Door CADtools");
    m.basic->releaseSuite(kQorApplicationSuite, kQorApplicationSuiteVersion);
    return err;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) QorErr PluginMain(const char* caller, const char* selector,
                                                                    void* message) {
    if (!caller || !selector || !message) return kQorBadParameter;
    if (std::strcmp(caller, kSPInterfaceCaller) == 0) {
        if (std::strcmp(selector, kSPStartupSelector) == 0) return nameSelf(*static_cast<SPMessageData*>(message));
        return kQorNoErr;
    }
    if (std::strcmp(caller, "HDI_CADTOOLS") != 0) return kQorUnhandledMsg;
    auto* m = static_cast<QorPluginToPluginMessage*>(message);
    // Nothing of what was asked is kept: a long session asks again at every document change.
    QorErr err = cad().answer(caller, selector, static_cast<unsigned char*>(m->data), m->size);
    cad().seen.clear();
    return err;
}
