/*
 * Sends the station's own status and position records when their timers run out and spaces the
 * repeats further apart each time. The shared state is st.tx, with a period and a due time for
 * each beacon and the last position text. StatusBeacon and PositionBeacon compare the clock with
 * the due time, pass the record to SendToTnc and put the period through NextTime. The functions
 * that set a status, an interval or a due time send nothing themselves; the next beacon call acts
 * on what they leave.
 */
#include "kivu/station/beacons.h"

#include <algorithm>

#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/tnc_mode.h"
#include "kivu/station/send_to_tnc.h"
#include "kivu/station/ui_port.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr float kLimitPerItem_s = 600;
constexpr float kNewStatusPeriod_s = 8;
constexpr float kChangedPositPeriod_s = 4;
constexpr float kFirstStatus_s = 8;
constexpr float kFirstPosit_s = 2;
constexpr float kTempWxSymbolLife_s = 1800;
constexpr const char* kUnknownLatitude = "0000.00";

float Now(const Station& st) { return st.platform.clock.timer(); }
bool Slave(const Station& st) { return st.settings.NetRole == NetPart::kSlave; }
bool Forced(const Station& st) { return st.tx.ForceXmt == "X"; }

// The interval law as the beacons use it: doubled, limit on.
NextDue Advance(const Station& st, float period_s) {
  // Starting from 8 s the gaps run 18, 38, 78 s and so on, until the limit in NextTime holds them.
  return NextTime(period_s, 2, 1, true, st.settings.TxPath, st.settings.MaxSecs, Now(st));
}

// "]" + own symbol + "[" + rest: the space and grid-square forms.
std::string Bracketed(const Station& st, const std::string& rest) {
  return "]" + std::string(1, st.tables.PosList[0].col(37)) + "[" + rest;
}

bool DeviceAttached(const Settings& s) {
  return s.AuxGps || s.GpsOnTnc || s.AuxDf != DfUnit::kNone || s.DfOnTnc != TncDfUnit::kNone || s.AuxWx != WxUnit::kNone;
}

// A new position or comment restarts the interval and queues the TNC's own
// beacon text announcing the last position, for when KIVU stops.
void ChangeTest(Station& st, const std::string& text) {
  const std::string& last = st.tx.LastPositText;
  const std::string position = textutil::Mid(text, 9, 19);
  // In a text that starts at record column 11, these pieces are columns 19-37 and 45 onward. A
  // change in columns 38-44 alone, where the speed stands, does not restart the interval.
  if (position == textutil::Mid(last, 9, 19) && textutil::Mid(text, 35) == textutil::Mid(last, 35)) return;
  // PositionBeacon advances this period right afterwards, so 4 s becomes a gap of 10 s. The device
  // period is halved for the same reason: 60 gives 30, and the advance makes 62.
  st.tx.PositPeriod = DeviceAttached(st.settings) ? st.settings.DeviceTxPeriod / 2 : kChangedPositPeriod_s;
  st.link.PendingTncCmd = "BT !" + textutil::Rtrim(position) + "KIVU QRT @" + st.stamps.ZuluStamp;
}

bool GpsActive(const Station& st) { return (st.settings.AuxGps || st.settings.GpsOnTnc) && !st.GpsPaused; }

// The own speed as the record holds it: columns 42-44 after a "/" in 41, 0
// for a power-height-gain field or a speed with "%".
int OwnSpeed(const Line80& own) {
  if (own.col(38) == 'P' || own.col(41) != '/') return 0;
  const std::string speed = own.cols(42, 44);
  if (speed.find('%') != std::string::npos) return 0;
  return static_cast<int>(textutil::Val(speed));
}

// A record is weather by its closing tag, or by a "_" or "W" symbol while its speed is 0. A moving
// station with such a symbol is not, so RefreshOwnRecord leaves its text alone.
bool WeatherRecord(const Line80& own) {
  const std::string tail = textutil::Rtrim(own.text());
  const std::string tag = tail.size() >= 3 ? tail.substr(tail.size() - 3) : tail;
  if (tag == "UII" || tag == "U2k" || tag == "Dvs" || tag == "Max") return true;
  return OwnSpeed(own) == 0 && (own.col(37) == '_' || own.col(37) == 'W');
}

// Without a GPS the own record is refreshed before it goes out: a weather
// station's record takes the last weather report polled; otherwise the own
// symbol is redrawn on the map.
void RefreshOwnRecord(Station& st) {
  if (GpsActive(st)) return;
  Line80& own = st.tables.PosList[0];
  if (WeatherRecord(own)) {
    // The report replaces the symbol in column 37 as well as the text; columns 1-36, with the
    // position, stay. With no report yet the record goes out as it is.
    if (!st.wx.LastWxReport.empty()) own.setCols(37, 80, st.wx.LastWxReport);
  } else if (st.screen.CurrentPage == Page::kMap) {
    Ui(st).DrawUnit(st, 0);
  }
}

void ExpireTempWxSymbol(Station& st) {
  // A time of 0 means that no temporary symbol is set. PositionBeacon calls this after building
  // its text, so the beacon that finds the 1800 s over still carries the old symbol.
  if (st.tx.TempWxSymbolTime <= 0 || Now(st) - st.tx.TempWxSymbolTime <= kTempWxSymbolLife_s) return;
  st.tables.PosList[0].setCol(37, '/');
  st.tx.TempWxSymbolTime = 0;
}

}  // namespace

int PathItemCount(const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string items = path.substr(0, slash);
  return static_cast<int>(std::count(items.begin(), items.end(), ',')) + 1;
}

NextDue NextTime(float period_s, float factor, float limit_factor, bool limit_on, const std::string& path,
                 float max_secs, float now_s) {
  // A path of two items allows 1200 s, but a max_secs of 900 lowers that to 900. A period of 600
  // would then grow to 1202 and is cut to 900, where it stays.
  const float limit_s = std::min(kLimitPerItem_s * static_cast<float>(PathItemCount(path)), max_secs);
  float next_s = period_s * factor + 2;
  if (limit_on && limit_s * limit_factor < next_s) next_s = limit_s * limit_factor;
  return {next_s, now_s + next_s};
}

void StatusBeacon(Station& st) {
  if (Now(st) < st.tx.NextStatusTime && !Forced(st)) return;
  const Line80& own = st.tables.LatestList[0];
  if (!Slave(st) && own.col(18) == '>') {  // a status record is there
    if (st.settings.SpaceMode || st.settings.GridInTo) {
      // Column 26 onward leaves out the ">" in column 18 and the Zulu stamp that SetOwnStatus puts
      // behind it.
      SendToTnc(st, SendKind::kSingle, Bracketed(st, own.cols(26, 80)));
    } else {
      if (!Forced(st) && TncPort(st) != nullptr) {  // without a TNC the writes go nowhere
        TncCommandMode(st);
        TncConverse(st);
      }
      SendToTnc(st, SendKind::kBeacon, own.cols(18, 80));
    }
  }
  // The timer moves on even when a slave or a missing status record kept anything from being sent.
  // A forced call advances it too, unlike in PositionBeacon.
  const NextDue next = Advance(st, st.tx.StatusPeriod);
  st.tx.StatusPeriod = next.period_s;
  st.tx.NextStatusTime = next.due_s;
}

void PositionBeacon(Station& st) {
  if (Now(st) < st.tx.NextPositTime && !Forced(st)) return;
  // Returning here leaves the due time in the past, so the position goes out on the first call
  // after slave mode ends.
  if (Slave(st)) return;
  ChooseTxPath(st, true);
  // This must come before the text is built, as it may rewrite columns 37-80 of the record.
  RefreshOwnRecord(st);
  const Line80& own = st.tables.PosList[0];
  const std::string text =
      st.settings.GridInTo ? Bracketed(st, own.cols(38, 80)) : own.cols(11, 80);
  // An unset or blank latitude is not transmitted, yet the timer and LastPositText below are still
  // updated.
  if (own.cols(19, 25) != kUnknownLatitude && !own.cols(19, 25).starts_with(' ')) {
    SendToTnc(st, SendKind::kBeacon, textutil::Rtrim(text));
    ChangeTest(st, text);
  }
  ExpireTempWxSymbol(st);
  // A forced beacon is an extra one: the due time of the regular beacon stays as it was.
  if (!Forced(st)) {
    const NextDue next = Advance(st, st.tx.PositPeriod);
    st.tx.PositPeriod = next.period_s;
    st.tx.NextPositTime = next.due_s;
  }
  // Stored last, because ChangeTest has to compare the new text with the previous one.
  st.tx.LastPositText = text;
}

void SetOwnStatus(Station& st, const std::string& text) {
  const TimeStamps& t = st.stamps;
  st.tables.LatestList[0].assign(st.tables.PosList[0].cols(1, 10) + t.LocalStampSp + ">" + t.ZuluStamp + text);
  st.tx.StatusPeriod = kNewStatusPeriod_s;
  // Due at once, so the next StatusBeacon call sends it; the 8 s period then grows to a first gap
  // of 18 s.
  st.tx.NextStatusTime = Now(st);
}

void StartTxClocks(Station& st) {
  st.tx.NextStatusTime = Now(st) + kFirstStatus_s;
  st.tx.NextPositTime = Now(st) + kFirstPosit_s;
}

void SetBeaconIntervals(Station& st, float interval_s) {
  st.tx.StatusPeriod = interval_s;
  st.tx.PositPeriod = interval_s;
  st.tx.NextStatusTime = Now(st) + interval_s;
  st.tx.NextPositTime = Now(st) + interval_s;
}

// Only the due time changes here; the period keeps its value and goes on growing from there.
void BringPositionBeaconForward(Station& st, float due_s) { st.tx.NextPositTime = due_s; }
void BringStatusBeaconForward(Station& st, float due_s) { st.tx.NextStatusTime = due_s; }

}  // namespace kivu
