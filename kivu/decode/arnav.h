#pragma once
// ARNAV position units send each fix as a burst of short text records, one a
// line, each led by its record letter; an STX (character 2) comes before the
// first.  Positions count from the record letter (1):
//
//   AN 48 0738                   A: 2 N/S, 4-5 degrees, 7-8 minutes, 9-10 hundredths
//   BW 011 3100                  B: 2 E/W, 4-6 degrees, 8-9 minutes, 10-11 hundredths
//   C054                         C: course 2-4 ("-" among them: "000")
//   D012                         D: speed 2-4, the same
//   @b 01234                     @b: altitude in feet, 4-8
//   WHOME  N 48 0738 W 011 3100  W (over 25 characters): waypoint name 2-6,
//                                8 N/S, 10-11/13-14/15-16, 18 E/W, 20-22/24-25/26-27
//
// The burst becomes one position report of the station; a waypoint record
// becomes a follow-up line, a position report of the waypoint (symbol "o").
// Records with other letters, or whose numbers are not digits, are ignored.
#include <string>
#include <string_view>

namespace kivu {

// The reading of a burst from the TNC port: the notice, a pause of 0.2 s,
// records read while at least 4 characters wait, then a pause of 0.3 s and
// whatever has come meanwhile thrown away, at most 200 characters at a time.
inline constexpr const char* kArnavNotice = " PARSING ARNAV DATA";
inline constexpr double kArnavPause_s = 0.2;
inline constexpr double kArnavSettle_s = 0.3;
inline constexpr int kArnavMinWaiting = 4;
inline constexpr int kArnavDrainChunk = 200;

struct ArnavReport {
  std::string info;          // the information field: R + "/ARNAV data"
  std::string follow_up;     // NAME>KIVU:!...oWayPoint, "" when the burst had no waypoint
  std::string trace;         // "Parsing these ARNAV ID's: " + the record letters read
};

// One burst.  The longitude outlives a burst (a unit may send it less often);
// everything else starts afresh with Begin.
// The report's symbol: the second character of SsidSymbol, "'" when it gives "//".
inline char ArnavSymbol(std::string_view ssid_symbol) {
  return ssid_symbol.size() < 2 || ssid_symbol == "//" ? '\'' : ssid_symbol[1];
}

class ArnavDecoder {
 public:
  // A new burst; first_record is the handed-over record (from its letter, after the STX).
  void Begin(std::string_view first_record);
  void Record(std::string_view record);
  // The report for the burst: "@" + zulu_stamp + ... with symbol (the
  // station's SsidSymbol character, "'" when it gives none).
  ArnavReport Finish(std::string_view zulu_stamp, char symbol) const;

 private:
  std::string latitude_ = "0000.00N";
  std::string longitude_;
  std::string course_, speed_, altitude_;
  std::string waypoint_;
  std::string letters_;
};

}  // namespace kivu
