// Queries to the own station: the general "?KIVU?" and the directed
// "?KIVU" + letter messages.  Answers are the own transmissions brought
// forward, or lists sent at once.
//
// General query (start is the header's ":"):
//   KB8QRY>KIVU:?KIVU? 45.00 -093.00 0100
//   start+1-6 "?KIVU?"; when more than 19 characters follow start, the area
//   asked about: start+7-12 latitude, start+14-20 longitude (+ east),
//   start+22-25 radius in miles.  Without an area the whole world is asked.
//   A station outside the area stays silent; the answer waits a random time
//   unless the area is small.
// Directed query, a message to the own call (start is the ":" before the
// addressee):
//   KB8QRY>KIVU::KI0OWN   :?KIVUH KB1
//   start+11-15 "?KIVU", start+16 the letter (any case): P position, S
//   status, O objects, M messages (others: all four brought forward), D the
//   stations heard direct, H the positions and hourly counts of the calls
//   beginning with the text at start+18-26.  D and H lists go only to a
//   sender that is a call sign.
#include <cmath>

#include "kivu/decode/message_form.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/logs.h"
#include "kivu/station/beacons.h"
#include "kivu/model/station.h"
#include "kivu/station/messages.h"
#include "kivu/station/page_text.h"
#include "kivu/station/send_to_tnc.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::Mid;
using textutil::Val;

constexpr float kWholeWorld_mi = 8192;
constexpr float kMilesPerDegree = 70;
constexpr int kOwnAreaAfter = 19;  // a query longer than this after its start carries its own area
constexpr int kHeardHoursShown = 12;

void CountQuery(StationTables& t) {
  HourRow& row = t.HeardHours[kHeardQuerySlot];
  const int count = static_cast<unsigned char>(row.col(1));
  if (count < 127) row.setCol(1, static_cast<char>(count < 32 ? 33 : count + 1));
}

// The area a query asks about, and whether it cancels the random delay.
struct QueryArea {
  float lat = 0;
  float lon_west = 0;
  float radius_mi = kWholeWorld_mi;
};

QueryArea AreaOf(const Station& st, const std::string& line, int start, bool general, float own_lat,
                 float own_lon) {
  QueryArea area{own_lat, own_lon, kWholeWorld_mi};
  if (!general || static_cast<int>(line.size()) - start <= kOwnAreaAfter) return area;
  area.lat = static_cast<float>(Val(Mid(line, start + 7, 6)));
  area.lon_west = -static_cast<float>(Val(Mid(line, start + 14, 7)));
  area.radius_mi = static_cast<float>(Val(Mid(line, start + 22, 4)));
  return area;
}

// The counts of the last hours: two characters each (" ." for none), blank-separated.
std::string HourCounts(const HourRow& row, int hours) {
  std::string text;
  for (int h = 1; h <= hours; ++h) {
    const int count = static_cast<unsigned char>(row.col(h)) - 32;
    text += count <= 0 ? " ." : textutil::Right(" " + std::to_string(count), 2);
    text += " ";
  }
  return text;
}

// "D": the stations heard direct.
void AnswerDirect(Station& st, const std::string& src_call) {
  const StationTables& t = st.tables;
  std::string calls;
  for (int i = 1; i <= t.LatestCount && i < static_cast<int>(t.DigiList.size()); ++i) {
    const Line80& digi = t.DigiList[static_cast<std::size_t>(i)];
    if (digi.col(1) != '*') continue;
    const std::string header = digi.cols(2, 80);
    const std::string call = textutil::Rtrim(header.substr(0, header.find('>')));
    if (textutil::IsCallSign(call)) calls += call + " ";
  }
  SendToTnc(st, SendKind::kAck, MessagePacket(st.settings.MsgForm, src_call, "Dir= " + calls + "{:"));
}

// "H": the positions and hourly counts of the stations whose call begins with the one asked.
void AnswerHeard(Station& st, const std::string& line, int start, const std::string& src_call) {
  const std::string call = textutil::Rtrim(Mid(line, start + 18, 9));
  if (call.empty()) return;
  const StationTables& t = st.tables;
  for (int i = 0; i <= t.PosCount && i < static_cast<int>(t.PosList.size()); ++i) {
    const Line80& pos = t.PosList[static_cast<std::size_t>(i)];
    if (pos.view().starts_with(call)) SendToTnc(st, SendKind::kAck, pos.cols(1, 9) + "*" + pos.cols(19, 80));
  }
  for (int i = 1; i <= t.LatestCount && i < static_cast<int>(t.HeardHours.size()); ++i) {
    const Line80& latest = t.LatestList[static_cast<std::size_t>(i)];
    if (!latest.view().starts_with(call)) continue;
    const std::string heard = HourCounts(t.HeardHours[static_cast<std::size_t>(i)], kHeardHoursShown);
    const std::string text = "Hrd " + textutil::Rtrim(latest.cols(1, 9)) + " " + heard + "{:";
    SendToTnc(st, SendKind::kAck, MessagePacket(st.settings.MsgForm, src_call, text));
  }
}

struct Wanted {
  bool position = true, status = true, objects = true, messages = true;
};

Wanted WantedBy(const std::string& letter) {
  if (letter == "P") return {true, false, false, false};
  if (letter == "S") return {false, true, false, false};
  if (letter == "O") return {false, false, true, false};
  if (letter == "M") return {false, false, false, true};
  return {};
}

// The own transmissions asked for become due after delay_s.
void BringForward(Station& st, const Wanted& wanted, float delay_s) {
  const float now_s = st.platform.clock.timer();
  if (wanted.position) BringPositionBeaconForward(st, now_s + delay_s);
  if (wanted.status) BringStatusBeaconForward(st, now_s + delay_s + 4);
  delay_s += 4;
  StationTables& t = st.tables;
  float object_due_s = now_s + delay_s;
  for (int i = 1; wanted.objects && i <= t.PosCount && i < static_cast<int>(t.PosNextTx.size()); ++i) {
    const char kind = t.PosList[static_cast<std::size_t>(i)].col(11);
    float& due = t.PosNextTx[static_cast<std::size_t>(i)];
    if ((kind != '+' && kind != '_') || due <= object_due_s) continue;
    due = object_due_s;
    object_due_s += 2;
  }
  for (int i = 1; wanted.messages && i <= t.OutMsgCount && i < static_cast<int>(t.OutMsgNextTx.size()); ++i) {
    float& due = t.OutMsgNextTx[static_cast<std::size_t>(i)];
    if (due > now_s + delay_s) due = now_s + delay_s + static_cast<float>(i);
  }
}

}  // namespace

void AnswerQuery(Station& st, const std::string& line, int start, const std::string& src_call, bool general) {
  st.errors.TraceText = "query";
  if (st.screen.CurrentPage == Page::kView && !st.screen.Dozing) DrawRowBox(st, st.screen.Lines - 1, 4);
  CountQuery(st.tables);
  const std::string letter = general ? "?" : textutil::Ucase(Mid(line, start + 16, 1));
  // The lists are sent addressed to the asker: only to a call sign.
  const bool answerable = textutil::IsCallSign(textutil::Rtrim(src_call));
  if ((letter == "D" || letter == "H") && !answerable) return;
  if (letter == "D") return AnswerDirect(st, src_call);
  if (letter == "H") return AnswerHeard(st, line, start, src_call);
  float own_lat = 0, own_lon = 0;
  RecordLatLon(st.tables.PosList[0], &own_lat, &own_lon);
  const QueryArea area = AreaOf(st, line, start, general, own_lat, own_lon);
  const bool hf = st.settings.HfBand;
  const bool small_area = area.radius_mi < (hf ? 64.0f : 8.0f);
  float delay_s = hf ? 10.0f : 5.0f;
  if (general && !small_area) delay_s += std::floor(st.platform.random.rnd() * (hf ? 120.0f : 60.0f));
  const float lat_span = area.radius_mi / kMilesPerDegree;
  const float lon_span = area.radius_mi * st.projection.CosLat / kMilesPerDegree;
  if (std::fabs(own_lat - area.lat) > lat_span || std::fabs(own_lon - area.lon_west) > lon_span) return;
  BringForward(st, WantedBy(letter), delay_s);
}

}  // namespace kivu
