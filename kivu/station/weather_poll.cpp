/*
 * Polls the weather station on the auxiliary port and turns its record into the station's own
 * weather report. A record is read by the routine for its make, classed by UsePolledRecord, and
 * then shown, decoded or ignored. A decoded report goes into PosList slot 0, which is what the
 * plot, the log and ShowWeatherLine use afterwards. Only after that may AfterPoll move the next
 * position beacon and remember the report for the next comparison.
 */
#include "kivu/station/weather_poll.h"

#include <optional>

#include "kivu/decode/weather_station.h"
#include "kivu/model/station.h"
#include "kivu/model/weather_record.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/tnc_pause.h"
#include "kivu/station/ui_port.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kMessageColour = 14;
constexpr float kDavisAnswerWait_s = 1;
constexpr int kReportColumn = 37;
constexpr const char* kLineEnd = "\r\n";

// The Ultimeter's last complete line; an unfinished one waits for the next poll.
std::string ReadUltimeter(Station& st, platform::SerialPort& port) {
  // The reader lives for one poll only, so its unfinished text is kept in st.wx.UltimeterHeld. The
  // held text must be fed in before the new characters, or a record split between two polls would
  // be joined in the wrong order.
  UltimeterLineReader reader;
  reader.take(st.wx.UltimeterHeld);
  reader.take(port.read(port.waiting()));
  const std::string record = reader.poll();
  st.wx.UltimeterHeld = reader.rest();
  return record;
}

// The Davis's answer to "LOOP"; "" when it did not answer.  A half or damaged
// record is shown and not decoded.
std::string ReadDavis(Station& st, platform::SerialPort& port) {
  // Input that arrived before the request is thrown away, so that it is not taken for the start of
  // the answer.
  port.read(port.waiting());
  port.write(DavisLoop::Request());
  // At 1 s the pause is neither stretched for a low baud rate nor accompanied by the carriage
  // return that TncPause(0.05) writes to the TNC.
  TncPause(st, kDavisAnswerWait_s);
  DavisLoop loop;
  while (!loop.finished()) loop.take(port.read(static_cast<int>(loop.wanted())));
  const DavisLoop::Result result = loop.result();
  if (result.outcome == DavisLoop::Outcome::kRecord) return result.record;
  if (result.outcome != DavisLoop::Outcome::kNoAnswer)
    ShowBottom(st, " Davis: " + DavisOutcomeText(result.outcome), kMessageColour);
  return "";
}

// The report of a record to decode; "" when the record claims what no station measures.
std::string ReportOf(Station& st, const std::string& record) {
  const Settings& cfg = st.settings;
  // The two makes are checked at different stages: Ultimeter values are marked in the raw record
  // before decoding, while Davis faults are found in the record and masked in the finished report.
  if (!IsDavis(cfg.AuxWx)) return DecodeWeatherRecord(st, MarkUltimeterOutOfRange(record), kOwnStationRecord);
  const WxFields wrong = DavisOutOfRange(record, cfg.AuxWx == WxUnit::kDavisBarometer, cfg.AvgGndLvl);
  // A wrong wind speed gives up the whole report; other wrong fields are only masked.
  if (wrong.has(WxField::kSpeed)) return "";
  return MaskReportFields(DecodeWeatherRecord(st, record, kOwnStationRecord), wrong);
}

void AppendWxLog(Station& st) {
  if (!st.settings.WxLog) return;
  const std::string name = WxLogName(st.stamps.LocalStampSp);
  st.errors.FileName = name;
  const int error = st.platform.files->append_file(name, st.tables.PosList[0].trimmed() + kLineEnd);
  if (error == 0) return;
  st.settings.WxLog = false;  // reported once, not at every poll
  OnError(st, error);
}

// The own report is in the own record: the beacon is brought forward when the
// weather changed, and the poll is logged.
void AfterPoll(Station& st, const std::string& report) {
  const float now = st.platform.clock.timer();
  // The new report is compared with the previous one, so LastWxReport must not be replaced until
  // this call is done.
  const std::optional<float> due =
      WeatherBeaconDue(report, st.wx.LastWxReport, st.wx.WindSmooth, st.settings.AlarmWind, st.tx.NextPositTime,
                       now, st.settings.DeviceTxPeriod);
  if (due) st.tx.NextPositTime = *due;
  st.wx.LastWxReport = report;
  AppendWxLog(st);
}

}  // namespace

std::string WxLogName(const std::string& local_stamp_sp) {
  // A stamp that begins with "09" gives logs\WX09.LOG.
  return "logs\\WX" + textutil::Left(local_stamp_sp, 2) + ".LOG";
}

void PollWeatherStation(Station& st) {
  platform::SerialPort* port = AuxPort(st);
  if (port == nullptr || st.settings.AuxWx == WxUnit::kNone) return;
  ShowBottom(st, "    Getting WX station data", kMessageColour);
  const std::string record = IsDavis(st.settings.AuxWx) ? ReadDavis(st, *port) : ReadUltimeter(st, *port);
  switch (UsePolledRecord(record)) {
    case PolledRecordUse::kNothing:
      return;
    case PolledRecordUse::kShowOnly:
      ShowBottom(st, PolledRecordText(record), kMessageColour);
      return;
    case PolledRecordUse::kDecode:
      break;
  }
  const std::string report = ReportOf(st, record);
  // Returning here leaves the own record, the log and LastWxReport as the last good poll left
  // them.
  if (report.empty()) {
    ShowBottom(st, PolledRecordText(record), kMessageColour);
    return;
  }
  // The stamp is renewed first because ZuluStamp is copied into the own record just below, and
  // AppendWxLog names its file from LocalStampSp.
  StampTime(st.stamps, st.platform.clock, st.settings.UtcOffset, st.settings.ClockIsUtc);
  Line80& own = st.tables.PosList[0];
  own.setCols(12, 18, st.stamps.ZuluStamp);
  own.setCols(kReportColumn, 80, report);
  Ui(st).PlotLine(st, own.text(), 0);
  AfterPoll(st, report);
}

void ShowWeatherLine(Station& st) {
  const Line80& own = st.tables.PosList[0];
  // Without "_" in the report column the own record carries no weather report, and the bottom line
  // is left alone.
  if (own.col(kReportColumn) != '_') return;
  const WeatherFields f = WeatherDisplayFields(st, own.cols(kReportColumn, 80));
  ShowBottom(st, own.cols(1, 9) + " " + f.wind + f.temperature + f.rain + f.barometer + " g" + f.gust, kMessageColour);
}

}  // namespace kivu
