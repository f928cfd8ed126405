#pragma once
// The number an operator typed at a prompt: VAL's reading of the answer, or
// nothing when the answer holds no number at all (empty, blanks, letters),
// so that a question can give its default instead of taking 0.
#include <optional>
#include <string_view>

namespace kivu {

std::optional<double> AnswerNumber(std::string_view answer);

}  // namespace kivu
