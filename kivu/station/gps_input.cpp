#include "kivu/station/gps_input.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "kivu/decode/arnav.h"
#include "kivu/decode/gps_output.h"
#include "kivu/decode/gps_port_read.h"
#include "kivu/decode/gps_time_sync.h"
#include "kivu/decode/nmea_fix.h"
#include "kivu/decode/nmea_sentence.h"
#include "kivu/model/station.h"
#include "kivu/station/alert_tone.h"
#include "kivu/station/dispatch.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/hsp_port.h"
#include "kivu/station/logs.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/tnc_lines.h"
#include "kivu/station/ui_port.h"
#include "shared/text/basic.h"

namespace kivu {

// What the GPS input keeps between sentences (Station::gps).
struct GpsInput {
  NmeaFixState fix;
  ArnavDecoder arnav;         // its longitude outlives a burst
  SatsSky sky;                // the satellites in view, for the SATS page
  std::string partial_line;   // port 2's characters after its last line end
  bool reading_port = false;  // ReadGpsPort is reading port 2
};

namespace {

constexpr int kNoticeColour = 10;
constexpr int kArnavColour = 11;
constexpr int kBadFixColour = 12;
constexpr int kPdcWarningTone = 11;
constexpr const char* kCommaLost = " Can't find comma ";
constexpr std::size_t kGpsLongestLine = 1024;  // longer is a flood without line ends: dropped

std::string ThreeDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
}

double Now(const Station& st) { return st.platform.clock.timer(); }

GpsChoice ChoiceOf(GpsSentences setting) {
  switch (setting) {
    case GpsSentences::kGgaOnly: return GpsChoice::kGgaOnly;
    case GpsSentences::kRmcOnly: return GpsChoice::kRmcOnly;
    case GpsSentences::kBoth: break;
  }
  return GpsChoice::kBoth;
}

// The station the sentence is about: its slot, found or added.
NmeaStation StationOf(Station& st, const std::string& call, int offset) {
  StationTables& t = st.tables;
  NmeaStation station;
  station.call = textutil::Rtrim(call);
  station.slot = FindPos(t, station.call);
  if (station.slot < 0) station.slot = AddPos(t, station.call, st.PendingSlot, st.Hooked);
  station.own = station.slot == 0;
  station.source = offset > 4 ? NmeaSource::kPacket : NmeaSource::kOwnGps;
  if (station.slot >= 0) station.ssid_symbol = SsidSymbol(t, station.slot, st.settings.SsidSymbols);
  station.qrt = st.Qrt;
  station.zulu_stamp = st.stamps.ZuluStamp;
  return station;
}

// The record stored and drawn in the slot its call holds now; the slot
// taken with the fix may hold another station since.  Returns the slot, -1
// when the station has left the list (its fix is dropped).
int Plot(Station& st, const NmeaPlot& plot) {
  const int slot = FindPos(st.tables, plot.call);
  if (slot < 0) return slot;
  const std::string line = textutil::Rtrim(plot.line.text());
  Route(st, "PlotLine", line);
  Ui(st).PlotLine(st, line, slot);
  return slot;
}

// The pseudo-differential correction is in force with the setup "Pseudo"
// mode and a surveyed own position (the saved one, which own fixes then
// leave alone).
std::optional<PdcSurvey> SurveyOf(const Station& st) {
  const Settings& s = st.settings;
  if (!s.PseudoDgps || (s.SavedLat == 0 && s.SavedLon == 0)) return std::nullopt;
  return PdcSurvey{{s.SavedLat, s.SavedLon}, st.projection.CosLat};
}

void ShowPdc(Station& st, const PdcOwnFix& pdc) {
  if (pdc.warning) AlertTone(st, kPdcWarningTone);
  Ui(st).ShowOwnFix(st, OwnFixShown{"", pdc});
}

void ShowOwnMotion(Station& st, int course_deg, int speed_kn) {
  Ui(st).ShowOwnFix(st, OwnFixShown{OwnMotionText(course_deg, speed_kn, st.settings.MetricUnits), std::nullopt});
}

void Timesync(Station& st, const std::string& gps_mmss) {
  if (!st.settings.TimeSyncRequest) return;
  st.settings.TimeSyncRequest = false;
  platform::Clock& clock = st.platform.clock;
  if (const std::optional<std::string> time = TimesyncTime(clock.time(), gps_mmss)) clock.set_time(*time);
}

void ApplyOutcome(Station& st, const NmeaStation& station, const std::string& sentence,
                  const NmeaOutcome& out) {
  Line80* record = station.slot >= 0 ? &st.tables.PosList[static_cast<std::size_t>(station.slot)] : nullptr;
  if (out.comma_lost) ShowBottom(st, kCommaLost, kBadFixColour);
  if (!out.bad_position_notice.empty()) ShowBottom(st, out.bad_position_notice, kBadFixColour);
  if (!out.fix_notice.empty()) {
    st.periodic.LastDeviceRead = st.platform.clock.timer();
    if (station.own) ShowTopRight(st, out.fix_notice, kNoticeColour);
  }
  if (out.pdc) ShowPdc(st, *out.pdc);
  for (const NmeaPlot& plot : out.plots) Plot(st, plot);
  if (record && out.altitude_text) record->setCols(63, 71, *out.altitude_text);
  if (out.heading_deg) st.tables.PosList[0].setCols(38, 40, ThreeDigits(*out.heading_deg));
  if (out.own_course) st.plot.OwnCourse_deg = static_cast<float>(*out.own_course);
  if (out.shown_course_deg && out.shown_speed_kn) ShowOwnMotion(st, *out.shown_course_deg, *out.shown_speed_kn);
  if (out.time_mmss) Timesync(st, *out.time_mmss);
  if (out.log) {
    AppendNmeaLog(st, station.call);
    AppendNmeaLog(st, sentence);
  }
}

// The GPS on the shared port has given a complete fix: the port goes back to
// the TNC, and what the GPS sent after the fix is thrown away.
void BackToTncAfterFix(Station& st, const std::string& type) {
  if (!st.settings.HspMode || !HspOnGps(st)) return;
  HspToTnc(st);
  ShowTopRight(st, " Got complete " + type + " fix...", kNoticeColour);
  FlushTnc(st);
  ForgetPendingLine(st.link);
}

// One line from port 2: until its carriage return, or what waits of it.
std::optional<std::string> NextPortLine(platform::SerialPort& port, std::string& partial) {
  while (port.waiting() > 0) {
    const std::string c = port.read(1);
    if (c == "\r") {
      std::string line = std::move(partial);
      partial.clear();
      return line;
    }
    partial += c;
    if (partial.size() > kGpsLongestLine) partial.clear();  // a flood without line ends
  }
  return std::nullopt;
}

// A backlog of old sentences on port 2 is thrown away, 250 characters at a
// time while more than 500 wait.
void DropStaleInput(platform::SerialPort& port, GpsInput& gps) {
  if (const int stale = StaleCharacters(port.waiting()); stale > 0) {
    port.read(stale);
    gps.partial_line.clear();
  }
}

GpsInput& Gps(Station& st) {
  if (!st.gps) st.gps = std::make_shared<GpsInput>();
  return *st.gps;
}

}  // namespace

void DecodeNmea(Station& st, const std::string& sentence, int offset, const std::string& call,
                DecoderResult* result) {
  st.errors.TraceText = "In NMEA";
  const std::string text = sentence.substr(std::min(static_cast<std::size_t>(std::max(offset, 0)), sentence.size()));
  GpsInput& gps = Gps(st);
  // The own GPS behind the TNC (or on the shared port) has no reads of its
  // own: a new fix begins a read unless one waits for its VTG.
  const bool through_tnc = offset == 0 && !gps.reading_port;
  if (through_tnc && (gps.fix.fix_complete() || !gps.fix.WaitsForVtg())) gps.fix.BeginRead();
  const bool was_complete = gps.fix.fix_complete();
  const NmeaStation station = StationOf(st, call, offset);
  const NmeaSentence parsed = ParseNmea(text);
  const NmeaOutcome out = gps.fix.Take(parsed, station, ChoiceOf(st.settings.GpsChoice), Now(st), SurveyOf(st));
  if (out.dropped) return;
  if (result && !out.bottom_label.empty()) result->BottomLabel = out.bottom_label;
  ApplyOutcome(st, station, text, out);
  if (through_tnc && !was_complete && gps.fix.fix_complete()) BackToTncAfterFix(st, parsed.type);
}

bool NmeaWaitsForVtg(Station& st) { return Gps(st).fix.WaitsForVtg(); }

void ExpireNmeaPending(Station& st) {
  if (const std::optional<NmeaPlot> plot = Gps(st).fix.Expire(Now(st))) {
    if (const int slot = Plot(st, *plot); slot >= 0) Ui(st).RefreshListLine(st, slot, " Pos");
  }
}

void ReadGpsPort(Station& st) {
  platform::SerialPort* port = AuxPort(st);
  if (!port || st.GpsPaused) return;
  ShowTopRight(st, kGettingFixNotice, kNoticeColour);
  GpsInput& gps = Gps(st);
  DropStaleInput(*port, gps);
  gps.fix.BeginRead();
  gps.reading_port = true;
  const double start = Now(st);
  const std::string own_call = st.tables.PosList[0].cols(1, 9);
  while (!gps.fix.fix_complete() && Now(st) - start < kGpsReadLimit_s) {
    if (gps.partial_line.empty() && port->waiting() < kGpsMinWaiting) break;
    const std::optional<std::string> raw = NextPortLine(*port, gps.partial_line);
    if (!raw) break;
    const std::string line = GpsLine(*raw);
    if (line.empty()) continue;
    DecodeNmea(st, line, 0, own_call, nullptr);
  }
  gps.reading_port = false;
}

// The simulated receiver output for one station, to port 2.  The VTG, which
// the receiver sends a moment later, follows at once: the main loop never waits.
void SendGgaOut(Station& st, int slot) {
  platform::SerialPort* port = AuxPort(st);
  if (!st.settings.AuxOutGga || !port || slot < 0 || slot > st.tables.PosCount) return;
  const std::string now = st.platform.clock.time();  // "HH:MM:SS"
  const GgaOut out = GgaOutSentences(st.tables.PosList[static_cast<std::size_t>(slot)], std::stoi(now.substr(0, 2)),
                                     std::stoi(now.substr(3, 2)), std::stoi(now.substr(6, 2)), st.settings.UtcOffset);
  for (const std::string& sentence : out.at_once) port->write(sentence);
  if (!out.after_pause.empty()) port->write(out.after_pause);
}

// Every station with a position, as a waypoint of the GPS on port 2 (the
// own object and weather kinds "-" and "_" left out).
void UploadWaypoints(Station& st) {
  platform::SerialPort* port = AuxPort(st);
  if (!port) return;
  for (int slot = 0; slot <= st.tables.PosCount; ++slot) {
    const Line80& record = st.tables.PosList[static_cast<std::size_t>(slot)];
    if (record.col(11) == '-' || record.col(11) == '_') continue;
    if (const std::string sentence = WaypointSentence(record); !sentence.empty()) port->write(sentence);
  }
  ShowBottom(st, kWaypointsNote, kNoticeColour);
}

void SatsPageLine(Station& st, const std::string& line) {
  GpsInput& gps = Gps(st);
  if (const std::optional<GsvPart> part = ReadGsv(line)) gps.sky.Take(*part);
  Ui(st).ShowSatsLine(st, line, gps.sky);
}

// What waits on port 2, line by line, after the backlog as before a read.
void RefreshSatsPage(Station& st) {
  platform::SerialPort* port = AuxPort(st);
  if (!port) return;
  GpsInput& gps = Gps(st);
  DropStaleInput(*port, gps);
  while (const std::optional<std::string> raw = NextPortLine(*port, gps.partial_line)) {
    if (const std::string line = GpsLine(*raw); !line.empty()) SatsPageLine(st, line);
  }
}

const SatsSky& SatsSkyOf(Station& st) { return Gps(st).sky; }

// An ARNAV burst: the handed-over record, then the records waiting on the
// TNC port while 4 characters wait, then whatever followed thrown away.  The
// decoder's pauses are left out: the records are taken as they have arrived.
std::string DecodeArnav(Station& st, std::string* line, int info_pos) {
  ShowTopRight(st, kArnavNotice, kArnavColour);
  ArnavDecoder& arnav = Gps(st).arnav;
  arnav.Begin(textutil::Mid(*line, info_pos + 2));  // after the STX
  if (platform::SerialPort* tnc = TncPort(st)) {
    std::string partial;
    while (tnc->waiting() >= kArnavMinWaiting) {
      if (const std::optional<std::string> record = NextPortLine(*tnc, partial)) arnav.Record(GpsLine(*record));
    }
    while (tnc->waiting() > 0) tnc->read(std::min(tnc->waiting(), kArnavDrainChunk));
  }
  const int slot = FindPos(st.tables, textutil::Rtrim(textutil::Left(*line, 9)));
  const std::string ssid_symbol = slot >= 0 ? SsidSymbol(st.tables, slot, st.settings.SsidSymbols) : "//";
  const ArnavReport report = arnav.Finish(st.stamps.ZuluStamp, ArnavSymbol(ssid_symbol));
  st.errors.TraceText = report.trace;
  *line = textutil::Left(*line, info_pos) + report.info;
  // A burst without its latitude or longitude records would put the own
  // station at 0/0: its report is shown, the own position stays.
  const bool placed = report.info.size() >= 26 && report.info.compare(8, 8, "0000.00N") != 0 &&
                      report.info.compare(17, 9, "00000.00W") != 0;
  if (slot == 0 && placed) {
    const std::string plot = st.tables.PosList[0].cols(1, 10) + report.info;
    Route(st, "PlotLine", plot);
    Ui(st).PlotLine(st, plot, 0);
  }
  return report.follow_up;
}

}  // namespace kivu
