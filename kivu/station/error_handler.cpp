/*
 * Turns error numbers into a short message on the top row and an answer telling the caller how to
 * go on. OnError sorts the number: known troubles return at once with kNext or kRetry, while the
 * rest go to UnexpectedError, which asks the operator through ReadAnswer. ErrorCode keeps the
 * number after a known trouble, so the code that caused it can test it. ErrorNumberOf gives
 * exceptions a number of the same kind.
 */
#include "kivu/station/error_handler.h"

#include <new>
#include <string>

#include "kivu/station/alert_tone.h"
#include "kivu/model/station.h"
#include "shared/platform/error_numbers.h"
#include "shared/platform/keys.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr int kMessageRow = 1;
constexpr int kMessageCol = 52;

// Reads a line at the cursor for the unexpected-error question.  A key script
// that has ended answers with an empty line, so a headless run goes on.
std::string ReadAnswer(Station& st) {
  std::string answer;
  platform::Screen& s = *st.platform.screen;
  for (;;) {
    const std::string key = st.platform.keyboard->inkey();
    if (key.empty()) {
      // Without this way out the loop would wait forever once no more keys can come. What was
      // typed so far is returned.
      if (st.platform.keyboard->finished() || st.platform.frontend->closed()) return answer;
      st.platform.idle();
      continue;
    }
    // Keys that arrive as more than one character are ignored.
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == platform::keys::kEnter) return answer;
    if (c == platform::keys::kBackspace && !answer.empty()) {
      answer.pop_back();
      // Step back, blank the character, step back again. The cursor cannot pass the start of the
      // answer, since this runs only when a character was there to remove.
      s.locate(s.cursor_row(), s.cursor_col() - 1);
      s.print(" ");
      // The cast matters where char is signed: characters from 128 up would be negative and be
      // refused. Beyond 70 characters, keys are neither stored nor shown.
      s.locate(s.cursor_row(), s.cursor_col() - 1);
    } else if (static_cast<unsigned char>(c) >= ' ' && answer.size() < 70) {
      answer += c;
      s.print(key);
    }
  }
}

// The band, the diagnostic and the question of an unexpected error.
Resume UnexpectedError(Station& st, int error_number) {
  platform::Screen& s = *st.platform.screen;
  s.newline();
  s.print_line("***");
  s.locate(13, 1);
  const float h = st.screen.RowPixels;
  // The band covers text rows 12 to 18, around the text that starts at row 13; with 14-pixel rows
  // it runs from 154 to 252.
  s.line(0, static_cast<int>(11 * h), 640, static_cast<int>(18 * h), 12, platform::LineMode::kFilledBox);
  if (error_number == platform::kOutOfMemory) {
    s.print_line("OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...");
  } else {
    s.print_line("LM,PM:" + textutil::PrintText(static_cast<float>(st.CurLatest)) +
                 textutil::PrintText(static_cast<float>(st.CurPos)) + "A$:" + st.keys.KeyQueue +
                 "C$:" + st.errors.LastMenuAnswer + "ES$" + st.errors.TraceText);
  }
  s.print("OOOPS! ERR number " + textutil::PrintText(static_cast<float>(error_number)) +
          "  Hit ENTER to resume or Q to Quit");
  // Any typed text ends the program, not just Q; only a bare ENTER resumes, with the error
  // cleared.
  if (!ReadAnswer(st).empty()) return Resume::kEndProgram;
  st.errors.ErrorCode = 0;
  return Resume::kMainLoop;
}

}  // namespace

Resume OnError(Station& st, int error_number) {
  platform::Screen& s = *st.platform.screen;
  st.errors.ErrorCode = error_number;
  // Placed before the cases, because each of them prints at the cursor.
  s.locate(kMessageRow, kMessageCol);
  ++st.errors.ErrorCount;
  switch (error_number) {
    // These two are settled ahead of the tone, so they stay silent. WithErrorHandler limits the
    // retries to three, four runs in all.
    case platform::kDeviceIoError:
      s.print("  I/O-glitch-");
      return Resume::kRetry;
    case platform::kCommBufferOverflow:
      // With AuxGps set the overflow is still counted and recorded, just not shown.
      if (!st.settings.AuxGps) s.print(" Comm-buffer-overflow");
      if (st.errors.TraceText == "TNCcomms") st.errors.TraceText.clear();
      return Resume::kNext;
    default:
      break;
  }
  AlertTone(st, 3);
  switch (error_number) {
    case platform::kDeviceTimeout:
    case platform::kDeviceFault:
    case 26:
    case platform::kOutOfPaper:
      s.print(" *DEVICE FAULT* ");
      return Resume::kNext;
    case platform::kFileNotFound:
      // FileName has to be set by the code that opens the file, before the error is reported.
      s.print(st.errors.FileName + "-NotFound");
      return Resume::kNext;
    case platform::kBadFileNumber:
      s.print(st.errors.FileName + "-Bad#");
      return Resume::kNext;
    case platform::kBadFileName:
      s.print(st.errors.FileName + "-BadName");
      return Resume::kNext;
    // Gives the tone but no text.
    case platform::kInputPastEnd:
      return Resume::kNext;
    case platform::kPathNotFound:
      s.print("ERROR! Check your KIVU SUBDIRECTORIES");
      return Resume::kNext;
    case platform::kSyntaxError:
      s.print("SYNTAX-error");
      return UnexpectedError(st, error_number);
    default:
      return UnexpectedError(st, error_number);
  }
}

void TellFileProblem(Station& st, const std::string& word) {
  // Counted like other errors, but ErrorCode is left alone, so a test of it does not show this
  // problem.
  ++st.errors.ErrorCount;
  AlertTone(st, 3);
  st.platform.screen->locate(kMessageRow, kMessageCol);
  st.platform.screen->print(st.errors.FileName + "-" + word);
}

int ErrorNumberOf(const std::exception_ptr& error) {
  // Rethrowing is how the type behind an exception_ptr is found; the pointer must not be null. The
  // catch-all has to stay last.
  try {
    std::rethrow_exception(error);
  } catch (const StationError& e) {
    return e.number;
  } catch (const std::bad_alloc&) {
    return platform::kOutOfMemory;
  } catch (...) {
    return platform::kIllegalFunctionCall;
  }
}

}  // namespace kivu
