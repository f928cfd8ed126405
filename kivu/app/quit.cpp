#include "kivu/app/quit.h"

#include <string>
#include <vector>

#include "kivu/station/alert_tone.h"
#include "kivu/app/backup_file.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/ui/prompts.h"
#include "kivu/station/serial_ports.h"
#include "kivu/station/tnc_pause.h"
#include "shared/platform/keys.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

const std::string kRestoreFile = "SYSTEM\\RESTORE.TNC";

const char* const kExplanation[] = {
    " All current data will be saved in BACKUP.BK for re-Load using the FILE-LOAD",
    " command.  To also save a Track History and Beacon log, you must give a name",
    " other than BACKUP or do a FILE-SAVE before you Quit, so that unique BK, LOG",
    " and HST files are saved.   Default filenames include  date/time as follows:",
    "       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST",
};
const std::string kQuitQuestion = " Hit RETURN to go back to program.  Hit Q to quit..";
const std::string kResumed = "KIVU HAS RESUMED PROCESSING... Enter next KIVU command...";
const std::string kBTextNote = "KIVU has enabled your TNC BText (with your position) every 20 mins (B E 120)";
const std::string kBTextQuestion =
    "To SILENCE your BText, enter 0.  Or enter a new value (if not 120)          ";
constexpr int kBTextAnswerCol = 74;
const char* const kTncNotes[] = {
    " KIVU  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ",
    " and also HEADERLINE, LFADD and SCRN.  The TNC set-up files SYSTEM\\initTAPR.tnc",
    " and SYSTEM\\initAEA.tnc set them; SYSTEM\\RESTORE.TNC, sent now, sets them back.",
    " Owners of AEA TNCs: README\\AEA.txt lists what to restore by hand.",
};
constexpr int kNotesAboveBottom = 8;
constexpr char kCtrlC = 3;

// The text row at a share of the screen height: INT(percent / 100 x Lines),
// counted in whole numbers so that 52 % of 25 rows is row 13.
int RowAt(const Station& st, int percent) { return st.screen.Lines * percent / 100; }

void PrintRow(Station& st, int row, const std::string& text) {
  platform::Screen& s = *st.platform.screen;
  s.locate(row, 1);
  s.print(textutil::Left(text + textutil::Space(platform::Screen::kColumns), platform::Screen::kColumns));
}

// Reads the restore file at the start of the quit; a missing one is reported
// by the error handler and four rows above the bottom.
bool ReadRestoreFile(Station& st, std::vector<std::string>* lines) {
  st.errors.ErrorCode = 0;
  st.errors.FileName = kRestoreFile;
  const int error = WithErrorHandler(st, [&] { return st.platform.files->read_lines(kRestoreFile, lines); });
  if (error == 0) return true;
  PrintRow(st, st.screen.Lines - 4, "File " + kRestoreFile + " not found!...");
  return false;
}

void SendRestoreLines(Station& st, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (!line.starts_with("*")) TncCommand(st, line);
  }
}

void ExplainQuit(Station& st) {
  const int question_row = RowAt(st, 40);
  int row = question_row - 6;
  for (const char* line : kExplanation) PrintRow(st, row++, line);
  PrintRow(st, question_row, kQuitQuestion);
}

// A weather station keeps talking while the question waits: its input is
// dropped so that the port buffer cannot overflow.
void DropWeatherInput(Station& st) {
  platform::SerialPort* port = st.settings.AuxWx != WxUnit::kNone ? AuxPort(st) : nullptr;
  if (!port) return;
  if (const int waiting = port->waiting(); waiting > 0) port->read(waiting);
}

// The next key stroke; "" when none comes within the prompt limit after
// since_s, or when no more can come (a finished key script, a closed window).
std::string WaitForKeyStroke(Station& st, double since_s) {
  for (;;) {
    DropWeatherInput(st);
    std::string key = st.platform.keyboard->inkey();
    if (!key.empty()) return key;
    if (st.platform.keyboard->finished() || st.platform.frontend->closed()) return "";
    if (st.platform.clock.elapsed() - since_s >= kPromptLimit_s) return "";
    st.platform.idle();
  }
}

// The answer to the beacon question, typed at its column as AskLine reads a
// line: upper-cased, Backspace takes back, Enter ends, Esc gives up, and 30
// seconds without a key stroke give up too.  Up to the end of the row.
std::string ReadAnswerAt(Station& st, int row, int col) {
  platform::Screen& s = *st.platform.screen;
  const int max_chars = platform::Screen::kColumns - col + 1;
  std::string answer;
  double last_key_s = st.platform.clock.elapsed();
  for (;;) {
    s.locate(row, col);
    s.print(textutil::Left(answer + textutil::Space(max_chars), max_chars));
    s.locate(row, col + static_cast<int>(answer.size()));
    const std::string key = WaitForKeyStroke(st, last_key_s);
    if (key.empty() || key[0] == platform::keys::kEsc) return "";
    last_key_s = st.platform.clock.elapsed();
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == platform::keys::kEnter) return answer;
    if (c == platform::keys::kBackspace) {
      if (!answer.empty()) answer.pop_back();
    } else if (static_cast<unsigned char>(c) >= ' ' && c != 127 && static_cast<int>(answer.size()) < max_chars) {
      answer += textutil::Ucase(key);
    }
  }
}

// The TNC's own beacon every `every` ("" for the 20 minutes of "120"), and
// for a gateway path the plain path back.
void SendBeaconEvery(Station& st, std::string every) {
  if (every.empty()) every = "120";
  if (every == "120" && st.settings.DualPortTnc == DualPortModel::kKam) every = "20";  // a KAM counts in minutes
  TncCommand(st, "B E " + every);
  if (textutil::Instr(st.settings.TxPath, "GATE") > 0) TncCommand(st, "UN KIVU VIA RELAY");
}

// The TNC's own beacon, every 20 minutes unless the operator silences it.
void SetBeaconText(Station& st) {
  const int note_row = RowAt(st, 48);
  PrintRow(st, note_row, kBTextNote);
  DrawRowBox(st, note_row, 14);
  const int question_row = RowAt(st, 52);
  PrintRow(st, question_row, kBTextQuestion);
  SendBeaconEvery(st, ReadAnswerAt(st, question_row, kBTextAnswerCol));
}

void SendCommandMode(Station& st) {
  if (platform::SerialPort* port = TncPort(st)) port->write(std::string(1, kCtrlC));
}

void SendAutoLineFeed(Station& st) { TncCommand(st, st.settings.TncType == TncModel::kAea ? "ALFD ON" : "AUTOLF ON"); }

void ShowTncNotes(Station& st) {
  int row = st.screen.Lines - kNotesAboveBottom;
  for (const char* line : kTncNotes) PrintRow(st, row++, line);
}

// The colour-12 box around the four note lines, drawn as the row boxes of the
// frame are: from the top of the first row to the top of the row after the last.
void FrameTncNotes(Station& st) {
  const float h = st.screen.RowPixels;
  const int first_row = st.screen.Lines - kNotesAboveBottom;
  const int top_px = static_cast<int>((first_row - 1) * h);
  const int bottom_px = static_cast<int>((first_row + 3) * h);
  st.platform.screen->line(0, top_px, platform::Screen::kWidth - 1, bottom_px, 12, platform::LineMode::kBox);
}

// With Q: the TNC goes to command mode and gets its settings back, and the
// station data are saved; the BIOS serial table gets its COM1 and COM2
// entries back.
void HandBackTnc(Station& st, const std::vector<std::string>* restore_lines) {
  PrintRow(st, RowAt(st, 40), "");
  SendCommandMode(st);
  AlertTone(st, 2);
  SetBeaconText(st);
  ShowTncNotes(st);
  if (restore_lines) SendRestoreLines(st, *restore_lines);
  SendAutoLineFeed(st);
  FrameTncNotes(st);
  RestoreBiosComBase(st);
  if (!SaveBackup(st, true, "BACKUP.BK")) {
    st.ExitStatus = kSaveFailedStatus;
    AskKey(st, "H");  // the failure stays on screen until it is seen
  }
  st.Quitting = true;
}

}  // namespace

void Quit(Station& st) {
  std::vector<std::string> restore_lines;
  const bool have_restore = ReadRestoreFile(st, &restore_lines);
  ExplainQuit(st);
  if (WaitKey(st) != "Q") {
    PrintRow(st, RowAt(st, 40), kResumed);
    return;
  }
  HandBackTnc(st, have_restore ? &restore_lines : nullptr);
}

void HandBackTncOnStop(Station& st) {
  std::vector<std::string> restore_lines;
  const bool have_restore = ReadRestoreFile(st, &restore_lines);
  SendCommandMode(st);
  SendBeaconEvery(st, "");
  if (have_restore) SendRestoreLines(st, restore_lines);
  SendAutoLineFeed(st);
  RestoreBiosComBase(st);
}

void SendRestoreFile(Station& st) {
  std::vector<std::string> lines;
  if (ReadRestoreFile(st, &lines)) SendRestoreLines(st, lines);
}

}  // namespace kivu
