#pragma once
// The configuration file "\CFIG790.XXX": every operator setting in 36 text
// lines, read once at start-up and written when the operator saves.  Three
// kinds of line: plain (the text itself), list (items separated by commas,
// numbers with a leading blank when not negative, texts in double quotes) and
// number-and-note (a number followed by a fixed note).
#include <string>
#include <string_view>
#include <vector>

namespace kivu {

struct Station;

inline constexpr int kConfigLines = 36;

// "\CFIG790." + the extension chosen on the command line (or by the last save).
std::string ConfigFileName(const Station& st);

// The three-character extension a save answer asks for: an empty answer (or
// a bare "/") is "KIV", a leading "/" is dropped, and the first three
// characters are kept, padded with blanks ("MO" gives "MO ").
std::string ConfigExtensionFor(std::string_view answer);

// The file's text, lines 1-36 with CR LF ends, from the station's settings,
// its own records (PosList and LatestList slot 0) and DigitViews 3, 5, 7, 9.
std::string FormatConfig(const Station& st);

// Reads the lines in the order of the layout into the same places.  Whatever
// is missing, garbled or not a number leaves its value as it was.  Line 3 is
// kept only when it starts with "MAPLIST"; after line 32 the stamps are
// refreshed and the own position record gets "@" + ZuluStamp in columns 11-18.
void ParseConfig(Station& st, const std::vector<std::string>& lines);

// Start-up: blanks HeardHours, reads the symbol drawing strings and the
// configuration file.  False when the file does not exist (the first-run
// setup runs then); other read errors go to the error handler and the values
// read so far stay.
bool LoadConfig(Station& st);

// The SETUP menu's SAVE: asks for the extension, writes the file, and makes
// the saved view the one End restores.
void SaveConfig(Station& st);

}  // namespace kivu
