/*
 * Turns one cluster line into a list of actions for the caller, changing no table itself. The talk
 * rule is tried on every line, whatever its kind; user and location lines then leave early, and
 * broadcasts go on to the repeat check and, for spots, to SpotHandling.
 */
#include "kivu/decode/dx_cluster_line.h"

#include "shared/text/basic.h"

namespace kivu::dx {
namespace {

// A spot that passed the band filter: printed, its station registered,
// placed by locator or prefix, and announced in Morse.
void SpotHandling(const ClusterLineInput& in, ClusterLineOutcome& out) {
  const SpotFields spot = ParseSpot(out.info, in.band_filter);
  if (!spot.passes_filter) return;
  out.print_spot = true;
  if (textutil::Rtrim(spot.call).empty()) return;  // cut short before the call: nothing to place
  out.station_call = spot.call;
  SpotPlacement place = PlaceSpotByLocator(out.info, spot);
  if (place.by_prefix && in.prefixes) {
    const DxPrefixTable& table = in.prefixes();
    place.position = LookupDxPrefix(table, DxPrefixKey(spot.call), in.draw_spread ? in.draw_spread() : SpreadDraws{});
  }
  // Only one of these two can apply, since a prefix placement has no locator echo. Both come
  // before the position check, so a spot that cannot be plotted is still announced.
  if (in.cw_enabled && place.by_prefix) out.morse = SpotMorse(out.info, spot, in.cw_dx_freq);
  if (in.cw_enabled && !place.morse_locator.empty()) out.morse = place.morse_locator;
  if (place.position.empty()) return;
  out.plot_line = ClusterPlotLine(spot.call, place.source, place.position, place.symbol + spot.comment);
}

}  // namespace

ClusterLineOutcome DecodeClusterLine(const ClusterLineInput& in) {
  ClusterLineOutcome out;
  out.info = std::string(in.info);
  out.mail = TalkRule(in.info);
  out.kind = ClassifyClusterLine(in.info);
  if (out.kind == ClusterKind::kUser) {
    out.pending_user = UserLineCall(in.info);
    return out;
  }
  if (out.kind == ClusterKind::kLocation) {
    const std::string record = LocationRecord(in.pending_user, in.info);
    // Leaving pending_user unset keeps the user waiting for a later, readable location line.
    if (record.empty()) return out;
    out.pending_user = kNoPendingUser;
    out.station_call = PaddedCall(in.pending_user);
    out.plot_line = record;
    return out;
  }
  if (!IsBroadcast(out.kind)) return out;
  out.broadcast = true;
  // Shortened before the repeat check, because the log holds the shortened text.
  out.info = BroadcastText(in.info);
  out.register_user = PaddedCall(in.destination);
  out.repeated = IsRepeatedBroadcast(in.traffic_log, in.traffic_count, out.info);
  if (out.repeated) return out;
  if (out.kind == ClusterKind::kSpot) SpotHandling(in, out);
  // Spots the band filter refused are logged too.
  out.log_info = true;
  return out;
}

SpotPrintPlace SpotPrintRow(bool traffic_page_showing, int traffic_page_last, int lines) {
  const int after_page = traffic_page_last + 6;
  // A last line of 17 gives row 23 and the box; 18 gives 24, so lines - 2 is used.
  const int row = traffic_page_showing && after_page >= 0 && after_page <= 23 ? after_page : lines - 2;
  return {row, row == 23};
}

}  // namespace kivu::dx
