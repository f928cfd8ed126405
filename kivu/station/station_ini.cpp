// KIVU.INI: read at start-up, written when the operator changes a setting it
// keeps.
#include "kivu/station/station_ini.h"

#include <optional>
#include <string_view>

#include "kivu/model/station.h"
#include "kivu/station/error_handler.h"
#include "kivu/station/file_lines.h"
#include "shared/platform/error_numbers.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

constexpr const char* kMessageFormName = "MESSAGEFORM";
constexpr const char* kHeading[] = {
    "; KIVU's own settings (the configuration file has no place for them).",
    "; MessageForm: new (today's stations) or old (a net of old stations).",
};

struct Entry {
  std::string name;  // upper-cased
  std::string value;
};

// A blank line counts as a comment, and the empty test has to come first because front() on an
// empty string is undefined.
bool IsComment(std::string_view line) {
  const std::string trimmed = textutil::Trim(line);
  return trimmed.empty() || trimmed.front() == ';';
}

// "Name = value", or nothing for a line without "=".
std::optional<Entry> EntryOf(std::string_view line) {
  // The first "=" divides the line, so "a = b=c" gives the name "A" and the value "b=c". Only the
  // name is upper-cased here; the value keeps its case for the problem text.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Entry{textutil::Ucase(textutil::Trim(line.substr(0, equals))), textutil::Trim(line.substr(equals + 1))};
}

std::optional<MessageForm> MessageFormOf(std::string_view word) {
  const std::string upper = textutil::Ucase(word);
  if (upper == "NEW") return MessageForm::kNew;
  if (upper == "OLD") return MessageForm::kOld;
  return std::nullopt;
}

std::string MessageFormLine(MessageForm form) {
  return std::string("MessageForm=") + (form == MessageForm::kOld ? "old" : "new");
}

}  // namespace

// Each line is judged by itself, so a bad one does not stop those after it. With several valid
// MessageForm lines the last one wins.
std::vector<LineProblem> ReadStationIni(Settings& s, const std::vector<std::string>& lines) {
  std::vector<LineProblem> problems;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string& line = lines[i];
    // Tested before the comment check, so a comment holding a control character is reported as
    // well.
    if (textutil::HasControl(line)) {
      problems.push_back({number, "a control character in the line"});
      continue;
    }
    if (IsComment(line)) continue;
    const std::optional<Entry> entry = EntryOf(line);
    if (!entry) {
      problems.push_back({number, "no \"=\": not a setting"});
    } else if (entry->name != kMessageFormName) {
      problems.push_back({number, "no setting " + textutil::Trim(line.substr(0, line.find('='))) + " (kept as it is)"});
    } else if (const std::optional<MessageForm> form = MessageFormOf(entry->value)) {
      s.MsgForm = *form;
    } else {
      problems.push_back({number, "MessageForm is new or old, not \"" + entry->value + "\""});
    }
  }
  return problems;
}

std::string StationIniWith(const std::vector<std::string>& lines, MessageForm form) {
  std::vector<std::string> out = lines;
  bool found = false;
  for (std::string& line : out) {
    const std::optional<Entry> entry = IsComment(line) ? std::nullopt : EntryOf(line);
    // The loop does not stop at the first match: every MessageForm line is rewritten, so a later
    // duplicate cannot bring the old value back at the next reading. "messageform = NEW" becomes
    // "MessageForm=old" when the form is old.
    if (!entry || entry->name != kMessageFormName) continue;
    line = MessageFormLine(form);
    found = true;
  }
  // Only a file without lines gets the heading. This has to precede the push_back below, after
  // which out is never empty.
  if (out.empty()) out.assign(std::begin(kHeading), std::end(kHeading));
  if (!found) out.push_back(MessageFormLine(form));
  std::string text;
  for (const std::string& line : out) text += line + "\r\n";
  return text;
}

void LoadStationIni(Station& st) {
  std::vector<std::string> lines;
  if (ReadLinesTold(st, kStationIniName, false, &lines) != 0) return;  // none, or told
  const std::vector<LineProblem> problems = ReadStationIni(st.settings, lines);
  if (!problems.empty()) TellBadLines(st, kStationIniName, problems, "not taken, the defaults stay");
}

bool SaveMessageForm(Station& st) {
  std::vector<std::string> lines;
  const int error = ReadLinesTold(st, kStationIniName, false, &lines);
  // A file that is not there is no failure: the empty list makes StationIniWith build a new one
  // with its heading. After another error the lines are not known, and writing would lose what the
  // operator has in the file.
  if (error == platform::kFileNotFound) lines.clear();
  else if (error != 0) return false;  // told; the file stays as it is
  const std::string text = StationIniWith(lines, st.settings.MsgForm);
  // Set before the write, so that the error handler has the right file name if it fails.
  st.errors.FileName = kStationIniName;
  return WithErrorHandler(st, [&] { return st.platform.files->write_file(kStationIniName, text); }) == 0;
}

}  // namespace kivu
