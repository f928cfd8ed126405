#pragma once
// Morse announcements on the PC speaker: new traffic, grid squares and DX
// spots sounded for an operator who is not watching the screen.  Nothing is
// sent over the radio.
#include <string>
#include <string_view>

namespace kivu {

struct Settings;
struct Station;

// The International Morse code of A-Z, 0-9 and . , = / ?, as one text in
// which each character is followed by its elements: "*" a dot, "-" a dash, a
// blank a word-space element.  The blank's own entry (three blank elements)
// comes first, so that no other entry runs into it.
inline constexpr std::string_view kMorseTable =
    "    A*-B-***C-*-*D-**E*F**-*G--*H****I**J*---K-*-L*-**M--N-*O---P*--*Q--*-R*-*S***T-U**-V***-W*--"
    "X-**-Y-*--Z--**0-----1*----2**---3***--4****-5*****6-****7--***8---**9----*.*-*-*-,--**--=-***-"
    "/-**-*?**--**";

// The elements of a character (taken in capitals) in the table, at most 16;
// "" when the table has no entry for it.
std::string MorseElements(char ch);

// Sounds text in Morse at CwSpeed words per minute (raised to 5 and stored
// when lower), showing " Paused - Sending CW" top right meanwhile.  Returns
// when the last tone has ended.  One dot lasts 15 / speed clock ticks; a dot
// sounds one dot and a dash three at 800 Hz, a blank element is three dots of
// silence, each element is followed by one dot of silence and each character
// by three more.  Characters without a code are skipped without a pause.
void SendMorse(Station& st, const std::string& text);

// With CwEnabled: echoes the newest TrafficLog line on the bottom row and
// sounds "de " + its sender (9 characters) + its text from column 25.
void AnnounceTraffic(Station& st);

// Sounds "test de " + the own call.
void SendMorseTest(Station& st);

// The speed becomes wpm when it is above 0 and at most the highest speed; a
// speed below the lowest is kept and raised when sending, one above the
// highest would make the dot vanish.  False, and the speed stays, otherwise.
bool SetCwSpeed(Settings& s, float wpm);

// In DX-cluster mode the FREQ choice (CwDxFreq) is switched over; false, and
// nothing changes, in any other mode.
bool ToggleCwDxFreq(Settings& s);

}  // namespace kivu
