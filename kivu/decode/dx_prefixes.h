#pragma once
// The call-sign prefix table of the DX-cluster mode (SYSTEM\DXcalls.dat) and
// the position a spotted call gets from it.
//
//   "#1,",42,72        US call district 1 (W1, K1, N1, AA1 ... AG1)
//   "*3,",44,80        Canadian area 3 (VA3 ... VE3)
//   "JA1",36,-140      a call area of its own
//   "END",-16,48       the last entry, read too
// Each entry: prefix (cut to 3 characters, blank-padded), latitude and
// longitude in whole degrees, longitude west positive; ascending text order.
// A key takes the last entry not above it; a point with 0 degrees of
// latitude or longitude is "no position".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kivu/model/dx_cluster_state.h"

namespace platform {
class Random;
}

namespace kivu::dx {

inline constexpr const char* kDxPrefixFile = "SYSTEM\\DXcalls.dat";

// The table from the file's text.  Reading stops after "END".
DxPrefixTable ReadDxPrefixTable(std::string_view text);
// The table of a missing file: empty, with error 53 and its message.
DxPrefixTable MissingDxPrefixTable();

// The key of a spotted call (blank-padded): its first three characters,
// except that calls from "VA " to "VEZ" become "*" + d + "," and calls from
// "A: " to "AG ", "K/ " to "KG ", "N/ " to "NG " and "W/ " to "WG " become
// "#" + d + ",", d being the third character when it is a digit, else the second.
std::string DxPrefixKey(std::string_view call);

// The two draws of the random spread: uniform in [0, 1).
struct SpreadDraws {
  float r1 = 0;
  float r2 = 0;
};
// r1, then the generator re-seeded from the timer, then r2.
SpreadDraws DrawSpread(platform::Random& random, float timer_s);

// The position text (18 characters, "DDMM   N/DDDMM   W") of the key
// (upper-cased first), spread by -2..+2 degrees of latitude and -3..+3 of
// longitude; "" when no entry is at or below the key, or its point is 0.
std::string LookupDxPrefix(const DxPrefixTable& table, std::string_view key, SpreadDraws draws);

}  // namespace kivu::dx
