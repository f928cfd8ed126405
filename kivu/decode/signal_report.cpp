/*
 * Turns four typed answers into an eight-character signal text and places it in a station record.
 * SignalText adds the mark and slash to the digits from SignalDigits, which gives each answer to
 * its own helper. The helpers share AnswerNumber for reading and Digit for the final limit.
 */
#include "kivu/decode/signal_report.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kivu/decode/answer_number.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::FloorInt;

// The clamp keeps every result one character wide: 400 watts has the root 20 and still gives '9'.
char Digit(int value) { return static_cast<char>('0' + std::clamp(value, 0, 9)); }

char PowerDigit(const std::string& answer) {
  const std::optional<double> watts = AnswerNumber(answer);
  if (!watts) return '3';
  return Digit(*watts <= 0 ? 0 : FloorInt(std::sqrt(*watts)));
}

char StrengthDigit(const std::string& answer) {
  const std::optional<double> strength = AnswerNumber(answer);
  return Digit(strength ? FloorInt(*strength) : 0);
}

char HeightDigit(const std::string& answer) {
  const std::optional<double> feet = AnswerNumber(answer);
  if (!feet) return '1';
  if (*feet <= 0) return '0';
  // Zero and below were answered above, as they have no logarithm. 20 feet gives log2(2) + 0.5 =
  // 1.5, so '1'; 5 feet falls below 0 and is clamped to '0'.
  return Digit(FloorInt(std::log2(*feet / 10) + 0.5));
}

char GainDigit(const std::string& answer) {
  const std::optional<double> db = AnswerNumber(answer);
  if (!db) return '3';
  return Digit(*db < 1 ? 0 : FloorInt(*db));
}

char DirectionDigit(const std::string& answer) {
  const std::optional<double> deg = AnswerNumber(answer);
  if (!deg || *deg < 1 || *deg > 360) return '0';
  return Digit(FloorInt(*deg / 45 + 0.5));
}

}  // namespace

std::string SignalDigits(SignalKind kind, const SignalAnswers& answers) {
  std::string digits;
  digits += kind == SignalKind::kPhg ? PowerDigit(answers.first) : StrengthDigit(answers.first);
  digits += HeightDigit(answers.height_ft);
  digits += GainDigit(answers.gain_db);
  digits += DirectionDigit(answers.direction_deg);
  return digits;
}

std::string SignalText(SignalKind kind, const SignalAnswers& answers) {
  return (kind == SignalKind::kPhg ? "PHG" : "DFS") + SignalDigits(kind, answers) + "/";
}

void WriteSignalText(textutil::Record<80>* record, std::string_view text, bool area_object) {
  if (area_object) return;
  const std::string held = record->cols(38, 40);
  // This must precede the write below, which overwrites columns 38-45.
  if (held != "PHG" && held != "DFS" && record->col(41) != '/') record->setCols(46, 80, record->cols(38, 80));
  record->setCols(38, 45, text);
}

}  // namespace kivu
