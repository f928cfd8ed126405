#pragma once
// The CW COMMANDS menu of CONTROLS.
namespace kivu {

struct Station;

// Enable, Disable, FREQ(dx) (only in DX-cluster mode), Setspeed, Test; the
// status rows are drawn again when a choice changed one of their fields.
void CwMenu(Station& st);

}  // namespace kivu
