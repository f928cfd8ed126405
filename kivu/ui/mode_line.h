#pragma once
// The top-right countdown box, clock and mode box, refreshed on every
// periodic pass of the main loop.
#include <string>

namespace kivu {

struct Station;

// Seconds left before a transmission, written in at most two characters:
// below 60 s the seconds; below 600 s the last digit of the whole minutes and
// "m"; from 600 s a tens-of-minutes mark ("'" from 600 s, '"' from 1200 s,
// code 240 from 1800 s, "f" from 2400 s, code 175 from 3000 s) and that last
// digit.  Time already past shows as 0.
std::string CountdownText(float seconds_left);

// The countdowns after the label " ToGo:": "S" status, " P" position, " O"
// the soonest own object (4 blanks without objects), " M" the soonest
// outgoing message (4 blanks without messages or while transmitting is off),
// each value in 2 columns.
std::string CountdownsText(const Station& st);

// The mode box's text (prefix and mode), "" when no special mode is in force.
std::string ModeBoxText(const Station& st);

// The countdown box and the clock alone, from the present countdowns and
// time stamps: for a page shown again from its stored copy.  Nothing while
// dozing.
void ShowClockBox(Station& st);

// Refreshes the countdowns and sends a queued query, the clock, the
// positions page's time stamp, the GPS time reminder, the digipeat check and
// the mode box; nothing while dozing.
void UpdateModeLine(Station& st);

}  // namespace kivu
