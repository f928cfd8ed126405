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
#include "kivu/station/alert_tone.h"
#include "kivu/station/not_yet_built.h"
#include "kivu/model/station.h"
#include "kivu/station/dispatch.h"
#include "kivu/station/morse.h"
#include "kivu/station/ui_port.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kNewTextTone = 6;
constexpr int kInfoWidth = 63;  // columns 18-80 of a LatestList record
constexpr const char* kStatusMarks = ">@:_T";

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A status text, or any text while the destination filter is off, goes to
// TrafficLog (once: the same status twice in a row is kept once).
void KeepInTraffic(Station& st, const PacketLine& pkt, const Line80& record) {
  const Settings& cfg = st.settings;
  const bool every_text = cfg.SpaceMode != 0 || cfg.MeteorScatter;
  const std::string info = pkt.StatusText.empty() ? pkt.Info() : pkt.StatusText;
  const bool status = every_text || (!info.empty() && std::string(kStatusMarks).find(info[0]) != std::string::npos);
  if (!status && cfg.OtherFilter != 0) return;
  AddStatusLine(st, every_text ? pkt.line : record.text());
  if (cfg.CwEnabled) {
    Route(st, "AnnounceTraffic", pkt.SrcCall);
    AnnounceTraffic(st);
  }
  AlertTone(st, kNewTextTone);
}

}  // namespace

void StoreStatus(Station& st, PacketLine& pkt) {
  if (pkt.IsObject || !pkt.StoreStatus || pkt.CurLatest < 1) return;
  Line80& record = st.tables.LatestList[static_cast<std::size_t>(pkt.CurLatest)];
  const std::string info = pkt.StatusText.empty() ? pkt.Info() : pkt.StatusText;
  const bool repeat = EndsWith(record.trimmed(), textutil::Rtrim(textutil::Left(info, kInfoWidth)));
  pkt.BottomLabel = "BCN:";
  record.assign(pkt.SrcCall + " " + st.stamps.LocalStampSp + info);
  if (repeat) return;
  if (st.settings.DxClusterMode == 0) KeepInTraffic(st, pkt, record);
  pkt.BottomLabel = "New:";
  AlertTone(st, kNewTextTone);
  Route(st, "RefreshListLine", pkt.SrcCall);
  Ui(st).RefreshListLine(st, pkt.CurLatest, " Bcn");
}

}  // namespace kivu
