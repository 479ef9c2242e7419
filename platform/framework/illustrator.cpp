/*
 * Static wrappers that pass each question or request to the host's application suite, or to the
 * timer suite for the time. They keep no state, and a missing suite gives an empty string, zero,
 * false or no action. Text is copied into a std::string, with null turned into empty text.
 */
#include "platform/framework/illustrator.h"

#include "platform/framework/current_document.h"
#include "platform/framework/runtime_internal.h"

namespace hdi::core {

std::string Illustrator::appName() {
    const auto* app = internal::applicationSuite();
    // The function pointer is tested as well, so a suite that leaves this entry null gives an
    // empty name.
    const char* t = app && app->appName ? app->appName() : nullptr;
    return t ? t : "";
}

int Illustrator::majorVersion() {
    const auto* app = internal::applicationSuite();
    return app ? app->majorVersion() : 0;
}

std::string Illustrator::versionText() {
    const auto* app = internal::applicationSuite();
    const char* t = app ? app->versionText() : nullptr;
    return t ? t : "";
}

std::string Illustrator::machineID() {
    const auto* app = internal::applicationSuite();
    const char* t = app ? app->machineID() : nullptr;
    return t ? t : "";
}

std::uint32_t Illustrator::modifierKeys() {
    const auto* app = internal::applicationSuite();
    return app ? app->modifierKeys() : 0;
}

std::uint32_t Illustrator::mouseButtons() {
    const auto* app = internal::applicationSuite();
    return app ? app->mouseButtons() : 0;
}

Size Illustrator::screenSize() {
    const auto* app = internal::applicationSuite();
    Size s;
    // The host fills both fields through pointers; without a suite the default Size is returned.
    if (app) app->screenSize(&s.width, &s.height);
    return s;
}

int Illustrator::documentCount() {
    const auto* app = internal::applicationSuite();
    return app ? app->documentCount() : 0;
}

// The qualification is needed: a plain currentDocument() would find this member first and call
// itself without end.
CurrentDocument* Illustrator::currentDocument() { return hdi::core::currentDocument(); }

// Push and pop pass the same plug-in reference, so each push needs its own pop, on early returns
// too.
void Illustrator::pushAppContext() {
    if (const auto* app = internal::applicationSuite()) app->pushAppContext(internal::pluginRef());
}

void Illustrator::popAppContext() {
    if (const auto* app = internal::applicationSuite()) app->popAppContext(internal::pluginRef());
}

bool Illustrator::openURL(const std::string& url) {
    const auto* app = internal::applicationSuite();
    return app && app->openURL(url.c_str()) == kQorNoErr;
}

void Illustrator::focusDocumentWindow() {
    if (const auto* app = internal::applicationSuite()) app->focusDocumentWindow();
}

bool Illustrator::hasPlugin(const std::string& name) {
    const auto* app = internal::applicationSuite();
    return app && app->hasPlugin(name.c_str());
}

double Time::current() {
    // A result of 0.0 can also mean that there is no timer suite.
    const auto* ts = internal::timerSuite();
    return ts ? ts->timeOfDay() : 0.0;
}

}  // namespace hdi::core
