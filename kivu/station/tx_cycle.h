#pragma once
// The transmit cycle the periodic pass runs, the operator's XMT menu and the
// net-control step.
namespace kivu {

struct Station;

// After midnight the due times restart from the new day; then, with
// transmission on or forced, the status and position beacons, the due own
// objects and the due messages, in that order.  ForceXmt is cleared.
void TxCycle(Station& st);

// "XMT WHICH": forces one kind of transmission, refused when the last one
// was at most 8 whole seconds ago.
void XmtMenu(Station& st);

// With net control on, every NetconCycle seconds the next "*" entry of
// PosList from the slot reached is sent as an object.
void NetconStep(Station& st);

}  // namespace kivu
