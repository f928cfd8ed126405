#pragma once
// What the satellite page ("SATS") shows of the receiver's sentences: each
// known type on its own text row, and from GSV the satellites in view by
// elevation and azimuth with their signal.
//
//   $GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74
//          total, this one, in view, then per satellite: number, elevation,
//          azimuth, signal (dB; empty while not tracked)
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kivu {

// The text row of a sentence: its type's place in "000,GSA,RME,VTG,RMC,GGA,GSV"
// (GSA 1 .. GSV 6); 0 for a sentence the page does not show.
int SatsRow(std::string_view sentence);

struct SatelliteInView {
  int number = 0;
  int elevation_deg = 0;         // 0..90
  int azimuth_deg = 0;           // 0..359, true
  std::optional<int> signal_db;  // absent while not tracked
};

// One GSV sentence: its place in the talker's cycle and its satellites.
struct GsvPart {
  std::string talker;  // "GP", "GL", ...
  int sentence = 0;    // 1 .. total
  int total = 0;
  std::vector<SatelliteInView> satellites;
};
// Nothing for a sentence that is no GSV, has a wrong checksum or no number
// of its place in the cycle; the entries that are not numbers in range are
// left out.
std::optional<GsvPart> ReadGsv(std::string_view sentence);
// The satellites of a GSV sentence (none when ReadGsv gives nothing).
std::vector<SatelliteInView> GsvSatellites(std::string_view sentence);

// The satellites in view as the GSV cycles tell them.  The first sentence of
// a talker's cycle replaces what that talker said before, so that a receiver
// of two systems (GP and GL sentences) shows both; a satellite is listed once.
class SatsSky {
 public:
  static constexpr std::size_t kMaxTalkers = 4;
  static constexpr std::size_t kMaxPerTalker = 36;

  void Take(const GsvPart& part);
  // Every talker's satellites, the talkers in the order first heard.
  std::vector<SatelliteInView> satellites() const;

 private:
  std::vector<std::pair<std::string, std::vector<SatelliteInView>>> talkers_;
};

}  // namespace kivu
