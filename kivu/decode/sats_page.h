#pragma once
// What the satellite page ("SATS") shows of the receiver's sentences: each
// known type on its own text row, and from GSV the satellites in view by
// elevation and azimuth with their signal.
//
//   $GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74
//          total, this one, in view, then per satellite: number, elevation,
//          azimuth, signal (dB; empty while not tracked)
#include <optional>
#include <string_view>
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

// The satellites of a GSV sentence; none from one whose checksum is wrong,
// and none of the entries that are not numbers in range.
std::vector<SatelliteInView> GsvSatellites(std::string_view sentence);

}  // namespace kivu
