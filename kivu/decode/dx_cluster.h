#pragma once
// The lines a DX-cluster node sends its users, as monitored in DX-cluster mode.
//
//   DX de W3LPL:     14025.0  JA1XYZ       FN42 strong in NE         1234Z
//   |     |         |         |            |
//   1     7 spotter 17 freq   27 call      40 locator, "IOTA" or comment (to 75)
//   To ALL de K1TTT: contest this weekend
//   WX de K1TTT: rain
//   WWV de W0MU <18>:   SFI=70, A=5, K=1, No Storms -> No Storms
//   User         : K1ABC                   (call from position 16)
//   Location     : 42 21 N  71 03 W        (deg 16-17, min 19-20, hemisphere after a blank)
// Positions are 1-based within the information field.  Everything the node
// sends beyond these fields is free text and is treated as such.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kivu/decode/dx_prefixes.h"
#include "shared/text/record.h"

namespace kivu::dx {

enum class ClusterKind { kSpot, kAnnouncement, kWeatherNote, kWwvNote, kUser, kLocation, kOther };

// The kind by the first six characters of the information field.
ClusterKind ClassifyClusterLine(std::string_view info);
bool IsBroadcast(ClusterKind kind);

// The talk rule: "ADDRESSEE de SENDER: text" between other stations.
struct TalkMail {
  std::string addressee;  // the text before " de "
  std::string sender;     // blank-padded and cut to 9
  std::string info;       // the information field, trailing BEL characters removed
  int text_at = 0;        // information position of the ":" that starts the text
};
std::optional<TalkMail> TalkRule(std::string_view info);

// A broadcast as it is logged: cut to 75 characters, trailing blanks removed.
std::string BroadcastText(std::string_view info);
// True when a logged line 1..count, trailing blanks removed, equals text.
bool IsRepeatedBroadcast(std::span<const textutil::Record<80>> log, int count, std::string_view text);

// DX-spot band filter: all spots, HF only (below 30 MHz), VHF only (above 26 MHz).
enum class DxBandFilter { kAll = 0, kHf = 1, kVhf = 2 };

struct SpotFields {
  int band_mhz = 0;          // positions 17-19 as a number (0 for letters)
  bool passes_filter = false;
  std::string call;          // positions 27-35, blank-padded to 9
  std::string frequency;     // as the Morse announcement says it
  std::string comment;       // positions 40-75
};
SpotFields ParseSpot(std::string_view info, DxBandFilter filter);

// Where a spot that passed the filter puts its station.
struct SpotPlacement {
  std::string source;     // columns 11-18 of the record: the locator text or "*ByCall/"
  std::string position;   // 18 characters, "" when there is none
  char symbol = 'c';      // 'c', 'i' (IOTA), 'q' / 'G' (locator)
  std::string morse_locator;  // the locator's Morse echo, "" when none
  bool by_prefix = false;     // placed from the prefix table (the spotted call is announced)
};
// The locator's position, or (by_prefix) none yet: the prefix table is to be asked.
SpotPlacement PlaceSpotByLocator(std::string_view info, const SpotFields& spot);
// Both steps: the locator, else the prefix table.
SpotPlacement PlaceSpot(std::string_view info, const SpotFields& spot, const DxPrefixTable& table,
                        SpreadDraws draws);

// The Morse announcement of a prefix-placed spot: positions 27-32, then
// " AT" + the frequency when with_frequency.
std::string SpotMorse(std::string_view info, const SpotFields& spot, bool with_frequency);

// The record of a placed station: call padded to 9, " ", source, position,
// then the comment (symbol letter + comment), cut to 80.
std::string ClusterPlotLine(std::string_view call, std::string_view source, std::string_view position,
                            std::string_view comment);

// A call as the station tables key it: blank-padded and cut to 9.
std::string PaddedCall(std::string_view call);

// "User  " lines name a node user; the next "Locati" line places it.
inline constexpr const char* kNoPendingUser = "xxxx";
// The call from position 16 to the first blank found from position 17.
std::string UserLineCall(std::string_view info);
// The record of the pending user placed by a location line, "" when the line
// is no position (bad digits, no hemisphere letters, off the globe) or no user
// is pending (empty, or kNoPendingUser).
std::string LocationRecord(std::string_view pending_user, std::string_view info);

}  // namespace kivu::dx
