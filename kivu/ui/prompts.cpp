#include "kivu/ui/prompts.h"

#include <cmath>
#include <limits>

#include "kivu/station/display_routines.h"
#include "kivu/model/setting_ranges.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "shared/platform/keys.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

namespace keys = platform::keys;

constexpr int kColumns = platform::Screen::kColumns;
constexpr int kPromptColour = 14;
// A line prompt keeps at least this many columns of its row for the answer.
constexpr int kMinAnswerWidth = 10;

// A weather station keeps talking while a prompt waits: its input is dropped
// so that the port buffer cannot overflow.
void DrainWeatherPort(Station& st) {
  if (st.settings.AuxWx == WxUnit::kNone) return;
  platform::SerialPort* port = AuxPort(st);
  if (!port) return;
  if (const int waiting = port->waiting(); waiting > 0) port->read(waiting);
}

// The next key stroke as the keyboard gives it, "" when none comes within the
// prompt limit.  Each empty look lets one idle step pass.
std::string NextKeyStroke(Station& st) {
  const double start_s = st.platform.clock.elapsed();
  for (;;) {
    DrainWeatherPort(st);
    std::string key = st.platform.keyboard->inkey();
    if (!key.empty()) return key;
    if (st.platform.clock.elapsed() - start_s >= kPromptLimit_s) return "";
    st.platform.idle();
  }
}

bool IsPrintable(const std::string& key) {
  if (key.size() != 1) return false;
  const auto code = static_cast<unsigned char>(key[0]);
  return code >= ' ' && code != 127;
}

// The text without its bell characters; a bell sounds the speaker instead.
std::string SoundBells(Station& st, const std::string& text) {
  std::string shown;
  bool bell = false;
  for (char ch : text) {
    if (ch == '\a') bell = true;
    else shown += ch;
  }
  if (bell) st.platform.speaker->beep();
  return shown;
}

void BlankRow(Station& st, int row) {
  st.platform.screen->locate(row, 1);
  st.platform.screen->print(textutil::Space(kColumns));
}

// Shows the typed text from first_col with a "_" where the next character
// goes, and draws the prompt box again over the repainted cells.
// A line longer than the room shows its end.
void EchoLine(Station& st, int row, int first_col, const std::string& typed) {
  const int room = kColumns - first_col + 1;
  const std::string tail = textutil::Right(typed + "_", room);
  st.platform.screen->locate(row, first_col);
  st.platform.screen->print(textutil::Left(tail + textutil::Space(room), room));
  DrawRowBox(st, row, kPromptColour);
}

// Reads a line typed from first_col, starting from initial, of at most
// max_chars (0: up to the end of the row).  Esc and the prompt limit give ""
// and set *given_up.
std::string ReadLine(Station& st, int row, int first_col, const std::string& initial, int max_chars,
                     bool* given_up) {
  const auto room = static_cast<std::size_t>(max_chars > 0 ? max_chars : kColumns - first_col + 1);
  std::string typed = textutil::Left(initial, static_cast<int>(room));
  EchoLine(st, row, first_col, typed);
  for (;;) {
    const std::string key = NextKeyStroke(st);
    if (key.empty() || key[0] == keys::kEsc) {
      *given_up = true;
      return "";
    }
    if (key[0] == keys::kEnter) return typed;
    if (key[0] == keys::kBackspace && !typed.empty()) {
      typed.pop_back();
    } else if (IsPrintable(key) && typed.size() < room) {
      typed += key;
    } else {
      continue;
    }
    EchoLine(st, row, first_col, typed);
  }
}

// A number as single precision; values beyond its range become infinite.
float ToSingle(double value) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (std::abs(value) > std::numeric_limits<float>::max()) return value > 0 ? kInfinity : -kInfinity;
  return static_cast<float>(value);
}

// An answer that reads as a number: a sign, a point or a digit first.
bool IsNumberAnswer(const std::string& text) {
  const std::string trimmed = textutil::Trim(text);
  return !trimmed.empty() && std::string_view("+-.0123456789").find(trimmed.front()) != std::string_view::npos;
}

// The line prompt as typed, case kept.
std::string PromptedLine(Station& st, const std::string& prompt, const std::string& initial, int max_chars,
                         bool* given_up) {
  const int row = st.screen.Lines - 2;
  BlankRow(st, row);
  st.platform.screen->locate(row, 1);
  const int prompt_width = kColumns - 2 - kMinAnswerWidth;
  const std::string shown = textutil::Left(" " + SoundBells(st, prompt), prompt_width) + "? ";
  st.platform.screen->print(shown);
  const std::string typed = ReadLine(st, row, static_cast<int>(shown.size()) + 1, initial, max_chars, given_up);
  BlankRow(st, row);
  DrawRowBox(st, row, st.screen.FrameColour);
  return typed;
}

}  // namespace

std::string WaitKey(Station& st) {
  std::string key = NextKeyStroke(st);
  if (key == std::string(1, keys::kEnter)) key.clear();
  if (key.size() == 1) key = textutil::Ucase(key);
  st.keys.LastKey = key;
  return key;
}

std::string AskKey(Station& st, const std::string& prompt) {
  const std::string shown = prompt == "H" ? "Hit any key to continue..." : SoundBells(st, prompt);
  ShowBottom(st, " " + shown + " ? _", kPromptColour);
  std::string answer = WaitKey(st);
  ShowBottom(st, "", 0);
  return answer;
}

std::string AskText(Station& st, const std::string& prompt, const std::string& initial) {
  bool given_up = false;
  return PromptedLine(st, prompt, initial, kColumns, &given_up);
}

LineAnswer AskLine(Station& st, const std::string& prompt, LineInput input) {
  if (input == LineInput::kNoteOnly) {
    const int row = st.screen.Lines - 2;
    BlankRow(st, row);
    st.platform.screen->locate(row, 1);
    st.platform.screen->print(textutil::Left(" " + SoundBells(st, prompt), kColumns));
    DrawRowBox(st, row, kPromptColour);
    return {};
  }
  LineAnswer answer;
  const std::string typed = PromptedLine(st, prompt, "", 0, &answer.given_up);
  answer.text = textutil::Ucase(typed);
  answer.number = ToSingle(textutil::Val(answer.text));
  return answer;
}

bool AskNumberIn(Station& st, const std::string& prompt, const NumberRange& range, float* value) {
  const LineAnswer answer = AskLine(st, prompt);
  if (answer.text.empty()) return false;
  if (IsNumberAnswer(answer.text) && range.holds(answer.number)) {
    *value = answer.number;
    return true;
  }
  AskLine(st, answer.text + " is not a number of " + RangeText(range) + ": unchanged", LineInput::kNoteOnly);
  return false;
}

}  // namespace kivu
