/*
 * Draws the framed prompt and message rows and the status line, and reads typed answers from the
 * keyboard. PromptLine and PromptKey both draw through ShowRow and block in WaitKey, which idles
 * the platform between polls. Ended input comes back as an empty key, which PromptLine turns into
 * an empty answer, so loops such as AskDegrees finish instead of asking again.
 */
#include "etcher/screen_rows.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "shared/mapfile/map_text.h"
#include "shared/platform/keys.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace etcher {
namespace {

using platform::Screen;

// The pixel frame around a prompt row.
void Frame(Screen& s, int row, int colour) {
  const int y1 = row == kKeyRow ? 334 : 318;
  s.line(0, y1, 639, y1 + 11, colour, platform::LineMode::kBox);
}

void ShowRow(Screen& s, int row, const std::string& text, int colour) {
  s.locate(row, 1);
  s.color(15, 0);
  // Cutting and then padding to the full width makes the new text cover whatever the row held
  // before.
  std::string padded = textutil::Left(text, Screen::kColumns);
  padded.resize(Screen::kColumns, ' ');
  s.print(padded);
  Frame(s, row, colour);
}

bool Printable(const std::string& key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127;
}

}  // namespace

std::string WaitKey(Editor& ed) {
  auto& p = ed.platform;
  for (;;) {
    std::string key = p.keyboard->inkey();
    if (!key.empty()) return key;
    if (p.keyboard->finished() || p.frontend->closed()) {
      ed.input_ended = true;
      return "";
    }
    p.idle();
  }
}

std::string PromptLine(Editor& ed, const std::string& prompt) {
  Screen& s = *ed.platform.screen;
  ShowRow(s, kLineRow, prompt, 14);
  // A long prompt (a deep MapsDir) still leaves half the row for the answer.
  constexpr int kLatestAnswerStart = 41;
  // A 20-character prompt puts the answer in column 21; a 60-character one is overwritten from
  // column 41 on.
  const int start_col = std::min(static_cast<int>(prompt.size()) + 1, kLatestAnswerStart);
  std::string answer;
  for (;;) {
    s.locate(kLineRow, start_col);
    // The blank after the underscore wipes what Backspace leaves: "AB_ " becomes "A_ " and the old
    // underscore is covered by the blank.
    s.print(answer + "_ ");
    const std::string key = WaitKey(ed);
    if (key.empty() || key[0] == platform::keys::kEsc) {
      answer.clear();
      break;
    }
    if (key[0] == platform::keys::kEnter) break;
    if (key[0] == platform::keys::kBackspace) {
      if (!answer.empty()) answer.pop_back();
    } else if (Printable(key) && start_col + static_cast<int>(answer.size()) + 1 < Screen::kColumns) {
      // From column 41 the 38th character is the last one taken: it stands in column 78, leaving
      // 79 for the underscore and 80 for its blank.
      answer += textutil::Ucase(key);
    }
  }
  ShowRow(s, kLineRow, "", 0);
  return answer;
}

std::string PromptKey(Editor& ed, const std::string& prompt) {
  const std::string text = prompt == "HIT" ? "HIT any key to continue..." : prompt;
  ShowRow(*ed.platform.screen, kKeyRow, text + "? _", 14);
  const std::string key = WaitKey(ed);
  // Longer keys are extended codes whose second byte may equal a lower-case letter, so
  // capitalising them could change the key.
  return key.size() == 1 ? textutil::Ucase(key) : key;
}

void ShowMessage(Editor& ed, int row, const std::string& text, int colour) {
  ShowRow(*ed.platform.screen, row, text, colour);
}

void Beep(Editor& ed, int code) {
  if (!ed.view.Beeps) return;
  auto& speaker = *ed.platform.speaker;
  switch (code) {
    case 1: speaker.sound(1200, 1.5); break;
    case 2: speaker.sound(150, 3); break;
    case 3:
      speaker.sound(800, 4);
      speaker.sound(1500, 3);
      speaker.sound(500, 2);
      break;
    default: break;
  }
}

std::string Bare(float value) { return textutil::NumberText(value); }

std::optional<float> DegreesOf(const std::string& answer) {
  const mapfile::CommaSplit parts = mapfile::SplitAtComma(answer);
  if (!mapfile::IsNumberText(parts.head)) return std::nullopt;
  const double degrees = textutil::Val(parts.head);
  if (!parts.had_comma) return static_cast<float>(degrees);
  if (!mapfile::IsNumberText(parts.rest)) return std::nullopt;
  const double sign = degrees > 0 ? 1 : degrees < 0 ? -1 : 0;
  // The minutes take the sign of the degrees: "-104,30" is -104 - 30/60 = -104.5, not -103.5.
  return static_cast<float>(degrees + sign * textutil::Val(parts.rest) / 60);
}

void AskDegrees(Editor& ed, const std::string& prompt, float* value) {
  for (;;) {
    const std::string answer = PromptLine(ed, prompt + "(decimal or deg,min) [" + Bare(*value) + "]");
    if (answer.empty()) return;
    const std::optional<float> degrees = DegreesOf(answer);
    // Values that are not finite or lie beyond 360 either way are refused like text, and *value
    // keeps its old content until an answer passes.
    if (degrees && std::isfinite(*degrees) && std::fabs(*degrees) <= 360) {
      *value = *degrees;
      return;
    }
    ShowMessage(ed, kKeyRow, "\"" + answer + "\" is not degrees: enter 39.5 or 39,30", 12);
    Beep(ed, 1);
  }
}

void StatusLine(Editor& ed) {
  Screen& s = *ed.platform.screen;
  const MapModel& m = ed.model;
  s.color(15, 0);
  s.locate(1, 20);
  s.print("LOADtime" + textutil::Left(textutil::StrText(m.LoadTime), 4) + " ");
  s.locate(1, 33);
  // The three texts are equally long, so the blank one fully erases an encoding name shown
  // earlier.
  switch (m.SaveFormat) {
    case mapfile::Encoding::Compressed: s.print("COMPRSSED"); break;
    case mapfile::Encoding::LineFormat: s.print("LineFormt"); break;
    case mapfile::Encoding::Normal: s.print("         "); break;
  }
  s.locate(1, 44);
  s.print(ed.view.Redraw ? "REDRAW-ON" : "redrw-off");
  s.locate(1, 55);
  s.print(ed.view.ShowLabels ? textutil::Right(m.MapFileName, 15) : "LABELS-OFF!");
  s.line(146, 0, 552, 9, 12, platform::LineMode::kBox);
}

float StartDisplayRange(float map_range) {
  // Written as a negation so that NaN also ends here and gives 1.
  if (!(map_range >= 1)) return 1;
  // Rounds down to a power of two: 100 has a log2 of about 6.64, so the result is 64. The cap of
  // 13 limits it to 8192.
  const double exponent = std::floor(std::log2(static_cast<double>(map_range)));
  return static_cast<float>(std::exp2(std::min(exponent, 13.0)));
}

}  // namespace etcher
