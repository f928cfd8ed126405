// The DF unit's readings become the own DF report: a pass reads what the unit
// has sent since the last one, averages the bearings relative to the vehicle
// and turns the mean into a true bearing with the vehicle heading.
#include "kivu/station/direction_finding.h"

#include <string_view>

#include "kivu/decode/answer_number.h"
#include "kivu/decode/df_unit.h"
#include "kivu/decode/position.h"
#include "kivu/model/station.h"
#include "kivu/station/alert_tone.h"
#include "kivu/station/beacons.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/signal_entry.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/tnc_pause.h"
#include "kivu/station/ui_port.h"

namespace kivu {
namespace {

constexpr float kLineReadingS = 2;      // Doppler Systems and DFjr lines are read for 2 s at most
constexpr float kLineWaitS = 0.1f;      // between two looks at the port inside that time
constexpr float kFewWaitingPauseS = 1;  // the unit is given a second to send more
constexpr int kMessageColour = 14;
constexpr int kAlertPattern = 1;
constexpr std::int16_t kNewObjectLevel = 8;  // a new own object repeats from level 8
constexpr float kTypedBeamPeriodS = 5;  // a typed bearing is repeated from 5 s on
constexpr float kDsrReadingPauseS = 4;  // the unit on the TNC port sends after signalling

float Now(const Station& st) { return st.platform.clock.timer(); }

// A flooding unit's backlog is dropped 80 characters at a time.
void DrainFlood(platform::SerialPort& port) {
  const int drop = DfDrainCount(port.waiting());
  for (int left = drop; left > 0; left -= kDfDrainChunk) port.read(left < kDfDrainChunk ? left : kDfDrainChunk);
}

// Doppler Systems and DFjr: a bearing a line, read for up to two seconds.
DfSums ReadLines(Station& st, platform::SerialPort& port) {
  DfSums sums;
  DfLineReader reader;
  const float start = Now(st);
  for (;;) {
    const int waiting = port.waiting();
    if (waiting > 0) reader.take(port.read(waiting));
    while (std::optional<std::string> line = reader.next_line())
      if (std::optional<double> bearing = DfLineBearing(*line)) sums.add_bearing(*bearing);
    // Two seconds at most, even for a unit that never stops sending.
    const float elapsed = Now(st) - start;
    if (elapsed < 0 || elapsed >= kLineReadingS) break;
    if (port.waiting() == 0) {
      if (!reader.holds_part_line()) break;
      TncPause(st, kLineWaitS);
    }
  }
  return sums;
}

// TORVE: a bearing a character; everything waiting is read.
DfSums ReadCharacters(platform::SerialPort& port) {
  DfSums sums;
  sums.add_torve(port.read(port.waiting()));
  return sums;
}

// The own beacon goes out now when the device's transmit period has passed.
void BeaconWhenDue(Station& st) {
  const float now = Now(st);
  if (now < st.tx.NextDeviceTx && st.tx.NextDeviceTx - now <= st.settings.DeviceTxPeriod) return;
  BringPositionBeaconForward(st, now);
  st.tx.NextDeviceTx = now + st.settings.DeviceTxPeriod;
}

void ReadDfUnitOn(Station& st, platform::SerialPort& port) {
  DrainFlood(port);
  if (port.waiting() < kDfFewWaiting) TncPause(st, kFewWaitingPauseS);
  if (st.settings.VehicleHeading == 0) {
    AlertTone(st, kAlertPattern);
    ShowBottom(st, kNoVehicleHeading, kMessageColour);
    return;
  }
  const bool torve = st.settings.AuxDf == DfUnit::kPlain;
  const DfSums sums = torve ? ReadCharacters(port) : ReadLines(st, port);
  const std::optional<DfFix> fix =
      AverageDfReadings(sums, torve ? DfHitRate::kCharacters : DfHitRate::kLines, st.settings.DeviceRefresh);
  if (!fix) return;
  DfBearingReport(st, static_cast<float>(fix->relative_deg), fix->hits, fix->quality,
                  torve ? kDfTagTorve : kDfTagUnit);
  if (st.screen.CurrentPage == Page::kMap) Ui(st).DrawUnit(st, 0);  // the new bearing line
  BeaconWhenDue(st);
}

}  // namespace

void ReadDfUnit(Station& st) {
  if (platform::SerialPort* port = AuxPort(st)) ReadDfUnitOn(st, *port);
}

void DfBearingReport(Station& st, float relative_bearing_deg, int hits, int quality, const std::string& tag) {
  DfFix fix;
  fix.relative_deg = static_cast<int>(relative_bearing_deg);
  fix.hits = hits;
  fix.quality = quality;
  const DfReport report = UnitDfReport(fix, st.settings.VehicleHeading, st.view.range, tag);
  WriteDfReport(&st.tables.PosList[0], report);
  ShowBottom(st, " " + DfReportMessage(report), kMessageColour);
}

void DsrWatch(Station& st) {
  platform::SerialPort* port = TncPort(st);
  if (!port) return;
  // A port without the line would read "off" for ever: a 4 s pause each
  // pass for readings that never come.  Said once instead.
  if (!port->has_dsr()) {
    if (!st.NoDsrShown) ShowBottom(st, " " + std::string(kNoDsrOnTncPort), kMessageColour);
    st.NoDsrShown = true;
    return;
  }
  if (port->dsr()) return;
  TncPause(st, kDsrReadingPauseS);
  ReadDfUnitOn(st, *port);  // which redraws the own station when the map is shown
}

void DfBearingQuestions(Station& st, Line80* record) {
  UiPort& ui = Ui(st);
  const std::string answer = ui.AskLine(st, kDfBearingPrompt).text;
  if (answer.empty()) return;
  if (answer == "0") {
    SignalEntry(st, SignalKind::kDfs, record, false);
    ClearDfBearing(record);
    return;
  }
  const TypedBearing bearing = TrueBearing(answer, st.settings.VehicleHeading, st.settings.MagVar);
  if (bearing.heading_missing) {
    AlertTone(st, kAlertPattern);
    ShowBottom(st, kNoHeadingForRelative, kMessageColour);
  }
  if (bearing.digits == "000") return;
  const std::string quality = ui.AskKey(st, kDfQualityPrompt);
  WriteDfReport(record, TypedDfReport(bearing.digits, quality, st.view.range));
  st.BeamTime = Now(st);
  st.tx.PositPeriod = kTypedBeamPeriodS;
  BringPositionBeaconForward(st, Now(st));
}

void EnterDfBearing(Station& st) {
  Line80 own = st.tables.PosList[0];
  DfBearingQuestions(st, &own);
  st.tables.PosList[0] = own;
}

void NewFadePoint(Station& st) {
  if (st.screen.CurrentPage != Page::kMap) return;
  const bool new_config = Ui(st).AskKey(st, "New Antenna or Rcvr configuration (Y/N)?  (N)") == "Y";
  FadeNumbering numbering{st.FadeConfig, st.FadeNumber};
  numbering.advance(new_config);
  st.FadeConfig = numbering.config;
  st.FadeNumber = numbering.number;
  const std::string name = numbering.name(st.tables.PosList[0].cols(1, 9));
  const std::string record =
      FadePointRecord(name, st.stamps.ZuluStamp, DegreesToText(st.CursorLat, st.CursorLon));
  const int slot = AddPos(st.tables, name, st.PendingSlot, st.Hooked);
  if (slot < 0) return;
  const auto i = static_cast<std::size_t>(slot);
  st.tables.PosList[i].assign(record);
  st.tables.PosTxLevel[i] = kNewObjectLevel;
  st.tables.PosNextTx[i] = Now(st);
  Ui(st).DrawUnit(st, slot);
}

void EnterHeading(Station& st) {
  const std::string answer = Ui(st).AskLine(st, kHeadingPrompt).text;
  if (answer.empty()) return;
  const TypedBearing heading = TrueBearing(answer, 0, st.settings.MagVar);
  if (heading.digits == "000" && AnswerNumber(answer).value_or(-1) != 0) {
    ShowBottom(st, " Heading not changed: " + answer + " is no bearing 0-360", kMessageColour);
    return;
  }
  st.settings.VehicleHeading = static_cast<float>(std::stoi(heading.digits));
  st.tables.PosList[0].setCols(38, heading.digits);
}

}  // namespace kivu
