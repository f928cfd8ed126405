#pragma once
// The station's device monitor: a plain screen that shows what the ports
// bring, passes typed keys to the TNC on COM1 and quits on Esc.  It runs
// until the station's start-up and main loop take over the program.
#include "shared/platform/platform.h"

namespace kivu {

struct MonitorOptions {
  double linger_s = 0;  // after a key script ends, run this long, then stop
};

// Returns when Esc is pressed, the window is closed, or a key script has ended
// and the linger time has passed.
void RunDeviceMonitor(platform::Platform& p, const MonitorOptions& options);

}  // namespace kivu
