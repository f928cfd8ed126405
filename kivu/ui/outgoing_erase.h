#pragma once
// The operator's erasing of an outgoing message line.
namespace kivu {

struct Station;

// The "E" key: the first acknowledged line goes; without one, the operator
// names the line (unless the key was "S"); an empty answer erases line 1 and
// sends the next one at once.  The messages page is drawn again.
void EraseOutgoing(Station& st);

}  // namespace kivu
