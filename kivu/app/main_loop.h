#pragma once
// The main loop: the only loop of the station.  One pass runs the timed work,
// the pending NMEA plot, the TNC receive pass, the mouse, one key command and
// the port-2 devices; it never blocks on a device.

namespace kivu {

struct Station;

struct LoopLimits {
  double linger_s = 0;  // after a key script has ended, run this long, then stop
};

// Runs passes until the program ends: the quit command, the operator's answer
// to an unexpected error, the window being closed, or a finished key script.
void MainLoop(Station& st, const LoopLimits& limits);
// One pass of the main loop.
void MainLoopPass(Station& st);

}  // namespace kivu
