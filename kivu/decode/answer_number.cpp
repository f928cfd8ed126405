/*
 * Looks past leading blanks, one sign and one decimal point for a digit, and only then has Val
 * convert the whole answer.
 */
#include "kivu/decode/answer_number.h"

#include <cctype>
#include <cmath>

#include "shared/text/basic.h"

namespace kivu {

std::optional<double> AnswerNumber(std::string_view answer) {
  std::size_t at = 0;
  while (at < answer.size() && (answer[at] == ' ' || answer[at] == '\t')) ++at;
  if (at < answer.size() && (answer[at] == '-' || answer[at] == '+')) ++at;
  if (at < answer.size() && answer[at] == '.') ++at;
  // "-.5" gets through, "-" and "abc" do not. The cast matters because isdigit is undefined for
  // negative char values.
  if (at >= answer.size() || !std::isdigit(static_cast<unsigned char>(answer[at]))) return std::nullopt;
  const double value = textutil::Val(answer);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace kivu
