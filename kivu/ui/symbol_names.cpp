// Choosing a symbol by the first letter of its name.
#include <algorithm>
#include <string_view>
#include <vector>

#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/symbols.h"
#include "shared/text/basic.h"

namespace kivu {

namespace {

constexpr const char* kNamesFile = "system\\Symbols.sys";
// Kept in entry 0 as the sign that the list is loaded; the names themselves start at entry 1.
constexpr const char* kLoadedMark = "//None";
constexpr std::string_view kTakesOverlay = "#&0>A^nsuv";
constexpr int kMaxCandidates = 9;
constexpr int kLoadingColour = 13;

// Reads the name list once; false when it cannot be read.
bool LoadNames(Station& st) {
  SymbolState& names = st.symbols;
  if (names.SymbolNames[0] == kLoadedMark) return true;
  ShowBottom(st, "Loading SYM table...", kLoadingColour);
  st.errors.TraceText = "Cant find SYSTEM\\SYMBOLS.SYS";
  st.errors.FileName = kNamesFile;
  std::vector<std::string> lines;
  // On failure the mark is not written, so the next call tries to read the file again.
  if (WithErrorHandler(st, [&] { return st.platform.files->read_lines(kNamesFile, &lines); }) != 0) return false;
  names.NameCount = 0;
  for (const std::string& line : lines) {
    std::size_t from = 0;
    // The position after the last comma may equal the line length, so an empty line or a trailing
    // comma still yields an empty entry, which CollectCandidates skips. For "ab,cd" the starts are
    // 0 and 3, and 6 ends the loop.
    while (from <= line.size() && names.NameCount < SymbolState::kMaxNames) {
      const std::size_t comma = std::min(line.find(',', from), line.size());
      names.SymbolNames[static_cast<std::size_t>(++names.NameCount)] = line.substr(from, comma - from);
      from = comma + 1;
    }
  }
  names.SymbolNames[0] = kLoadedMark;
  return true;
}

struct Candidates {
  std::vector<int> entries;  // name list entries, by choice number - 1
  std::string text;          // " 1.Name  2.Name ..."
};

// An entry is the table character, the symbol character and then the name, so "/>Car" is found
// under 'C' and listed as " 1.Car ". The letter must match in case; the caller passes it in upper
// case.
Candidates CollectCandidates(const SymbolState& names, char first_letter) {
  Candidates found;
  for (int i = 1; i <= names.NameCount && static_cast<int>(found.entries.size()) < kMaxCandidates; ++i) {
    const std::string& entry = names.SymbolNames[static_cast<std::size_t>(i)];
    if (entry.size() < 3 || entry[2] != first_letter) continue;
    found.entries.push_back(i);
    found.text += " " + std::to_string(found.entries.size()) + "." + entry.substr(2) + " ";
  }
  return found;
}

// Asks for a letter, then for a number among its names; returns the chosen
// entry, or 0 when the operator gives up.
int AskForEntry(Station& st) {
  // "?" sorts before "A", so the first pass asks for a letter.
  std::string answer = "?";
  int chosen = 0;
  Candidates found;
  while (!answer.empty() && (chosen < 1 || chosen > static_cast<int>(found.entries.size()))) {
    if (answer > "z" || answer < "A") {
      answer = AskLine(st, "Enter first letter of Symbol name until found.  Then select choice").text;
    }
    found = answer.empty() ? Candidates{} : CollectCandidates(st.symbols, textutil::Ucase(answer.substr(0, 1))[0]);
    const std::string prefix = found.entries.size() > 6 ? "" : "Select:";
    // The answer may be a number or a new first letter. A letter gives chosen 0 and the loop lists
    // its names at once; a number beyond the list, such as 7 of 5, sorts before "A" and brings
    // back the letter question.
    if (!answer.empty()) answer = AskLine(st, prefix + found.text).text;
    const double number = textutil::Val(answer);
    // The range is tested before the cast because a huge number does not fit an int.
    chosen = number >= 1 && number <= kMaxCandidates ? static_cast<int>(number) : 0;
  }
  // With a non-empty answer the loop ends only when chosen lies within the list, so the index is
  // valid.
  return answer.empty() ? 0 : found.entries[static_cast<std::size_t>(chosen - 1)];
}

}  // namespace

std::string ChooseSymbolByName(Station& st, const std::string& code) {
  if (!LoadNames(st)) return code;
  const int entry = AskForEntry(st);
  if (entry == 0) return code;
  const std::string& name = st.symbols.SymbolNames[static_cast<std::size_t>(entry)];
  char table = name[0];
  const char symbol = name[1];
  if (table == '\\' && kTakesOverlay.find(symbol) != std::string_view::npos) {
    const std::string overlay = AskLine(st, "Enter AlphaNumeric overlay character").text;
    // A character without an overlay index, such as a lower-case letter, leaves the backslash in
    // place.
    if (!overlay.empty() && OverlayIndex(overlay[0]) != -1) table = overlay[0];
  }
  return std::string{table, symbol};
}

}  // namespace kivu
