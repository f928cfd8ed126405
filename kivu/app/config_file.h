#pragma once
// The configuration file "\CFIG790.XXX": every operator setting in 36 text
// lines, read once at start-up and written when the operator saves.  Three
// kinds of line: plain (the text itself), list (items separated by commas,
// numbers with a leading blank when not negative, texts in double quotes) and
// number-and-note (a number followed by a fixed note).
#include <string>
#include <string_view>
#include <vector>

#include "kivu/station/file_lines.h"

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

// A line of the file that failed its check, and why.
using ConfigProblem = LineProblem;

// Reads the lines in the order of the layout into the same places.  A line is
// taken whole or not at all: one that holds a control character, a number
// that is not a number or is outside its range, or a text not of its form
// (a call sign, a port, a baud rate, plain text for the TNC) changes nothing
// and is returned with the reason.  Lines and items that are missing leave
// their values as they were.  Line 3 is kept only when it starts with
// "MAPLIST"; after line 32 the stamps are refreshed and the own position
// record gets "@" + ZuluStamp in columns 11-18.
std::vector<ConfigProblem> ParseConfig(Station& st, const std::vector<std::string>& lines);

// Why line 1 gives no own call sign (3 to 9 letters, digits or "-" in
// columns 1-9); "" when it does.  A file without one is no configuration.
std::string OwnCallProblem(std::string_view line);

// The lines of a formatted file that would break its line structure (a
// control character inside a line, or not 36 lines); empty when it may be
// written.
std::vector<ConfigProblem> UnwritableLines(const std::string& text);

// Start-up: blanks HeardHours, reads the symbol drawing strings and the
// configuration file.  False when the file does not exist or holds no own
// call sign (empty, or garbage): the first-run setup runs then.  Lines that
// fail their checks are named on the screen and on the operator's terminal;
// other read errors go to the error handler and the values read so far stay.
bool LoadConfig(Station& st);

// The SETUP menu's SAVE: asks for the extension, writes the file, and makes
// the saved view the one End restores.  A setting that would break the
// file's line structure stops the save with a message; the old file stays.
void SaveConfig(Station& st);

}  // namespace kivu
