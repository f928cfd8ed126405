#pragma once
// The editor's one error handler: a file or device error number becomes a
// short text on row 40 with the running error count.
#include <string>

#include "etcher/editor.h"

namespace etcher {

// Error numbers the editor adds to the shared ones.
inline constexpr int kWriteProtected = 70;
inline constexpr int kNoDisk = 71;

// The text the handler shows for an error; "" for the numbers it has none for.
std::string ErrorText(int number, const std::string& file_name);

enum class AfterError {
  kContinue,    // the step goes on; the caller tests ErrorNumber
  kBackToLoop,  // "Hit ENTER to resume" was asked: the command is abandoned
};

// Stores the number, counts it and shows it on row 40.  A number without a
// text of its own asks "Hit ENTER to resume".
AfterError ReportError(Editor& ed, int number, const std::string& file_name = "");

}  // namespace etcher
