/*
 * Asks the operator about digipeater paths and hands the answers to the functions that change
 * st.settings. DigipathMenu puts the saved names into its prompt and takes either a command letter
 * or a path name. "D", "S" and "A" show the list page, ask, and draw the list again with the
 * result; "L" just shows it. "E" opens PathDialog for the path in use, and any other answer is
 * tried as a saved name.
 */
#include "kivu/ui/digipath_dialogs.h"

#include <cstddef>

#include "kivu/model/station.h"
#include "kivu/station/digi_paths.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/page_text.h"
#include "kivu/ui/list_pages.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/status_rows.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

// Slots count from 1 and index DigiPaths directly, so its entry 0 is not listed.
constexpr int kFirstSlot = 1;
constexpr int kSlotWidth = 64;
constexpr int kNoticeColour = 14;
constexpr int kListBandColour = 9;
constexpr int kFirstPathRow = 4;

void DeletePath(Station& st) {
  DeleteDigiPath(st.settings, AskLine(st, " Delete which TWO letter path name?").text);
}

void SavePath(Station& st) {
  // The hint goes on the bottom row first, because the question itself is too short to explain the
  // form of the answer.
  ShowBottom(st, " Enter TWO letter path NAME followed by  VIA  and then DIGI LIST (with commas)",
             kNoticeColour);
  SaveDigiPath(st.settings, AskLine(st, "Path NAME, VIA and DIGIs").text);
}

// Alternates 1-3 in turn; the first empty name clears it and all later ones.
// An empty percentage repeats the one before.
void SetAlternates(Station& st) {
  // Answers AB, 30, CD, empty, empty store AB with 30 and CD with 30, then clear the third. If the
  // first percentage is left empty it is 0.
  float previous_pct = 0;
  bool ended = false;
  for (int alt = 1; alt <= kAltPathSlots; ++alt) {
    const std::string name =
        ended ? "" : textutil::Left(AskLine(st, "Enter up to 3 two character Alt paths (Hit ENTER when done)").text, 2);
    ended = name.empty();
    if (!ended) {
      const LineAnswer pct = AskLine(st, "Enter PERCENTAGE for " + name + " Path");
      if (!pct.text.empty()) previous_pct = pct.number;
    }
    // Also runs after the empty name, without asking again; this is what clears the remaining
    // alternates.
    SetAltPath(st.settings, alt, name, previous_pct);
  }
}

void UseAnsweredPath(Station& st, const std::string& answer) {
  if (ConfigureNamedPath(st, answer)) return;
  AskLine(st, "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.", LineInput::kNoteOnly);
}

// Runs the list-page choices; false for any other answer.
bool ListChoice(Station& st, const std::string& answer) {
  // Compared with the whole answer, so a two-letter path name beginning with one of these letters
  // is still taken as a name.
  if (answer != "D" && answer != "S" && answer != "L" && answer != "A") return false;
  // Drawn before the question, so that the operator can see the saved names while answering.
  ListDigiPaths(st);
  if (answer == "L") return true;
  if (answer == "D") DeletePath(st);
  else if (answer == "S") SavePath(st);
  else SetAlternates(st);
  ListDigiPaths(st);
  return true;
}

}  // namespace

std::string DigipathPrompt(const Station& st) {
  std::string prompt = "Enter/List/Save/Del/Alt,";
  for (int slot = kFirstSlot; slot <= kDigiPathSlots; ++slot) {
    prompt += " " + DigiPathName(st.settings, slot);
    if (slot < kDigiPathSlots) prompt += ",";
  }
  return prompt;
}

void DigipathMenu(Station& st) {
  const std::string answer = AskLine(st, DigipathPrompt(st)).text;
  // ListChoice does its work inside this test; true means that the answer has been dealt with.
  if (answer.empty() || ListChoice(st, answer)) return;
  if (answer == "E") PathDialog(st);
  else UseAnsweredPath(st, answer);
}

void ListDigiPaths(Station& st) {
  Settings& s = st.settings;
  StartListPage(st, Page::kDigiPaths, kListBandColour);
  PrintAt(st, 2, 3, " DIGIPEATER PATHS SAVED ");
  PrintAt(st, 2, 58, " AltPATH Usage (%) ");
  ShareMainPath(s);
  for (int slot = kFirstSlot; slot <= kDigiPathSlots; ++slot) {
    std::string line = Padded(s.DigiPaths[static_cast<std::size_t>(slot)], kSlotWidth);
    // Starts at entry 0, which SetAlternates does not set. A path named by several entries gets
    // their percentages one after another, from column 65 on.
    for (std::size_t alt = 0; alt <= kAltPathSlots; ++alt)
      if (s.AltPaths[alt] == DigiPathName(s, slot)) line += textutil::PrintText(s.AltPathPct[alt]);
    // Slot 1 goes on row 4, below the headings.
    PrintAt(st, kFirstPathRow + slot - kFirstSlot, 1, line);
  }
}

void PathDialog(Station& st) {
  InterruptTnc(st);
  DrawStatusLines(st);
  RefreshConfiguredPath(st);
  ShowBottom(st, " Current digipeater path is" + st.settings.TxPath, kNoticeColour);
  const std::string answer = AskLine(st, "Enter a new path, or NONE").text;
  // The answer is passed on as typed; neither NONE nor an empty line is handled here.
  ChangeTncPath(st, answer);
  DrawStatusLines(st);
}

}  // namespace kivu
