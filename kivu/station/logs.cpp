#include "kivu/station/logs.h"

#include <optional>

#include "kivu/model/position_record.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "kivu/station/alert_tone.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/model/station.h"
#include "kivu/model/time_stamps.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kTrackNoteCol = 25;
constexpr int kTrafficNoteCol = 50;
constexpr int kSavedTone = 2;
constexpr int kNoteColour = 14;
constexpr int kStreetNoteColour = 11;
constexpr int kPrintZone = 14;
constexpr int kStreetSlots = 50;

void RefreshStamps(Station& st) {
  StampTime(st.stamps, st.platform.clock, st.settings.UtcOffset, st.settings.ClockIsUtc);
}

void ShowSavingNote(Station& st, int col, const std::string& name) {
  platform::Screen& s = *st.platform.screen;
  s.locate(st.screen.Lines - 2, col);
  s.print(" Saving " + name);
}

// Writes a whole station file; a failure goes to the error handler and is returned.
int WriteStationFile(Station& st, const std::string& name, const std::string& text) {
  st.errors.FileName = name;
  const int error = st.platform.files->write_file(name, text);
  if (error != 0) OnError(st, error);
  return error;
}

// Drops the oldest record so that a history that could not be written still
// takes the newest one.
void DropOldestTrack(StationTables& t) {
  for (int i = 1; i < t.TrackCount; ++i) t.TrackHist[i] = t.TrackHist[i + 1];
  --t.TrackCount;
}

// A number as PRINT puts it in a comma-separated list: padded to the next zone.
std::string ZoneText(float value) {
  std::string text = textutil::PrintText(value);
  const std::size_t zone = static_cast<std::size_t>(kPrintZone);
  text.resize((text.size() + zone - 1) / zone * zone, ' ');
  return text;
}

}  // namespace

void AddTrackHistory(Station& st, int slot) {
  StationTables& t = st.tables;
  if (slot < 0 || slot >= static_cast<int>(t.PosList.size())) return;
  if (t.TrackCount >= kTrackFlushCount) {
    FlushTrackHistory(st, false);
    // A flush that could not write keeps the history; the oldest record gives way.
    if (t.TrackCount >= kTrackFlushCount) DropOldestTrack(t);
  }
  ++t.TrackCount;
  t.TrackHist[t.TrackCount] = t.PosList[slot];
}

void FlushTrackHistory(Station& st, bool force) {
  StationTables& t = st.tables;
  if (t.TrackCount < 1) return;
  if (st.settings.Logging || force) {
    RefreshStamps(st);
    const std::string name = "HSTS\\TK" + st.stamps.LocalStamp + ".HST";
    ShowSavingNote(st, kTrackNoteCol, name);
    std::string text;
    for (int i = 1; i <= t.TrackCount && i < static_cast<int>(t.TrackHist.size()); ++i)
      text += t.TrackHist[i].trimmed() + kLineEnd;
    if (WriteStationFile(st, name, text) != 0) return;
  }
  t.TrackCount = 0;
  AlertTone(st, kSavedTone);
}

void WriteTrafficLog(Station& st, bool force) {
  StationTables& t = st.tables;
  if (t.TrafficCount < 1 || (!st.settings.Logging && !force)) return;
  RefreshStamps(st);
  const std::string prefix = st.settings.DxClusterMode ? "DX" : "BL";
  const std::string name = "LOGS\\" + prefix + st.stamps.LocalStamp + ".LOG";
  ShowSavingNote(st, kTrafficNoteCol, name);
  const int last = std::min(t.TrafficCount, static_cast<int>(t.TrafficLog.size()) - 1);
  std::string text;
  for (int i = 1; i <= last; ++i) text += t.TrafficLog[i].text() + kLineEnd;
  if (WriteStationFile(st, name, text) != 0) return;
  t.LogMarker = t.TrafficLog[last - 1].text();
  AlertTone(st, kSavedTone);
}

void SaveTrafficLog(Station& st) { WriteTrafficLog(st, false); }

bool PrintsChangedPosition(const Line80& record, int printer_flags) {
  // Any position under P; under O only own objects, under W only weather stations.
  if (printer_flags & kPrintPositions) return true;
  const char kind = record.col(11);
  if ((printer_flags & kPrintObjects) && (kind == '*' || kind == '+')) return true;
  return (printer_flags & kPrintWeather) && record.col(37) == '_';
}

void PrintChangedPosition(Station& st, int slot) {
  const StationTables& t = st.tables;
  if (slot < 0 || slot >= static_cast<int>(t.PosList.size()) || !st.platform.printer) return;
  if (!PrintsChangedPosition(t.PosList[slot], st.settings.PrinterFlags)) return;
  const int error = st.platform.printer->print_line(t.PosList[slot].trimmed());
  if (error != 0) {
    st.errors.FileName = st.platform.printer->file_name();
    OnError(st, error);
  }
}

std::string NmeaLogName(const std::string& local_stamp_sp) {
  return "logs\\NMEA" + textutil::Mid(local_stamp_sp, 3, 4) + "." + textutil::Left(local_stamp_sp, 2);
}

void ToggleNmeaLog(Station& st) {
  if (st.NmeaLog) {
    CloseNmeaLog(st);
    return;
  }
  RefreshStamps(st);
  const std::string name = NmeaLogName(st.stamps.LocalStampSp);
  ShowTopNote(st, "OPENING NMEA FILE: " + name, kNoteColour);
  AlertTone(st, kSavedTone);
  if (WriteStationFile(st, name, "") != 0) return;  // no "logs" directory: stays closed
  st.NmeaLog = true;
  st.NmeaLogName = name;
}

void CloseNmeaLog(Station& st) {
  if (!st.NmeaLog) return;
  st.NmeaLog = false;
  ShowTopNote(st, "CLOSING FILE " + st.NmeaLogName, kNoteColour);
  AlertTone(st, kSavedTone);
}

bool NmeaLogOpen(const Station& st) { return st.NmeaLog; }

void AppendNmeaLog(Station& st, const std::string& sentence) {
  if (!st.NmeaLog) return;
  st.errors.FileName = st.NmeaLogName;
  // A GPS line may hold a line feed or a NUL before its carriage return: the
  // log keeps it as one line.
  const int error = st.platform.files->append_file(st.NmeaLogName, textutil::BlankBelowBlank(sentence) + kLineEnd);
  if (error == 0) return;
  // A log that cannot be written is closed, so that each sentence does not
  // raise the error again.
  st.NmeaLog = false;
  OnError(st, error);
}

bool RecordLatLon(const Line80& record, float* lat, float* lon_west) {
  const std::optional<LatLon> p = PositionRecord(record).checked();
  if (!p) return false;
  *lat = p->lat;
  *lon_west = p->lon_west;
  return true;
}

std::string StreetFileText(const StationTables& t) {
  const int last = std::min(t.PosCount, kPListSize);
  const int first = last > kStreetSlots - 1 ? last - (kStreetSlots - 1) : 0;
  std::string text;
  for (int i = first; i <= last; ++i) {
    const Line80& r = t.PosList[i];
    float lat = 0;
    float lon_west = 0;
    if (!RecordLatLon(r, &lat, &lon_west) || lat == 0 || lon_west == 0) continue;
    text += ZoneText(lat) + ZoneText(-lon_west) + " Type" + r.col(37) + " " + r.cols(1, 9) + kLineEnd;
  }
  return text;
}

void WriteStreetFile(Station& st) {
  ShowTopNote(st, "*** outputing STREETS.GPS ***", kStreetNoteColour);
  WriteStationFile(st, "STREETS.GPS", StreetFileText(st.tables));
}

}  // namespace kivu
