#pragma once
// An NMEA log replayed in real time: each line optionally led by "@SECONDS "
// (seconds after the start).  A log captured from a receiver has no times:
// a new second then starts at every sentence of the type the log opens
// with (a receiver sends the same sentences every second, in the same
// order).  "#" lines and blank lines are skipped; lines go out with CR LF.
#include <string>
#include <vector>

namespace gpssim {

struct TimedLine {
  double at_s = 0;
  std::string line;  // with CR LF
};

std::vector<TimedLine> ParseNmeaLog(const std::string& text);

}  // namespace gpssim
