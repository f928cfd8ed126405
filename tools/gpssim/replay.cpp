/*
 * Turns log text into lines paired with the second each is due. A line's own time sets a running
 * clock; without one, the clock gains a second whenever the sentence type of the first untimed
 * line comes round again. Lines stay in log order and are not sorted by time.
 */
#include "tools/gpssim/replay.h"

#include <cstdlib>
#include <sstream>

namespace gpssim {
namespace {

// "@12.5 " in front: the time and the rest; false when the line has none.
bool LeadingTime(const std::string& line, double* at_s, std::string* rest) {
  if (line.empty() || line[0] != '@') return false;
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos) return false;
  char* end = nullptr;
  const std::string number = line.substr(1, blank - 1);
  const double value = std::strtod(number.c_str(), &end);
  // The end check refuses "12x", and !(value >= 0) also refuses NaN, which strtod accepts.
  if (number.empty() || end != number.c_str() + number.size() || !(value >= 0)) return false;
  *at_s = value;
  *rest = line.substr(blank + 1);
  return true;
}

}  // namespace

std::vector<TimedLine> ParseNmeaLog(const std::string& text) {
  std::vector<TimedLine> lines;
  std::istringstream in(text);
  std::string line, cycle_type;
  double second = 0;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    double at_s = 0;
    std::string sentence;
    if (LeadingTime(line, &at_s, &sentence)) {
      second = at_s;
    } else {
      sentence = line;
      const std::string type = sentence.substr(0, 6);
      if (cycle_type.empty()) {
        cycle_type = type;
      } else if (type == cycle_type) {
        // Untimed GGA, RMC, GGA, RMC come out at 0, 0, 1, 1.
        second += 1;
      }
    }
    lines.push_back({second, sentence + "\r\n"});
  }
  return lines;
}

}  // namespace gpssim
