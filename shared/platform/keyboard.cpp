/*
 * Turns a key script into a list of steps and plays it back as if someone were typing.
 * ParseKeyScript checks the whole text first and reports the first error by line and column;
 * ScriptKeyboard then takes steps from the front of its queue whenever inkey() is called. Waits
 * block nothing: inkey() returns an empty string until the hold or the awaited port is done, so
 * the caller has to keep polling. Timed holds follow the program's clock, while awaiting a port
 * follows real time.
 */
#include "shared/platform/keyboard.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>

#include "shared/platform/clock.h"
#include "shared/platform/font.h"
#include "shared/platform/keys.h"

namespace platform {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const std::map<std::string, std::string>& NamedKeys() {
  static const std::map<std::string, std::string> table = [] {
    using namespace keys;
    std::map<std::string, std::string> t = {
        {"enter", "\r"}, {"esc", "\x1b"}, {"space", " "}, {"tab", "\t"}, {"backspace", "\b"},
        {"ins", Extended(kIns)}, {"del", Extended(kDel)}, {"home", Extended(kHome)},
        {"end", Extended(kEnd)}, {"pgup", Extended(kPgUp)}, {"pgdn", Extended(kPgDn)},
        {"up", Extended(kUp)}, {"down", Extended(kDown)}, {"left", Extended(kLeft)},
        {"right", Extended(kRight)}, {"ctrl-pgup", Extended(kCtrlPgUp)},
        {"ctrl-pgdn", Extended(kCtrlPgDn)}, {"ctrl-enter", std::string(1, kCtrlEnter)},
    };
    for (int f = 1; f <= 10; ++f) {
      // Relies on the ten function keys having consecutive codes: f3 is kF1 + 2.
      t["f" + std::to_string(f)] = Extended(static_cast<unsigned char>(kF1 + f - 1));
      t["shift-f" + std::to_string(f)] = Extended(static_cast<unsigned char>(kShiftF1 + f - 1));
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
      const std::string lower(1, static_cast<char>(std::tolower(c)));
      t["ctrl-" + lower] = Ctrl(c);
      t["alt-" + lower] = Extended(AltLetterScan(c));
    }
    return t;
  }();
  return table;
}

// The code page 437 byte of a Unicode character, -1 when it has none.
int Cp437Of(char32_t u) {
  // 7F is left out because the table shows a graphic character there. U+00E9 is found at index
  // 0x82, while a tab has no entry and gives -1, so a script must write {tab}.
  if (u >= 0x20 && u < 0x7F) return static_cast<int>(u);
  for (int i = 0; i < 256; ++i)
    if (kCp437ToUnicode[i] == u) return i;
  return -1;
}

// Decodes one UTF-8 character at text[i]; advances i.  Returns 0xFFFD on a bad sequence.
char32_t NextUtf8(const std::string& text, std::size_t* i) {
  const auto b0 = static_cast<unsigned char>(text[(*i)++]);
  if (b0 < 0x80) return b0;
  const int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The shift leaves the payload bits of the lead byte. For C3 A9, extra is 1, C3 & 1F is 3, and 3
  // << 6 | 29 (hex) gives E9.
  char32_t u = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (*i >= text.size() || (static_cast<unsigned char>(text[*i]) & 0xC0) != 0x80) return 0xFFFD;
    u = (u << 6) | (static_cast<unsigned char>(text[(*i)++]) & 0x3F);
  }
  return u;
}

// "click X Y BUTTON" or "move X Y", X and Y screen pixels.
bool ParsePointer(const std::string& lower, ScriptStep* step, std::string* why) {
  std::istringstream words(lower);
  std::string verb, x, y, button, extra;
  words >> verb >> x >> y >> button >> extra;
  // The reason is set before the checks, so every failing return below already carries it.
  const bool click = verb == "click";
  *why = click ? "{click X Y LEFT} (or RIGHT, MIDDLE) needs a screen pixel 0-639, 0-349 and a button"
               : "{move X Y} needs a screen pixel 0-639, 0-349";
  const auto pixel = [](const std::string& text, int limit, int* value) {
    // At most three digits keeps stoi from overflowing; the limit itself is excluded, so x ends at
    // 639 and y at 349.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::stoi(text);
    return *value < limit;
  };
  if (!pixel(x, 640, &step->x_px) || !pixel(y, 350, &step->y_px) || !extra.empty()) return false;
  static const std::map<std::string, int> kButtons = {{"left", 1}, {"right", 2}, {"middle", 4}};
  const auto it = kButtons.find(button);
  // A click needs a known button and a move must have none, so "move 10 20 left" is refused.
  if (click ? it == kButtons.end() : !button.empty()) return false;
  step->kind = ScriptStep::Kind::kPointer;
  step->buttons = click ? it->second : 0;
  return true;
}

// "await COMn LINES [S]": LINES 1-1000000, S more than 0 and at most 3600.
bool ParseAwait(const std::string& lower, ScriptStep* step, std::string* why) {
  std::istringstream words(lower);
  std::string verb, port, lines, seconds, extra;
  words >> verb >> port >> lines >> seconds >> extra;
  *why = "{await COMn LINES S} needs a port COM1-COM4, a count of lines 1-1000000 and, if given, "
         "the seconds of quiet (at most 3600) that end it";
  const bool port_ok = port.size() == 4 && port.starts_with("com") && port[3] >= '1' && port[3] <= '4';
  if (!port_ok || lines.empty() || lines.size() > 7 || lines.find_first_not_of("0123456789") != std::string::npos ||
      !extra.empty())
    return false;
  step->lines = std::stol(lines);
  // Without S, five seconds of quiet end the wait.
  step->seconds = 5;
  if (!seconds.empty()) {
    char* end = nullptr;
    step->seconds = std::strtod(seconds.c_str(), &end);
    // Written as !(x > 0) so that "nan", which strtod accepts, is refused too.
    if (*end != '\0' || !(step->seconds > 0) || step->seconds > 3600) return false;
  }
  if (step->lines < 1 || step->lines > 1000000) return false;
  step->kind = ScriptStep::Kind::kAwait;
  step->port = port[3] - '0';
  return true;
}

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Parses the body of {…}; false with a reason when it is not a known form.
bool ParseBraced(const std::string& body, ScriptStep* step, std::string* why) {
  const std::string lower = Lower(body);
  if (lower.rfind("wait ", 0) == 0) {
    const std::string number = body.substr(5);
    char* end = nullptr;
    const double s = std::strtod(number.c_str(), &end);
    // The empty check is needed because strtod on "" also stops at the terminator. !(s >= 0)
    // catches NaN and the upper limit catches infinity.
    if (number.empty() || *end != '\0' || !(s >= 0) || s > 1e7) {
      *why = "{wait S} needs a number of seconds";
      return false;
    }
    step->kind = ScriptStep::Kind::kWait;
    step->seconds = s;
    return true;
  }
  if (lower.rfind("click ", 0) == 0 || lower.rfind("move ", 0) == 0) return ParsePointer(lower, step, why);
  if (lower.rfind("await ", 0) == 0) return ParseAwait(lower, step, why);
  if (lower.rfind("shot ", 0) == 0 && body.size() > 5) {
    step->kind = ScriptStep::Kind::kShot;
    // Taken from body, not lower, so the file name keeps its case.
    step->file = body.substr(5);
    return true;
  }
  // Whatever matched no form above is tried as a key name; a "shot " with no file name ends here
  // as an unknown key.
  step->key = SpecialKey(body);
  if (step->key.empty()) {
    *why = "unknown key {" + body + "}";
    return false;
  }
  step->kind = ScriptStep::Kind::kKey;
  return true;
}

}  // namespace

std::string SpecialKey(const std::string& name) {
  const auto it = NamedKeys().find(Lower(name));
  return it == NamedKeys().end() ? "" : it->second;
}

bool ParseKeyScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error) {
  steps->clear();
  int line = 1;
  std::size_t line_start = 0;
  // Columns count bytes from 1, so a character of two UTF-8 bytes moves later columns by two.
  auto fail = [&](std::size_t at, const std::string& why) {
    *error = "line " + std::to_string(line) + ", column " + std::to_string(at - line_start + 1) + ": " + why;
    return false;
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    // Line ends type nothing and serve only to lay out the script; the Enter key is written
    // {enter}.
    if (c == '\n') {
      ++i;
      ++line;
      line_start = i;
      continue;
    }
    if (c == '\r') {
      ++i;
      continue;
    }
    // Must be tested before the single brace, or "{{" would be read as the start of a braced form.
    if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
      steps->push_back({ScriptStep::Kind::kKey, "{", 0, ""});
      i += 2;
      continue;
    }
    if (c == '{') {
      const std::size_t close = text.find('}', i);
      const std::size_t newline = text.find('\n', i);
      if (close == std::string::npos || (newline != std::string::npos && newline < close))
        return fail(i, "\"{\" without \"}\" (write {{ for a literal \"{\")");
      ScriptStep step;
      std::string why;
      if (!ParseBraced(text.substr(i + 1, close - i - 1), &step, &why)) return fail(i, why);
      steps->push_back(step);
      i = close + 1;
      continue;
    }
    // NextUtf8 moves i past the character, so its start is kept for the error column. A bad
    // sequence becomes FFFD, which has no code page 437 byte and is refused here.
    const std::size_t at = i;
    const int code = Cp437Of(NextUtf8(text, &i));
    if (code < 0) return fail(at, "a character the keyboard cannot type");
    steps->push_back({ScriptStep::Kind::kKey, std::string(1, static_cast<char>(code)), 0, ""});
  }
  return true;
}

bool HasPointerSteps(const std::vector<ScriptStep>& steps) {
  for (const ScriptStep& step : steps)
    if (step.kind == ScriptStep::Kind::kPointer) return true;
  return false;
}

ScriptKeyboard::ScriptKeyboard(std::vector<ScriptStep> steps, const Clock& clock, ShotWriter shot,
                               PointerWriter pointer)
    : steps_(steps.begin(), steps.end()), clock_(clock), shot_(std::move(shot)), pointer_(std::move(pointer)) {}

double ScriptKeyboard::real_seconds() const {
  return watch_.real_seconds ? watch_.real_seconds() : SteadySeconds();
}

void ScriptKeyboard::start_await(const ScriptStep& step) {
  // A missing callback counts as a port that is not open, so the script goes on instead of
  // hanging.
  const long lines = watch_.lines ? watch_.lines(step.port) : -1;
  if (lines < 0) {
    if (watch_.note)
      watch_.note("key script: {await COM" + std::to_string(step.port) + "} passed over: the port is not open");
    return;
  }
  // The callback's count is compared directly with LINES, not with its value at the start: if it
  // returns 12 now, {await COM1 20} ends when it returns 20. If that is already reached, awaiting_
  // stays empty.
  if (lines < step.lines) awaiting_ = Awaiting{step, lines, real_seconds()};
}

// Looks at the awaited port: false once its lines have come or it has been
// quiet too long (said in a note).
bool ScriptKeyboard::still_awaiting() {
  // Call only while awaiting_ is set; start_await sets it only after the lines callback has
  // answered, which is why the callback is used unchecked here.
  Awaiting& a = *awaiting_;
  const long lines = watch_.lines(a.step.port);
  const double now_s = real_seconds();
  if (lines != a.seen_lines) {
    a.seen_lines = lines;
    a.last_line_s = now_s;
  }
  if (lines >= a.step.lines) return false;
  // S limits the quiet, not the whole wait, since a changed count restarts it. With S 5 and the
  // last change at 100 s, the wait gives up at 105 s.
  if (now_s - a.last_line_s < a.step.seconds) return true;
  if (watch_.note) {
    std::ostringstream text;
    text << "key script: {await COM" << a.step.port << "} gave up at " << lines << " of " << a.step.lines
         << " lines, the port quiet for " << a.step.seconds << " s";
    watch_.note(text.str());
  }
  return false;
}

std::string ScriptKeyboard::inkey() {
  if (hold_until_ >= 0) {
    // The small tolerance keeps a rounding error in the clock sum from costing another poll.
    if (clock_.elapsed() + 1e-9 < hold_until_) return "";
    hold_until_ = -1;
  }
  if (awaiting_) {
    if (still_awaiting()) return "";
    awaiting_.reset();
  }
  // Steps that take no time are run in a row until one yields a key or starts a wait. An empty
  // result can mean waiting or the end of the script; finished() tells them apart.
  while (!steps_.empty()) {
    const ScriptStep step = steps_.front();
    steps_.pop_front();
    switch (step.kind) {
      case ScriptStep::Kind::kShot:
        if (shot_) shot_(step.file);
        continue;
      case ScriptStep::Kind::kWait:
        if (step.seconds <= 0) continue;
        hold_until_ = clock_.elapsed() + step.seconds;
        return "";
      case ScriptStep::Kind::kPointer:
        if (pointer_) pointer_(step);
        // Holds the next step back for one clock tick, so a key after a click does not arrive in
        // the same instant.
        hold_until_ = clock_.elapsed() + 1.0 / Clock::kTicksPerSecond;
        return "";
      case ScriptStep::Kind::kAwait:
        start_await(step);
        // Nothing is awaited when the port is not open or its lines are already there, so the next
        // step follows at once.
        if (!awaiting_) continue;
        return "";
      case ScriptStep::Kind::kKey:
        return step.key;
    }
  }
  return "";
}

// An expired hold counts as finished without another inkey(), but awaiting_ is cleared only in
// inkey(), so a script ending in an await needs further polling.
bool ScriptKeyboard::finished() const {
  return steps_.empty() && !awaiting_ && (hold_until_ < 0 || clock_.elapsed() + 1e-9 >= hold_until_);
}

// Hands out queued keys oldest first, one per call, and an empty string when none is left.
std::string QueueKeyboard::inkey() {
  if (keys_.empty()) return "";
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace platform
