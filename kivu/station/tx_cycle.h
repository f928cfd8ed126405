#pragma once
// The transmit cycle the periodic pass runs, the forced transmissions of the
// XMT menu and the net-control step.
#include <optional>

namespace kivu {

struct Station;

// After midnight the due times restart from the new day; then, with
// transmission on or forced, the status and position beacons, the due own
// objects and the due messages, in that order.  ForceXmt is cleared.
void TxCycle(Station& st);

// What a forced transmission sends: the whole cycle (nothing in space mode),
// the due messages and bulletins, the due messages only, the position or
// status beacon, or every own object.
enum class XmtKind { kAll, kBulletins, kMessages, kPosit, kStatus, kObjects };

// The seconds still to wait (0-8) when the last forced transmission was at
// most 8 whole seconds ago; none when another may go now.
std::optional<int> ForcedXmtWait(const Station& st);

// Sends one kind at once, whatever its timers say, and notes the time.
void ForceXmt(Station& st, XmtKind kind);

// With net control on, every NetconCycle seconds the next "*" entry of
// PosList from the slot reached is sent as an object.
void NetconStep(Station& st);

}  // namespace kivu
