// The status store: the latest text of every station heard, and the status
// texts among them kept in TrafficLog.
//
//   KB1ABC>KIVU,RELAY*,WIDE:>Net tonight 8pm
//   LatestList and TrafficLog: "KB1ABC    221200 >Net tonight 8pm"
//   columns 1-9 source call, 10 blank, 11-17 the local day, hour and minute
//   and a blank, 18-80 the information field (a position report's comment,
//   with its time, when the decoder gave one).
// The same text heard again (the record already ends with it) only
// refreshes the time, labelled "BCN:"; new text is labelled "New:".  Text
// starting with one of > @ : _ T is a status and goes to TrafficLog too,
// as does every text while the other-destination filter is off; in space
// and meteor-scatter modes the whole monitor line goes there.  Objects keep
// no status here.
#include "kivu/decode/status.h"

#include <string_view>

namespace kivu {
namespace {

constexpr std::size_t kInfoWidth = 63;  // columns 18-80 of a LatestList record
// The first characters of a status text: "> @ : _ T".
bool IsStatusMark(char c) { return c == '>' || c == '@' || c == ':' || c == '_' || c == 'T'; }

}  // namespace

StatusHeard DecodeStatus(const PacketLine& pkt, std::string_view stored, const StatusContext& ctx) {
  StatusHeard heard;
  const std::string_view info = pkt.StatusText.empty() ? pkt.InfoView() : std::string_view(pkt.StatusText);
  std::string_view text = info.substr(0, kInfoWidth);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);  // trailing blanks off
  heard.repeat = stored.ends_with(text);
  // Call, blank, stamp and text, cut at the record's width.
  heard.record.assign(pkt.SrcCall);
  heard.record += ' ';
  heard.record += ctx.local_stamp_sp;
  heard.record += info;
  if (heard.repeat || ctx.dx_cluster) return heard;
  // A status text, or any text while the destination filter is off, goes to
  // TrafficLog (once: the same status twice in a row is kept once).
  const bool status = ctx.every_text || (!info.empty() && IsStatusMark(info[0]));
  heard.to_traffic = status || !ctx.other_filter;
  heard.whole_line = ctx.every_text;
  return heard;
}

}  // namespace kivu
