#pragma once
// Direction finding at the station: the DF unit on port 2 read into the own
// DF report, DFjr bearings heard on the TNC port, the unit that signals a
// reading on the TNC port's DSR line, and the vehicle heading the relative
// bearings are turned with.
#include <string>

#include "kivu/model/station_tables.h"  // Line80

namespace kivu {

struct Station;

// One reading pass of the DF unit on port 2 (Doppler Systems, DFjr or
// TORVE): the readings waiting are averaged and written as the own DF report.
void ReadDfUnit(Station& st);
// An averaged relative bearing into the own DF report (slot 0), shown on the
// message row; tag "/DSInc DF", "/TORVE DF" or "/DFjr".
void DfBearingReport(Station& st, float relative_bearing_deg, int hits, int quality, const std::string& tag);
// A unit on the TNC port signals a reading by dropping DSR: it is read then.
// A TNC port that cannot report DSR is not watched (said once).
void DsrWatch(Station& st);
inline constexpr const char* kNoDsrOnTncPort =
    "The TNC port reports no DSR line: the DF unit on it is not read.";
// The DF step of the position-edit dialog for an entry with the DF symbol:
// a typed bearing (true, "R" relative, "M" magnetic) with its quality, or
// "0" for an omni reading with the signal-strength questions.
void DfBearingQuestions(Station& st, Line80* record);
// INPUTS "DF": the bearing questions for the own record.
void EnterDfBearing(Station& st);
// F5 on the map: a fade point at the cursor, an own object named by the
// own call, the configuration letter and the number.
void NewFadePoint(Station& st);
// INPUTS MYdata "Heading": the vehicle heading, also at column 38 of the own record.
void EnterHeading(Station& st);

}  // namespace kivu
