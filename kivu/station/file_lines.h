#pragma once
// Reading a settings file's lines and telling the lines that were not taken:
// the configuration file and KIVU.INI both do it this way.
#include <string>
#include <vector>

namespace kivu {

struct Station;

// A line of a file that failed its check, and why.
struct LineProblem {
  int line = 0;
  std::string why;
  bool operator==(const LineProblem&) const = default;
};

// Reads a whole file's lines through the error handler (which retries an I/O
// glitch).  A missing file is told only when tell_missing; returns the error.
int ReadLinesTold(Station& st, const std::string& name, bool tell_missing, std::vector<std::string>* lines);

// Tells the lines that were not taken: the file's "BadLines" error, a note
// above the bottom row naming them with the outcome (kept in ConfigNote to be
// shown again over the drawn screen, unless a note waits there already), and
// each reason and the outcome on the operator's terminal.
void TellBadLines(Station& st, const std::string& name, const std::vector<LineProblem>& problems,
                  const std::string& outcome);

}  // namespace kivu
