#pragma once
// The timed pause after a write to the TNC.  Every command line goes to the
// TNC without a line end and is followed by TncPause(0.05), which sends the
// carriage return; the short pauses are stretched at low TNC baud rates.
#include <string>
#include <string_view>

namespace kivu {

struct Station;

// The stretch of a pause below 0.1 s, from the TNC baud rate compared as text:
// "4800" gives 2, "2400" 4, any text that sorts at or before "1200" (so "1200",
// "110", "") 8, every other text ("9600", "300", "19200") 1.
int TncBaudFactor(const std::string& baud_text);

// Pauses seconds on the station clock.  Exactly 0.05 s first writes a carriage
// return to the TNC port (when there is one); below 0.1 s the pause is
// multiplied by TncBaudFactor.  When the clock goes backwards during the pause
// (midnight, or the operator set it back) the pause starts again from there.
void TncPause(Station& st, float seconds);

// Sends one command line: the text to the TNC port without a line end (nothing
// when there is no port), then TncPause(0.05), which ends the line.
void TncCommand(Station& st, std::string_view line);

}  // namespace kivu
