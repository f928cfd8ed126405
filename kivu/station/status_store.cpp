// The status store applied to the station: the text judged by DecodeStatus
// (kivu/decode/status.cpp, where the record's columns are shown) kept in
// LatestList and, when it is a new status, in TrafficLog.
#include "kivu/decode/status.h"
#include "kivu/station/alert_tone.h"
#include "kivu/station/not_yet_built.h"
#include "kivu/model/station.h"
#include "kivu/station/dispatch.h"
#include "kivu/station/morse.h"
#include "kivu/station/ui_port.h"

namespace kivu {
namespace {

constexpr int kNewTextTone = 6;

StatusContext StatusContextOf(const Station& st) {
  const Settings& cfg = st.settings;
  return {st.stamps.LocalStampSp, cfg.SpaceMode || cfg.MeteorScatter, cfg.OtherFilter,
          cfg.DxClusterMode};
}

}  // namespace

void StoreStatus(Station& st, PacketLine& pkt) {
  if (pkt.IsObject || !pkt.StoreStatus || pkt.CurLatest < 1) return;
  Line80& record = st.tables.LatestList[static_cast<std::size_t>(pkt.CurLatest)];
  const StatusHeard heard = DecodeStatus(pkt, record.trimmedView(), StatusContextOf(st));
  pkt.BottomLabel = "BCN:";
  record.assign(heard.record);
  if (heard.repeat) return;
  if (heard.to_traffic) {
    AddStatusLine(st, heard.whole_line ? pkt.line : record.text());
    if (st.settings.CwEnabled) {
      Route(st, "AnnounceTraffic", pkt.SrcCall);
      AnnounceTraffic(st);
    }
    AlertTone(st, kNewTextTone);
  }
  pkt.BottomLabel = "New:";
  AlertTone(st, kNewTextTone);
  Route(st, "RefreshListLine", pkt.SrcCall);
  Ui(st).RefreshListLine(st, pkt.CurLatest, " Bcn");
}

}  // namespace kivu
