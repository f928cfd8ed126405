#pragma once
// The rules of a read of the GPS on port 2, apart from the port itself: when
// a read is due, how much stale input goes first, how long the read may take
// and how a line is cleaned before it is decoded.
#include <string>
#include <string_view>

namespace kivu {

inline constexpr int kGpsMinWaiting = 40;        // characters that make a read worth while
inline constexpr int kGpsStaleAbove = 500;       // more waiting than this is old news
inline constexpr int kGpsStaleChunk = 250;       // thrown away at a time
inline constexpr double kGpsReadLimit_s = 3.0;   // a read ends without a complete fix
inline constexpr const char* kGettingFixNotice = " Getting NMEA fix... ";

// A read is due when more than 40 characters wait and more than refresh_s
// seconds have passed since the last one, unless the GPS is paused.
inline bool GpsReadDue(int waiting, double since_last_read_s, double refresh_s, bool paused) {
  return !paused && waiting > kGpsMinWaiting && since_last_read_s > refresh_s;
}

// The characters to throw away before a read: 250 at a time while more than 500 wait.
inline int StaleCharacters(int waiting) {
  int stale = 0;
  while (waiting - stale > kGpsStaleAbove) stale += kGpsStaleChunk;
  return stale;
}

// A line as the decoder takes it: a leading character below a blank (the
// line feed after the previous line's carriage return) is dropped, and so is
// the line end.
inline std::string GpsLine(std::string_view raw) {
  if (!raw.empty() && static_cast<unsigned char>(raw.front()) < ' ') raw.remove_prefix(1);
  while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\n')) raw.remove_suffix(1);
  return std::string(raw);
}

}  // namespace kivu
