/*
 * Turns text into timed speaker tones and picks which station text is sounded. The traffic
 * announcement and the test both end in SendMorse, which fixes the dot length once, looks up each
 * character with MorseElements and hands its elements to SoundElement one by one. The two setters
 * at the end change settings only and report a refusal by returning false.
 */
#include "kivu/station/morse.h"

#include <algorithm>
#include <cmath>

#include "kivu/station/alert_tone.h"
#include "kivu/station/display_routines.h"
#include "kivu/model/setting_ranges.h"
#include "kivu/model/station.h"
#include "kivu/station/parse_header.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr double kToneHz = 800;
constexpr double kRestHz = 20000;  // above hearing: the speaker's silence
constexpr float kMinSpeedWpm = 5;
constexpr double kDotTicksAt1Wpm = 15;
constexpr std::size_t kMaxElements = 16;
constexpr int kNoteColour = 14;
// The bottom-row echo of a traffic line runs from column 6 to column 79.
constexpr int kEchoColumn = 6;
constexpr int kEchoWidth = 74;

bool IsElement(char ch) { return ch == '*' || ch == '-' || ch == ' '; }

// Each element brings its own dot of silence, so "A" (dot, dash) takes 1 + 1 + 3 + 1 = 6 dots
// before SendMorse adds the pause after the character.
void SoundElement(Station& st, char element, double dot_ticks) {
  if (element == '*') Tone(st, kToneHz, dot_ticks);
  if (element == '-') Tone(st, kToneHz, 3 * dot_ticks);
  if (element == ' ') Tone(st, kRestHz, 3 * dot_ticks);
  Tone(st, kRestHz, dot_ticks);
}

// The dot length at CwSpeed, which is first raised to the lowest speed.
double DotTicks(Settings& s) {
  float& speed_wpm = s.CwSpeed;
  // The negated test also catches a NaN speed, so the division gets at least 5 and a dot lasts at
  // most 15 / 5 = 3 ticks.
  if (!(speed_wpm >= kMinSpeedWpm)) speed_wpm = kMinSpeedWpm;
  return kDotTicksAt1Wpm / speed_wpm;
}

void EchoOnBottomRow(Station& st, const std::string& line) {
  if (st.screen.Dozing || st.screen.CurrentPage == Page::kView) return;
  platform::Screen& s = *st.platform.screen;
  s.locate(st.screen.Lines, kEchoColumn);
  s.print(textutil::Left(line, kEchoWidth));
}

}  // namespace

std::string MorseElements(char ch) {
  const char wanted = textutil::Ucase(std::string(1, ch))[0];
  const std::string_view table = kMorseTable;
  std::size_t entry = 0;
  while (entry < table.size()) {
    // The scan starts one past the entry character, because that may itself be a blank: the first
    // of the table's four opening blanks is the key, the other three its elements. As each run is
    // skipped whole, "*" and "-" are never taken as keys.
    std::size_t end = entry + 1;
    while (end < table.size() && IsElement(table[end])) ++end;
    const std::size_t count = std::min(end - entry - 1, kMaxElements);
    if (table[entry] == wanted) return std::string(table.substr(entry + 1, count));
    entry = end;
  }
  return "";
}

void SendMorse(Station& st, const std::string& text) {
  ShowTopRight(st, " Paused - Sending CW", kNoteColour);
  const double dot_ticks = DotTicks(st.settings);
  for (char ch : text) {
    const std::string elements = MorseElements(ch);
    if (elements.empty()) continue;
    for (char element : elements) SoundElement(st, element, dot_ticks);
    Tone(st, kRestHz, 3 * dot_ticks);
  }
}

void AnnounceTraffic(Station& st) {
  if (!st.settings.CwEnabled) return;
  const int newest = st.tables.TrafficCount;
  if (newest < 1 || newest >= static_cast<int>(st.tables.TrafficLog.size())) return;
  const Line80& line = st.tables.TrafficLog[newest];
  EchoOnBottomRow(st, line.text());
  SendMorse(st, "de " + line.cols(1, 9) + textutil::Rtrim(line.cols(25, Line80::kWidth)));
}

void SendMorseTest(Station& st) { SendMorse(st, "test de " + OwnCall(st)); }

bool SetCwSpeed(Settings& s, float wpm) {
  // Written as a negated range so that NaN is refused too.
  if (!(wpm > 0 && wpm <= kMorseSpeedRange.hi)) return false;
  s.CwSpeed = wpm;
  return true;
}

bool ToggleCwDxFreq(Settings& s) {
  if (!s.DxClusterMode) return false;
  s.CwDxFreq = !s.CwDxFreq;
  return true;
}

}  // namespace kivu
