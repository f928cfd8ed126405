#pragma once
// The one error handler of the station.  Every file or device failure comes
// here as an error number: it is recorded in ErrorCode for the code that
// caused it, the operator is told in a word or two, and the program goes on.
// Only an unexpected error stops and asks whether to continue.
#include <exception>
#include <string>

namespace kivu {

struct Station;

// Where the program goes on after an error.
enum class Resume {
  kNext,         // the statement after the failing one
  kRetry,        // the failing statement again (a device I/O glitch)
  kMainLoop,     // the start of the main loop, all tables intact
  kEndProgram,   // the operator chose to quit
};

// An error raised inside a handler that cannot go on by itself; the main loop
// hands its number to OnError.
struct StationError : std::exception {
  explicit StationError(int error_number) : number(error_number) {}
  const char* what() const noexcept override { return "station error"; }
  int number;
};

Resume OnError(Station& st, int error_number);

// A file that was read but is not as it should be: the file name + "-" +
// word where the error messages go ("\CFIG790.KIV-BadLines"), with the
// error tone.  The caller says the details.
void TellFileProblem(Station& st, const std::string& word);

// The error number an exception stands for: StationError's own, 7 for a
// failed allocation, 5 (illegal function call) for anything else.
int ErrorNumberOf(const std::exception_ptr& error);

// Runs a device operation that returns an error number, retrying it while
// the handler asks for a retry (an I/O glitch), at most a few times so that a
// dead device cannot hold the program.  Returns the last error number.
template <typename Operation>
int WithErrorHandler(Station& st, Operation op) {
  constexpr int kMaxRetries = 3;
  int error = 0;
  for (int attempt = 0; attempt <= kMaxRetries; ++attempt) {
    error = op();
    if (error == 0 || OnError(st, error) != Resume::kRetry) break;
  }
  return error;
}

}  // namespace kivu
