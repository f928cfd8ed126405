/*
 * Reads a file's lines through the station's error handler, and reports rejected lines on the
 * screen, in ConfigNote and on the notes stream. Both paths set errors.FileName first.
 */
#include "kivu/station/file_lines.h"

#include <ostream>

#include "kivu/model/station.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "shared/platform/error_numbers.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kProblemColour = 12;

std::string LineNumbers(const std::vector<LineProblem>& problems) {
  std::string text;
  for (const LineProblem& p : problems) text += (text.empty() ? "" : ",") + std::to_string(p.line);
  return text;
}

}  // namespace

int ReadLinesTold(Station& st, const std::string& name, bool tell_missing, std::vector<std::string>* lines) {
  st.errors.FileName = name;
  bool missing = false;
  // A missing file that is not to be told reaches the handler as 0, so it has no error to raise;
  // the flag then restores kFileNotFound for the caller.
  const int error = WithErrorHandler(st, [&] {
    const int result = st.platform.files->read_lines(name, lines);
    missing = result == platform::kFileNotFound && !tell_missing;
    return missing ? 0 : result;
  });
  return missing ? platform::kFileNotFound : error;
}

void TellBadLines(Station& st, const std::string& name, const std::vector<LineProblem>& problems,
                  const std::string& outcome) {
  st.errors.FileName = name;
  TellFileProblem(st, "BadLines");
  const std::string note = textutil::Left(" " + name + " line " + LineNumbers(problems) + ": " + outcome, 79);
  if (st.ConfigNote.empty()) st.ConfigNote = note;
  ShowAboveBottom(st, note, kProblemColour);
  if (!st.platform.notes) return;
  for (const LineProblem& p : problems)
    *st.platform.notes << "kivu: " << name << " line " << p.line << ": " << p.why << "\n";
  *st.platform.notes << "kivu: " << name << ": " << outcome << "\n";
}

}  // namespace kivu
