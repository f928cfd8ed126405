#pragma once
// The weather station on port 2: one poll reads a record (an Ultimeter's last
// line, or a Davis's answer to "LOOP"), turns it into the own weather report
// from column 37 of the own position, brings the own position beacon forward
// when the weather changed, and logs the poll when the weather log is on.
#include <string>

namespace kivu {

struct Station;

// One poll of the station (AuxWx not none); nothing when port 2 is absent.
void PollWeatherStation(Station& st);

// The one-line weather display on the message row: the own station's name
// and the texts of its weather report.
void ShowWeatherLine(Station& st);

// The weather log of a day: "logs\WX" + the day of the month + ".LOG", from
// LocalStampSp (DDHHMM).  Each poll appends the own record.
std::string WxLogName(const std::string& local_stamp_sp);

}  // namespace kivu
