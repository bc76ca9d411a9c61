// The headless front end: no window, GL or audio; fixed frame steps so runs
// with the same seed are identical. Used by tests, the autopilot and CI.
#pragma once
#include "app/options.h"

namespace tt::app {
int RunHeadless(const Options& options);
}
