#pragma once
// The host services the framework itself relies on (beyond the "AI ..." suites the plug-in acquires by name).

#include "platform/suites/runtime/annotator_suite.h"
#include "platform/suites/runtime/application_suite.h"
#include "platform/suites/runtime/key_suite.h"
#include "platform/suites/runtime/menu_suite.h"
#include "platform/suites/runtime/messages.h"
#include "platform/suites/runtime/notifier_suite.h"
#include "platform/suites/runtime/resource_suite.h"
#include "platform/suites/runtime/timer_suite.h"
#include "platform/suites/runtime/tool_suite.h"
