#pragma once
// Framework internals shared by its pieces: the host's runtime suites (nullptr without a host) and the state
// of the message being handled.

#include "platform/framework/suite_access.h"
#include "platform/suites/ai/action_manager_suite.h"
#include "platform/suites/ai/preference_suite.h"
#include "platform/suites/ai/transform_again_suite.h"
#include "platform/suites/ai/undo_suite.h"
#include "platform/suites/ai/user_suite.h"
#include "platform/suites/runtime_suites.h"

namespace hdi::core::internal {

inline const QorNotifierSuite* notifierSuite() { return suite<QorNotifierSuite>(kQorNotifierSuite, kQorNotifierSuiteVersion); }
inline const QorMenuSuite* menuSuite() { return suite<QorMenuSuite>(kQorMenuSuite, kQorMenuSuiteVersion); }
inline const QorToolSuite* toolSuite() { return suite<QorToolSuite>(kQorToolSuite, kQorToolSuiteVersion); }
inline const QorAnnotatorSuite* annotatorSuite() { return suite<QorAnnotatorSuite>(kQorAnnotatorSuite, kQorAnnotatorSuiteVersion); }
inline const QorDrawingSuite* drawingSuite() { return suite<QorDrawingSuite>(kQorDrawingSuite, kQorDrawingSuiteVersion); }
inline const QorKeySuite* keySuite() { return suite<QorKeySuite>(kQorKeySuite, kQorKeySuiteVersion); }
inline const QorTimerSuite* timerSuite() { return suite<QorTimerSuite>(kQorTimerSuite, kQorTimerSuiteVersion); }
inline const QorApplicationSuite* applicationSuite() { return suite<QorApplicationSuite>(kQorApplicationSuite, kQorApplicationSuiteVersion); }
inline const AIUserSuite* userSuite() { return suite<AIUserSuite>(kAIUserSuite, kAIUserSuiteVersion); }
inline const AIUndoSuite* undoSuite() { return suite<AIUndoSuite>(kAIUndoSuite, kAIUndoSuiteVersion); }
inline const AIPreferenceSuite* preferenceSuite() { return suite<AIPreferenceSuite>(kAIPreferenceSuite, kAIPreferenceSuiteVersion); }

// The host's record of this plug-in; nullptr outside start-up .. shut-down.
void* pluginRef();

// The draw context of the draw message being handled (0 outside one).
QorHandle currentDrawContext();
void setCurrentDrawContext(QorHandle context);

// The last tool event seen.
const QorToolMessage& lastToolEvent();
void setLastToolEvent(const QorToolMessage& m);

}  // namespace hdi::core::internal
