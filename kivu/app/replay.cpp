/*
 * Replays position records on the map one at a time, taken either from a file the operator names
 * or from the track history in memory. Both entry points refuse to start while the NMEA log is
 * open, then gather plain record strings and hand them to one shared loop. Each pass of that loop
 * draws at most one record, reads one key and sleeps for the chosen wait. Every record drawn goes
 * through the same P-list slot, and dead reckoning is switched off until the loop has ended.
 */
#include "kivu/app/replay.h"

#include <string>
#include <vector>

#include "kivu/station/display_routines.h"
#include "kivu/station/logs.h"
#include "kivu/ui/plotting.h"
#include "kivu/ui/map_list.h"
#include "kivu/ui/map_plots.h"
#include "kivu/app/periodic_pass.h"
#include "kivu/model/station.h"
#include "kivu/ui/cursor.h"
#include "kivu/station/geometry.h"
#include "kivu/model/time_stamps.h"
#include "kivu/ui/prompts.h"
#include "shared/platform/keys.h"
#include "shared/text/basic.h"
#include "shared/text/file_names.h"

namespace kivu {
namespace {

namespace keys = platform::keys;

const char* const kReplayNotes[] = {
    "History files are saved when you do a FILES-SAVE,  or automatically  when 100",
    "posit's have been logged and LOG is ON.  .HST filenames include the day, hour",
    "and minute when saved.  Join files together with an editor if needed.",
    "You may REPLAY backup files from the  BAKS  directory by adding the extension",
    ".BK or raw NMEA text files by adding .DOS.   Otherwise .HST is assumed.",
};
const std::string kBanner = " **** REPLAYING TRACKS *** ";
const std::string kPauseNote = " PAUSE!  Hit (P) to continue ";
const std::string kCommands =
    " REPLAY CMDS: PgUp/Dn, HOME, Dots, Calls, Grid, Fast, Med, Slow, Pause, Quit ";
constexpr int kBannerCol = 51;
constexpr int kBannerColour = 11;
constexpr int kPromptColour = 14;
constexpr int kErrorColour = 12;
constexpr int kRecordWidth = 79;
constexpr int kListingRow = 7;
constexpr float kFast_s = 0.1f;
// At this default, 100 records take at least 40 s; those the AUTOTRACK filter skips use up their
// wait too.
constexpr float kMedium_s = 0.4f;
constexpr float kSlow_s = 1.6f;

// What the replay loop keeps between records.
struct ReplayState {
  std::string track;          // the AUTOTRACK answer, "" for all
  float wait_s = kMedium_s;
  bool paused = false;
  bool quit = false;
  Line80 last;                // the last record shown
};

void PrintAt(Station& st, int row, int col, const std::string& text) {
  platform::Screen& s = *st.platform.screen;
  s.locate(row, col);
  s.print(text);
}

// Text at row 1 from column kBannerCol, framed in colour.
void ShowBanner(Station& st, const std::string& text, int colour) {
  constexpr int kCellPx = 8;
  // Padding to the longer pause note lets either banner fully overwrite the other: 27 characters
  // plus 2 blanks make 29, columns 51 to 79. A text longer than kPauseNote would make the count
  // negative.
  PrintAt(st, 1, kBannerCol, text + textutil::Space(static_cast<int>(kPauseNote.size() - text.size())));
  // With 8-pixel cells the frame runs from x = 400 to 400 + 29 * 8 - 1 = 631.
  const int x1 = (kBannerCol - 1) * kCellPx;
  const int x2 = x1 + static_cast<int>(kPauseNote.size()) * kCellPx - 1;
  const int y2 = static_cast<int>(st.screen.RowPixels);
  st.platform.screen->line(x1, 0, x2, y2, colour, platform::LineMode::kBox);
}

void ShowMap(Station& st) {
  platform::Screen& s = *st.platform.screen;
  if (st.screen.HasPage1 && !st.screen.MapImageStale) {
    s.copy_page(1, 0);
  } else {
    ChooseAndDrawMap(st);
  }
  st.screen.CurrentPage = Page::kMap;
}

void ShowRecord(Station& st, ReplayState& r, const std::string& record) {
  const std::string text = NewLayoutRecord(record);
  // AUTOTRACK compares only as many leading characters as were typed, so "KB2" also follows
  // "KB2ABC". A record that fails leaves r.last and the slot as they were.
  if (!r.track.empty() && textutil::Ucase(textutil::Left(text, static_cast<int>(r.track.size()))) != r.track)
    return;
  PrintAt(st, st.screen.Lines, 1, textutil::Left(text + textutil::Space(kRecordWidth), kRecordWidth));
  r.last.assign(text);
  st.tables.PosList[kReplaySlot] = r.last;
  DrwUnit(st, 0, kReplaySlot, st.DisplayFilter, 0, kDrawNormal);
  // A one-letter answer filters the records but does not move the map.
  if (r.track.size() >= 2) CentreOnStation(st, kReplaySlot);
}

// The page keys zoom as on the map, about the last record's position.
bool PageKey(Station& st, const ReplayState& r, const std::string& key) {
  struct Zoom {
    unsigned char scan;
    float factor;
  };
  constexpr Zoom kZooms[] = {{keys::kPgUp, 2}, {keys::kPgDn, 0.5f}, {keys::kCtrlPgUp, 8},
                             {keys::kCtrlPgDn, 0.125f}, {keys::kHome, 1}};
  // Page keys arrive as two characters, a zero and a scan code; anything else goes back to
  // ReplayKey as not handled.
  if (key.size() != 2 || key[0] != '\0') return false;
  for (const Zoom& z : kZooms) {
    // The cast matters for scan codes above 127, which a signed char would hold as negative and so
    // never match.
    if (static_cast<unsigned char>(key[1]) != z.scan) continue;
    float lat = 0;
    float lon = 0;
    // If the last record gives no position, as before the first one is shown, the zoom uses the
    // cursor where it stands.
    if (RecordLatLon(r.last, &lat, &lon)) {
      st.CursorLat = lat;
      st.CursorLon = lon;
    }
    ZoomOnCursor(st, z.factor);
    ChooseAndDrawMap(st);
    return true;
  }
  return false;
}

void TogglePause(Station& st, ReplayState& r) {
  r.paused = !r.paused;
  ShowBanner(st, r.paused ? kPauseNote : kBanner, kBannerColour);
}

// An empty key, meaning nothing was pressed, matches no branch and changes nothing.
void ReplayKey(Station& st, ReplayState& r, const std::string& key) {
  if (PageKey(st, r, key)) return;
  const std::string k = textutil::Ucase(key);
  if (k == "F") r.wait_s = kFast_s;
  else if (k == "M") r.wait_s = kMedium_s;
  else if (k == "S") r.wait_s = kSlow_s;
  else if (k == "P") TogglePause(st, r);
  else if (k == "D") st.DotsOnly = !st.DotsOnly;
  else if (k == "C") st.ShowCalls = !st.ShowCalls;
  else if (k == "G") DrawCapGrid(st);
  else if (k == " ") ChooseAndDrawMap(st);
  else if (k == "Q") r.quit = true;
}

void EndReplay(Station& st, bool dead_reckoning) {
  ShowAboveBottom(st, "", 0);
  CursorToCentre(st);
  // Put back before PeriodicPass, so that pass already runs with the operator's own setting.
  // DotsOnly ends up off whatever it was before the replay, while ShowCalls keeps its last value.
  st.settings.DeadReckoning = dead_reckoning;
  st.DotsOnly = false;
  PeriodicPass(st);
}

void RunReplay(Station& st, const std::vector<std::string>& records) {
  ReplayState r;
  r.track = AskLine(st, "Enter one callsign to AUTOTRACK, or hit ENTER to see all").text;
  ShowMap(st);
  const bool dead_reckoning = st.settings.DeadReckoning;
  st.settings.DeadReckoning = false;
  ShowBanner(st, kBanner, kBannerColour);
  ShowAboveBottom(st, kCommands, kPromptColour);
  std::size_t next = 0;
  // A pause holds the loop open even after the last record, so the map can still be zoomed;
  // unpausing there ends the replay.
  while (!r.quit && (r.paused || next < records.size())) {
    if (!r.paused) ShowRecord(st, r, records[next++]);
    ReplayKey(st, r, st.platform.keyboard->inkey());
    // A key script that has ended cannot continue a pause.
    if (r.paused && st.platform.keyboard->finished()) r.quit = true;
    if (!r.quit) st.platform.sleep(r.wait_s);
  }
  EndReplay(st, dead_reckoning);
}

bool Refused(Station& st) {
  if (!NmeaLogOpen(st)) return false;
  ShowBottom(st, " Close NMEA LOG first.", kErrorColour);
  return true;
}

void ShowReplayNotes(Station& st) {
  ClearScreen(st);
  int row = 1;
  for (const char* note : kReplayNotes) PrintAt(st, row++, 1, note);
  row = kListingRow;
  for (const std::string& line : st.platform.files->listing_lines("HSTS\\*.*")) {
    // The listing starts at row 7 and leaves the bottom two rows free: on a 25-row screen it ends
    // at row 23.
    if (row >= st.screen.Lines - 1) break;
    PrintAt(st, row++, 1, textutil::Left(line, platform::Screen::kColumns));
  }
}

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test must come first, since the unsigned subtraction would wrap for a text shorter
  // than the tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string NewLayoutRecord(const std::string& record) {
  // In the new layout column 30 is a longitude digit, so converted records pass through unchanged.
  // Dropping seven characters moves the old "." from column 30 to 23, its place in a DDMM.mm
  // latitude that starts at column 19.
  if (record.size() < 30 || record[29] != '.') return record;
  return record.substr(0, 10) + record.substr(17);
}

void ReplayFile(Station& st) {
  if (Refused(st)) return;
  ShowReplayNotes(st);
  const std::string answer = AskLine(st, "Enter Track File, or .BK or .DOS (" + st.ReplayName + ")").text;
  // The name is kept in the station, so ENTER at the next replay takes the same file again.
  if (!answer.empty()) st.ReplayName = answer;
  const std::string name = textutil::Ucase(st.ReplayName);
  if (name.empty()) return;
  ReplayKind kind = ReplayKind::kHistory;
  std::string file = textutil::CompleteFileName(name, "HSTS", "HST");
  // The test has no dot, so a name such as "TRACKBK" is also read as a backup.
  if (EndsWith(name, "BK")) {
    kind = ReplayKind::kBackup;
    file = textutil::CompleteFileName(name, "BAKS", "BK");
  } else if (EndsWith(name, "DOS")) {
    kind = ReplayKind::kNmea;
    file = textutil::CompleteFileName(name, "", "DOS");
  }
  std::vector<std::string> lines;
  if (st.platform.files->read_lines(file, &lines) != 0) {
    ShowBottom(st, " FILE ERROR!", kErrorColour);
    return;
  }
  // The stamp must be fresh before the conversion, because NMEA records take their day from it.
  StampTime(st.stamps, st.platform.clock, st.settings.UtcOffset, st.settings.ClockIsUtc);
  RunReplay(st, ReplayRecords(lines, kind, st.stamps.ZuluStamp));
}

void ReplayTracks(Station& st) {
  if (Refused(st)) return;
  std::vector<std::string> records;
  const StationTables& t = st.tables;
  // The second bound stops a count larger than the table from reading past its end.
  for (int i = 1; i <= t.TrackCount && i < static_cast<int>(t.TrackHist.size()); ++i)
    records.push_back(t.TrackHist[i].text());
  RunReplay(st, records);
}

}  // namespace kivu
