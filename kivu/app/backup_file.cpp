#include "kivu/app/backup_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kivu/station/alert_tone.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/station/logs.h"
#include "kivu/ui/list_pages.h"
#include "kivu/ui/map_list.h"
#include "kivu/model/station.h"
#include "kivu/model/time_stamps.h"
#include "kivu/ui/prompts.h"
#include "shared/platform/error_numbers.h"
#include "shared/text/basic.h"
#include "shared/text/file_names.h"
#include "shared/text/number_text.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kBackupDir = "BAKS";
constexpr const char* kBackupExt = "BK";
constexpr const char* kNoSave = "BAKS\\NONE.BK";
constexpr const char* kQuitBackup = "BAKS\\BACKUP.BK";
constexpr int kSavedTone = 2;
constexpr int kSavedFrameColour = 14;
constexpr int kFailedTone = 3;
constexpr int kFailedFrameColour = 12;
constexpr int kGettingColour = 10;
constexpr int kSavingNoteCol = 2;

const char* const kOldHeardNotes[] = {
    "BK File HEARD DATA is in old format.  Soon it will no longer be supported.",
    "EVERYTHING but the HEARD data will continue to load OK.   If the HEARD data is",
    "important to you, use FILE-SAVE to save the file in NEW format.  (Hit any key.)",
};

// A count held inside the slots a table has, so a bad count cannot reach past it.
template <typename Table>
int Held(int count, const Table& table) {
  return std::clamp(count, 0, static_cast<int>(table.size()) - 1);
}

// One record on one line.  A character below a blank is never written as it
// stands: a line feed or carriage return would end the record early and make
// its rest a record of its own on reload, so each one goes out as a blank
// (the columns stay; the record before and after it keeps its place, which
// the parallel l, d and n records rely on).
void AddRecord(std::string& out, char tag, const std::string& text) {
  out += tag;
  out += ',';
  out += textutil::BlankBelowBlank(text);
  out += kLineEnd;
}

void AddViewRecord(std::string& out, const View& view) {
  AddRecord(out, 'c',
            textutil::PrintText(view.lat) + "," + textutil::PrintText(view.lon) + "," +
                textutil::PrintText(view.range));
}

void AddStationRecords(std::string& out, const StationTables& t) {
  const int latest = Held(t.LatestCount, t.LatestList);
  for (int i = 0; i <= latest; ++i) AddRecord(out, 'l', t.LatestList[i].trimmed());
  for (int i = 1; i <= latest; ++i) AddRecord(out, 'd', t.DigiList[i].text());
  for (int i = 1; i <= Held(t.OutMsgCount, t.OutMsgs); ++i) AddRecord(out, 's', t.OutMsgs[i]);
  for (int i = 1; i <= Held(t.InMsgCount, t.InMsgs); ++i) AddRecord(out, 't', t.InMsgs[i]);
  for (int i = 1; i <= Held(t.PosCount, t.PosNextTx); ++i) AddRecord(out, 'p', t.PosList[i].text());
  for (int i = 1; i <= Held(t.TrafficCount, t.TrafficLog); ++i) AddRecord(out, 'a', t.TrafficLog[i].text());
}

// The ring oldest first: the slots after the last written one, then the rest.
void AddRingRecords(std::string& out, const StationTables& t) {
  const int next = std::clamp(t.MailNext, 0, kMailSlots);
  for (int i = next + 1; i <= kMailSlots; ++i) AddRecord(out, 'r', t.MailRing[i].text());
  for (int i = 1; i <= next; ++i) AddRecord(out, 'r', t.MailRing[i].text());
}

void AddHeardRecords(std::string& out, const StationTables& t) {
  const int latest = Held(t.LatestCount, t.LatestList);
  for (int i = 0; i <= latest; ++i)
    AddRecord(out, 'n', t.LatestList[i].cols(1, 9) + t.HeardHours[i].trimmed());
}

void RefreshStamps(Station& st) {
  StampTime(st.stamps, st.platform.clock, st.settings.UtcOffset, st.settings.ClockIsUtc);
}

bool EndsWith(const std::string& name, const std::string& tail) {
  return textutil::Ucase(name).ends_with(tail);
}

// A save that wrote nothing says so where the " SAVING " note stood, framed
// in red, and on standard error: the station data are only in memory.
void TellSaveFailed(Station& st, const std::string& name) {
  platform::Screen& s = *st.platform.screen;
  const int row = st.screen.Lines - 2;
  s.locate(row, kSavingNoteCol);
  s.print(textutil::Left(" SAVE FAILED! " + name + " NOT written - check the disk and directories " +
                             textutil::Space(platform::Screen::kColumns),
                         platform::Screen::kColumns - kSavingNoteCol));
  DrawRowBox(st, row, kFailedFrameColour);
  AlertTone(st, kFailedTone);
  st.platform.frontend->tell("save failed: " + name + " was not written (error " + std::to_string(st.errors.ErrorCode) +
                             ")");
}

// A save: the "SAVING" note, the backup file written, the frame and tone
// of success or the failure told, then the track history and traffic log
// flushed.  The error number, 0 when the file was written (else the error
// handler has told why).  A missing directory ends the save there.
int WriteBackupFile(Station& st, const std::string& name) {
  platform::Screen& s = *st.platform.screen;
  s.locate(st.screen.Lines - 2, kSavingNoteCol);
  // Blank to the row's end: the note of an earlier failed save must go.
  s.print(textutil::Left(" SAVING " + name + textutil::Space(platform::Screen::kColumns),
                         platform::Screen::kColumns - kSavingNoteCol));
  st.errors.FileName = name;
  const std::string text = FormatBackup(st);
  const int error = WithErrorHandler(st, [&] { return st.platform.files->write_file(name, text); });
  if (error != 0) {
    TellSaveFailed(st, name);
    if (error == platform::kPathNotFound) return error;
  } else {
    AlertTone(st, kSavedTone);
    DrawRowBox(st, st.screen.Lines - 2, kSavedFrameColour);
  }
  const bool force = !EndsWith(name, "BACKUP.BK") && !EndsWith(name, "DAT");
  FlushTrackHistory(st, force);
  WriteTrafficLog(st, force);
  return error;
}

// The old heard format: the heard page with the three notes, then a key.
void TellOldHeardFormat(Station& st) {
  ShowHeardPage(st);
  platform::Screen& s = *st.platform.screen;
  int row = st.screen.Lines - 4;
  for (const char* note : kOldHeardNotes) {
    s.locate(row++, 1);
    s.print(note);
    st.platform.speaker->beep();
  }
  AskKey(st, "H");
}

// After a load: the reloaded stations keep their colours, the map copy is
// stale, and the map (network station) or the L-list is shown.
void AfterLoad(Station& st, const std::string& name) {
  if (textutil::Ucase(name) != kQuitBackup) {
    st.periodic.GreyOut = false;
    st.periodic.GreyOutOffTime = st.platform.clock.timer();
  }
  if (st.screen.HasPage1) {
    platform::Screen& s = *st.platform.screen;
    const int active = s.active_page();
    const int visible = s.visible_page();
    if (s.set_pages(1, visible)) s.cls();
    s.set_pages(active, visible);
  }
  st.screen.MapImageStale = true;
  if (!st.settings.NetPath.empty()) ChooseAndDrawMap(st);
  else ShowLatestPage(st);
}

}  // namespace

std::string FormatBackup(const Station& st) {
  std::string out;
  AddViewRecord(out, st.view);
  AddStationRecords(out, st.tables);
  AddRingRecords(out, st.tables);
  AddHeardRecords(out, st.tables);
  return out;
}

bool SaveBackup(Station& st, bool ask, const std::string& default_name) {
  RefreshStamps(st);
  std::string name = default_name;
  if (ask) {
    const std::string answer = AskBackupName(st, default_name);
    if (!answer.empty()) name = answer == "N" ? "NONE" : answer;
    name = textutil::CompleteFileName(name, kBackupDir, kBackupExt);
  }
  const int error = textutil::Ucase(name) == kNoSave ? 0 : WriteBackupFile(st, name);
  if (error != platform::kPathNotFound) CloseNmeaLog(st);
  return error == 0;
}

void LoadBackup(Station& st, const std::string& name, bool replace) {
  const std::string file = textutil::CompleteFileName(name, kBackupDir, kBackupExt);
  if (!st.settings.NetPath.empty()) ShowTopRight(st, " Getting " + file, kGettingColour);
  std::vector<std::string> lines;
  st.errors.FileName = file;
  if (const int error = st.platform.files->read_lines(file, &lines)) {
    OnError(st, error);
    return;
  }
  const StationTables& t = st.tables;
  const bool replacing = replace || t.PosCount == 0 || t.LatestCount == 0;
  const BackupLoadResult result = LoadBackupLines(st, lines, replacing);
  if (result.old_heard) TellOldHeardFormat(st);
  AfterLoad(st, file);
}

std::string AskBackupName(Station& st, const std::string& default_name) {
  return AskLine(st, "Enter (N)ONE or filename if other than (" + default_name + ")").text;
}

std::string AskReloadName(Station& st) {
  ClearScreen(st);
  platform::Screen& s = *st.platform.screen;
  for (const std::string& line : st.platform.files->listing_lines("BAKS\\*.*")) s.print_line(line);
  const LineAnswer reply = AskLine(st, "Enter file for reload (B for BACKUP or CR for none):");
  return reply.text == "B" ? std::string("BACKUP.BK") : reply.text;
}

}  // namespace kivu
