// Loading the configuration file at start-up and the SETUP menu's save
// dialogue.  The layout itself is in config_layout.cpp.
#include "kivu/app/config_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/station/file_lines.h"
#include "kivu/ui/status_rows.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "shared/platform/error_numbers.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

// Ends in the dot, so the extension goes straight on: with "KIV" the name is "\CFIG790.KIV".
constexpr const char* kConfigStem = "\\CFIG790.";
constexpr const char* kDefaultExtension = "KIV";
constexpr const char* kSymbolDrawFile = "SYSTEM\\CHARS.SYS";
constexpr int kNoteColour = 14;
constexpr std::array<const char*, 2> kSaveNotes = {
    " You may specify a 3 char extension to your CFIG filename so that when you",
    " invoke KIVU from DOS, you can use a /XXX switch to choose your CFIG file."};
constexpr const char* kExtensionQuestion = "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (KIV)";

// The symbol drawing strings, one whole line each; a missing file leaves them empty.
void ReadSymbolDraw(Station& st) {
  std::vector<std::string> lines;
  // Cleared before the read, so a file with fewer lines than the table leaves the remaining
  // strings empty; lines beyond the table are dropped.
  st.tables.SymbolDraw.fill("");
  if (ReadLinesTold(st, kSymbolDrawFile, true, &lines) != 0) return;
  const std::size_t count = std::min(lines.size(), st.tables.SymbolDraw.size());
  for (std::size_t i = 0; i < count; ++i) st.tables.SymbolDraw[i] = textutil::Left(lines[i], kMaxVariableText);
}

// The adapter's probe has the last word: a file from a 43-line adapter does
// not give 43 lines to one that cannot show them.
void ApplyMaxLines(Station& st) {
  // Any count other than 25 or 43 is ignored. The minimum only ever lowers the screen's value: 25
  // in the file turns 43 into 25, while 43 in the file leaves 25 alone.
  const int lines = st.settings.MaxLines;
  if (lines == 25 || lines == 43) st.screen.MaxLines = std::min(st.screen.MaxLines, lines);
}

void ShowSaveNotes(Station& st) {
  platform::Screen& s = *st.platform.screen;
  const int first_row = st.screen.Lines - 4;
  for (std::size_t i = 0; i < kSaveNotes.size(); ++i) {
    s.locate(first_row + static_cast<int>(i), 1);
    s.print(kSaveNotes[i]);
  }
  const float h = st.screen.RowPixels;
  // Text rows count from 1 and pixels from 0, so row r spans (r - 1) * h to r * h. On 25 lines the
  // notes stand in rows 21 and 22, and the box runs from 20 * h to 22 * h.
  const int top_px = static_cast<int>(std::lround(h * static_cast<float>(first_row - 1)));
  const int bottom_px = static_cast<int>(std::lround(h * static_cast<float>(first_row + 1)));
  s.line(0, top_px, platform::Screen::kWidth - 1, bottom_px, kNoteColour, platform::LineMode::kBox);
}

void ShowSaving(Station& st, const std::string& name) {
  platform::Screen& s = *st.platform.screen;
  s.locate(st.screen.Lines - 2, 1);
  s.print(" Saving Config to " + name + "...");
}

}  // namespace

std::string ConfigFileName(const Station& st) { return kConfigStem + st.ConfigExtension; }

// One leading "/" is dropped, so the switch form works as an answer too. The result is cut or
// blank-padded to three characters: "/GPS" gives "GPS", "MOBILE" gives "MOB", "WX" gives "WX" and
// a blank; "" and "/" give the default.
std::string ConfigExtensionFor(std::string_view answer) {
  if (!answer.empty() && answer.front() == '/') answer.remove_prefix(1);
  if (answer.empty()) return kDefaultExtension;
  return textutil::Left(std::string(answer) + "   ", 3);
}

// False means there is no usable configuration: no file, or a first line without a valid own call.
// Other read errors and bad or missing lines are told and still give true. The heard rows and
// symbol drawings are reset in every case.
bool LoadConfig(Station& st) {
  for (HourRow& row : st.tables.HeardHours) row.assign("");
  ReadSymbolDraw(st);
  std::vector<std::string> lines;
  const int error = ReadLinesTold(st, ConfigFileName(st), false, &lines);
  if (error == platform::kFileNotFound) return false;
  if (error != 0) return true;  // told; the defaults stay
  // Checked before ParseConfig, so a file refused for its call has changed no setting.
  const std::string own_call = OwnCallProblem(lines.empty() ? "" : lines.front());
  if (!own_call.empty()) {
    TellBadLines(st, ConfigFileName(st), {{1, lines.empty() ? "the file is empty" : own_call}},
                 "no own call sign, so no configuration: the first-run setup asks for it");
    return false;
  }
  const std::vector<ConfigProblem> problems = ParseConfig(st, lines);
  if (!problems.empty()) TellBadLines(st, ConfigFileName(st), problems, "not taken, their settings keep the defaults");
  // A short file is reported only after the lines it does have were parsed, and those settings are
  // kept.
  if (lines.size() < static_cast<std::size_t>(kConfigLines)) {
    st.errors.FileName = ConfigFileName(st);
    OnError(st, platform::kInputPastEnd);
  }
  ApplyMaxLines(st);
  return true;
}

void SaveConfig(Station& st) {
  ShowSaveNotes(st);
  const LineAnswer answer = AskLine(st, kExtensionQuestion);
  const std::string current = ConfigFileName(st);
  const std::string extension = ConfigExtensionFor(answer.text);
  // Instr counts from 1, so Left keeps the dot: it is character 9 of "\CFIG790.KIV", which leaves
  // "\CFIG790." for the new extension.
  const std::string name = textutil::Left(current, textutil::Instr(current, ".")) + extension;
  st.ConfigExtension = extension;
  ShowSaving(st, name);
  // The live view and line count are kept outside the settings, so they are copied in before
  // FormatConfig builds the text from the station.
  st.settings.CentreLat = st.view.lat;
  st.settings.CentreLon = st.view.lon;
  st.settings.Range = st.view.range;
  st.settings.MaxLines = st.screen.MaxLines;
  const std::string text = FormatConfig(st);
  // The finished text is checked before anything is written, so a refused save never touches the
  // file on disk.
  if (const std::vector<ConfigProblem> problems = UnwritableLines(text); !problems.empty()) {
    TellBadLines(st, name, problems, "would break the file: NOT saved, the old file is kept");
    return;
  }
  st.errors.FileName = name;
  WithErrorHandler(st, [&] { return st.platform.files->write_file(name, text); });
  st.SavedView = st.view;
  DrawStatusLines(st);
}

}  // namespace kivu
