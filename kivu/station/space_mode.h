#pragma once
// Automatic space mode, which hurries the status beacon out while the
// space station (the first digipeater of the path) is in range, and the
// operator's ping of the stations in range.

namespace kivu {

struct Station;

// Once per periodic pass.  With SpaceAuto on: a space success recorded more
// than 600 s ago lapses; and while none is recorded, a hearing of the first
// digipeater within the last 9 s (each hearing once) sets StatusPeriod to
// 4 s and the next status at a random moment within 15 s.
void SpaceAutoStep(Station& st);

// OPERATIONS "Ping": one packet "Ping! de " + own call, which makes every
// station in range that hears it sound its alert, and the note "Ping!" on the
// bottom row.  Sent with automatic transmission off too, as every operator
// command is; refused in QRT and within 10 s of the last ping, when the
// hearers would not sound again.
void SendPing(Station& st);

}  // namespace kivu
