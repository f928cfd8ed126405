/*
 * Turns an error number into a short text, paints it on the error row behind the running error
 * count, and tells the caller whether its command may go on. ReportError takes its wording from
 * ErrorText, where an empty text marks a number without one of its own. The number stays in the
 * editor's ErrorNumber, which the load, save and track commands set back to 0 once their file call
 * succeeds.
 */
#include "etcher/error_handler.h"

#include "etcher/screen_rows.h"
#include "shared/platform/error_numbers.h"
#include "shared/text/number_text.h"

namespace etcher {

std::string ErrorText(int number, const std::string& file_name) {
  switch (number) {
    case platform::kDeviceIoError: return " I/O-error-User-logoff";
    case platform::kCommBufferOverflow: return " Comm-buffer-overflow";
    case platform::kFileNotFound: return " file-" + file_name + "-not-found";
    case platform::kInputPastEnd: return " Inpt past end";
    case platform::kBadFileName: return " BadFile name";
    case platform::kBadFileNumber: return " BadFIle name/#";
    case 55: return " File already Open";
    case kWriteProtected: return " WRITE PROTECTED!...";
    case platform::kPathNotFound: return " Wrong Path!";
    case kNoDisk: return " no disk!";
    case platform::kSyntaxError: return " SYNTAX-error";
    default: return "";
  }
}

AfterError ReportError(Editor& ed, int number, const std::string& file_name) {
  ed.ErrorNumber = number;
  ++ed.ErrorCount;
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.locate(kErrorRow, 1);
  std::string row = textutil::StrText(static_cast<float>(ed.ErrorCount));
  const std::string text = ErrorText(number, file_name);
  row += text.empty() ? " error" + textutil::StrText(static_cast<float>(number)) : text;
  // Padding to the full width wipes out what a longer message left on this row.
  row.resize(platform::Screen::kColumns, ' ');
  s.print(row.substr(0, platform::Screen::kColumns));
  // A syntax error has a text but still ends the command.
  if (!text.empty() && number != platform::kSyntaxError) return AfterError::kContinue;
  // Anything else abandons the command; there are no open files to close,
  // every file is read or written whole.
  s.locate(kErrorRow, 40);
  s.print("Hit ENTER to resume");
  while (!ed.input_ended && WaitKey(ed) != "\r") {
  }
  return AfterError::kBackToLoop;
}

}  // namespace etcher
