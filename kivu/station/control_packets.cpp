// The packets that end the decoding at once, applied to the station: told by
// DecodeControl (kivu/decode/control.cpp, where their forms are shown).
#include "kivu/station/control_packets.h"

#include "kivu/station/alert_tone.h"
#include "kivu/station/beacons.h"
#include "kivu/station/messages.h"
#include "kivu/model/station.h"
#include "kivu/model/timers.h"
#include "kivu/station/dispatch.h"
#include "kivu/station/weather_reports.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::Mid;

constexpr float kPingQuietSeconds = 10;
constexpr float kWxQueryWindowSeconds = 30;
constexpr int kPingTone = 5;
constexpr int kInhibitRow = 12;
constexpr int kInhibitColumn = 20;

// The decoder fills a result of its own, and the fields are copied into pkt one by one. A field
// added to DecoderResult reaches the plot step only if it is copied here too.
void RawWeather(Station& st, PacketLine& pkt, int length) {
  Route(st, "DecodeRawWeather", pkt.line);
  DecoderResult result;
  DecodeRawWeather(st, pkt.SrcCall, pkt.line, length, pkt.InfoPos, &result);
  pkt.BottomLabel = result.BottomLabel;
  pkt.PlotLine = result.PlotLine;
  pkt.PlotRequest = result.PlotRequest;
  pkt.CurPos = result.CurPos;
  pkt.Accept = 0;
}

}  // namespace

void ApplyControl(Station& st, PacketLine& pkt, const ControlEvent& event) {
  switch (event.kind) {
    case ControlKind::kGeneralQuery:
      Route(st, "AnswerQuery", pkt.line);
      AnswerQuery(st, pkt.line, pkt.InfoPos, pkt.SrcCall, true);
      return;
    case ControlKind::kWeatherQuery:
      Route(st, "BringPositionBeaconForward", pkt.line);
      // The random share of 30 s keeps stations that heard the same query from answering together;
      // a draw of 0.5 means 15 s from now. It replaces the due time outright, even one that was
      // sooner.
      BringPositionBeaconForward(st, st.platform.clock.timer() + st.platform.random.rnd() * kWxQueryWindowSeconds);
      return;
    case ControlKind::kSsidTable: st.settings.SsidSymbols = event.text; return;
    case ControlKind::kInhibitShown: {
      platform::Screen& s = *st.platform.screen;
      s.locate(kInhibitRow, kInhibitColumn);
      // Column 20 itself takes a character, hence the + 1: a row of 80 columns has room for 61.
      s.print(Left(event.text, platform::Screen::kColumns - kInhibitColumn + 1));
      return;
    }
    case ControlKind::kInhibit:
      st.XmtEnabled = false;
      st.periodic.TxInhibit = true;
      // A repeated inhibit stamps the time again, so whatever is measured from it starts over.
      st.periodic.TxInhibitTime = st.platform.clock.timer();
      return;
    case ControlKind::kPing:
      AlertTone(st, kPingTone);
      // These two fields are what PingQuiet judges by; every ping applied here restarts its 10 s.
      st.decode.PingHeard = true;
      st.decode.LastPingTime = st.platform.clock.timer();
      return;
    case ControlKind::kRawWeather: RawWeather(st, pkt, event.length); return;
  }
}

bool PingQuiet(const Station& st) {
  const DecodeState& d = st.decode;
  // Without PingHeard, the value LastPingTime holds before the first ping could pass for a recent
  // one.
  return d.PingHeard && SecondsSince(st.platform.clock.timer(), d.LastPingTime) <= kPingQuietSeconds;
}

}  // namespace kivu
