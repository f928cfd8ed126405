#pragma once
// KIVU.INI in the station directory: the station's own settings that the
// configuration file has no place for.  The configuration file keeps the
// layout every stored CFIG790 file has and is read and written back byte
// for byte; what the program has gained since lives here, one setting a
// line:
//
//   ; KIVU's own settings (the configuration file has no place for them).
//   ; MessageForm: new (today's stations) or old (a net of old stations).
//   MessageForm=new
//
// Names and values are case-blind, blanks around them are dropped; blank
// lines and lines beginning ";" are comments.  Lines the program does not
// know are told and kept as they are when it writes the file again.
#include <string>
#include <vector>

#include "kivu/model/settings.h"
#include "kivu/station/file_lines.h"

namespace kivu {

struct Station;

inline constexpr const char* kStationIniName = "\\KIVU.INI";

// Takes the settings the lines hold into s; a line that is not taken
// leaves its setting as it was and is returned with the reason.
std::vector<LineProblem> ReadStationIni(Settings& s, const std::vector<std::string>& lines);

// The file's text (CR LF ends) with the message form set: a MessageForm line
// gets the new value, every other line stays as it was; without one (or
// without a file) the line is added.
std::string StationIniWith(const std::vector<std::string>& lines, MessageForm form);

// Start-up, after the configuration file: reads KIVU.INI when there is one.
// Bad lines are named on the screen and on the operator's terminal and keep
// their defaults.
void LoadStationIni(Station& st);

// Writes the station's message form to KIVU.INI at once (the operator's
// choice holds from the next start on).  A file that exists but cannot be
// read is not written over; false then, or when the write failed.
bool SaveMessageForm(Station& st);

}  // namespace kivu
