#pragma once
// One information field in DX-cluster mode: what the station does with it, in
// order, as a decision with no table touched.  The station applies it:
//   1. mail            -> StoreMail (traffic between other stations)
//   2. pending_user    -> PendingUserCall
//   3. broadcast       -> the status store may not keep the field;
//      register_user   -> FindLatest, else AddLatest with "DXcluster user"
//      (nothing more when repeated)
//   4. print_spot      -> info printed on the traffic page row or the bottom rows
//      station_call    -> CurPos = FindPos, else AddPos
//      morse           -> sent in Morse
//   5. log_info        -> AddTraffic(info)
//   6. plot_line       -> PlotLine and the plot request
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kivu/decode/dx_cluster.h"
#include "kivu/decode/dx_prefixes.h"
#include "shared/text/record.h"

namespace kivu::dx {

struct ClusterLineInput {
  std::string_view info;          // the information field
  std::string_view destination;   // the header between ">" and ":"
  std::string_view pending_user;  // PendingUserCall
  std::span<const textutil::Record<80>> traffic_log;  // TrafficLog, slots 1..traffic_count
  int traffic_count = 0;
  DxBandFilter band_filter = DxBandFilter::kAll;
  bool cw_enabled = false;
  bool cw_dx_freq = false;
  // Asked only when a spot is placed by prefix: the table loads at its first use,
  // and the draws re-seed the station's generator.
  std::function<const DxPrefixTable&()> prefixes;
  std::function<SpreadDraws()> draw_spread;
};

struct ClusterLineOutcome {
  ClusterKind kind = ClusterKind::kOther;
  std::optional<TalkMail> mail;
  std::optional<std::string> pending_user;
  bool broadcast = false;
  std::string info;            // the field as logged and printed (broadcasts shortened)
  std::string register_user;   // the destination padded and cut to 9; "" none
  bool repeated = false;
  bool print_spot = false;
  std::string station_call;    // the station found or added in PosList; "" none
  std::string morse;           // "" none
  bool log_info = false;
  std::string plot_line;       // "" none
};

ClusterLineOutcome DecodeClusterLine(const ClusterLineInput& in);

// Where a printed spot goes: column 1 of the traffic page's row after its
// last line (traffic_page_last + 6) while the page "ALL" shows and that row
// is 0..23, else row lines - 2.  On row 23 a box in colour 12 frames the row
// above the bottom two (pixels 0..639, row_px * (lines - 3)..row_px * (lines - 2)).
struct SpotPrintPlace {
  int row = 0;
  bool box = false;
};
SpotPrintPlace SpotPrintRow(bool traffic_page_showing, int traffic_page_last, int lines);

}  // namespace kivu::dx
