// The packets that end the decoding at once, by their information field:
//
//   KB2QRY>KIVU:?KIVU?                  general query (any case): answered
//   KB2QRY>KIVU:?WX? is anyone there    weather query: the own position
//                                       beacon within 30 s, when the own
//                                       symbol (column 37) is "_"
//   KB3SYM>KIVU:!KIVU1<ABCDEFGHIJKLMNO  the symbols by SSID: exactly 22
//                                       characters, 8-22 the 15 symbols
//   KB4INH>KIVU:!KIVUM>abcd347efgh12ijkl829mnop22
//     remote transmit-inhibit: 19-20 the hour (shown at row 12 when it is
//     this hour), 12-14 and 25-27 two numbers whose product is the guard,
//     32-33 the day of month; with all three right transmitting stops
//   KB5PNG>KIVU:Ping! anyone            ping ("Ping! " first): a tone, not
//                                       again within 10 s
//   KB6WX>KIVU:*A108500000012           raw weather records, by first
//                                       characters and length: "#" or "*"
//     and 14, "$ULT" and 49 (53, 57), "!!" and 42 (46, 50); decoded in
//     weather_reports.cpp
#include "kivu/station/control_packets.h"

#include "kivu/station/alert_tone.h"
#include "kivu/station/not_yet_built.h"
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

std::string ClockHour(const Station& st) { return Left(st.platform.clock.time(), 2); }
std::string ClockDay(const Station& st) { return Mid(st.platform.clock.date(), 4, 2); }

bool SsidTable(Station& st, const std::string& info) {
  if (!info.starts_with("!KIVU1<") || info.size() != 22) return false;
  st.settings.SsidSymbols = Mid(info, 8, 15);
  return true;
}

// A remote transmit-inhibit of this hour is shown; with the key of this day
// the transmissions stop until the periodic pass lets them go again.
bool RemoteInhibit(Station& st, const std::string& info) {
  if (!info.starts_with("!KIVUM>") || Mid(info, 19, 2) != ClockHour(st)) return false;
  platform::Screen& s = *st.platform.screen;
  s.locate(kInhibitRow, kInhibitColumn);
  s.print(Left(info, platform::Screen::kColumns - kInhibitColumn + 1));
  if (!InhibitKeyMatches(info, ClockHour(st), ClockDay(st), st.settings.RemoteInhibitGuard)) return false;
  st.XmtEnabled = false;
  st.periodic.TxInhibit = true;
  st.periodic.TxInhibitTime = st.platform.clock.timer();
  return true;
}

bool Ping(Station& st, const PacketLine& pkt) {
  DecodeState& d = st.decode;
  if (pkt.Type6 != "Ping! ") return false;
  if (d.PingHeard && SecondsSince(st.platform.clock.timer(), d.LastPingTime) <= kPingQuietSeconds) return false;
  AlertTone(st, kPingTone);
  d.PingHeard = true;
  d.LastPingTime = st.platform.clock.timer();
  return true;
}

bool RawWeather(Station& st, PacketLine& pkt) {
  const int length = RawWeatherLength(static_cast<int>(pkt.Info().size()));
  const bool hash = (pkt.Type1 == "#" || pkt.Type1 == "*") && length == 14;
  const bool ultimeter = pkt.Type4 == "$ULT" && length == 49;
  const bool double_bang = pkt.Type2 == "!!" && length == 42;
  if (!hash && !ultimeter && !double_bang) return false;
  Route(st, "DecodeRawWeather", pkt.line);
  DecoderResult result;
  DecodeRawWeather(st, pkt.SrcCall, pkt.line, length, pkt.InfoPos, &result);
  pkt.BottomLabel = result.BottomLabel;
  pkt.PlotLine = result.PlotLine;
  pkt.PlotRequest = result.PlotRequest;
  pkt.CurPos = result.CurPos;
  pkt.Accept = 0;
  return true;
}

}  // namespace

int RawWeatherLength(int length) {
  if (length == 46 || length == 50) return 42;
  if (length == 53 || length == 57) return 49;
  return length;
}

bool InhibitKeyMatches(const std::string& info, const std::string& hour, const std::string& day, int guard) {
  if (!info.starts_with("!KIVUM>") || Mid(info, 19, 2) != hour || Mid(info, 32, 2) != day) return false;
  const double product = textutil::Val(Mid(info, 12, 3)) * textutil::Val(Mid(info, 25, 3));
  return product == static_cast<double>(guard);
}

bool ControlPacket(Station& st, PacketLine& pkt) {
  if (textutil::Ucase(pkt.Type6) == "?KIVU?") {
    Route(st, "AnswerQuery", pkt.line);
    AnswerQuery(st, pkt.line, pkt.InfoPos, pkt.SrcCall, true);
    return true;
  }
  if (pkt.Type4 == "?WX?" && st.tables.PosList[0].col(37) == '_') {
    Route(st, "BringPositionBeaconForward", pkt.line);
    BringPositionBeaconForward(st, st.platform.clock.timer() + st.platform.random.rnd() * kWxQueryWindowSeconds);
    return true;
  }
  if (pkt.Type4 == "!KIV" && (SsidTable(st, pkt.Info()) || RemoteInhibit(st, pkt.Info()))) return true;
  return Ping(st, pkt) || RawWeather(st, pkt);
}

}  // namespace kivu
