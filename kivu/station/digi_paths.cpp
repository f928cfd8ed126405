#include "kivu/station/digi_paths.h"

#include <algorithm>
#include <cstddef>

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/page_text.h"
#include "kivu/station/tnc_lines.h"
#include "kivu/station/tnc_mode.h"
#include "kivu/station/tnc_pause.h"
#include "kivu/station/send_to_tnc.h"
#include "kivu/station/ui_port.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 12;
constexpr int kSlotWidth = 64;
constexpr int kLastAlternate = 3;
constexpr float kMostAlternatePct = 50;
constexpr int kShortestSave = 5;      // a saved answer needs a name, "VIA" and a digipeater
constexpr int kNoticeColour = 14;
constexpr int kListBandColour = 9;
constexpr int kFirstPathRow = 4;

std::string& Slot(Station& st, int slot) { return st.settings.DigiPaths[static_cast<std::size_t>(slot)]; }

// The two-letter name of a slot, "* " for a free one.
std::string SlotName(const std::string& saved) { return Padded(saved, 2); }

// The slot whose name is the answer's first two characters, else the last
// free one, else the last slot.
int SaveSlot(Station& st, const std::string& answer) {
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
    if (SlotName(Slot(st, slot)) == textutil::Left(answer, 2)) return slot;
  for (int slot = kLastSlot; slot >= kFirstSlot; --slot)
    if (Slot(st, slot).starts_with("*")) return slot;
  return kLastSlot;
}

void DeletePath(Station& st) {
  const std::string name = Ui(st).AskLine(st, " Delete which TWO letter path name?").text;
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
    if (SlotName(Slot(st, slot)) == name) Slot(st, slot) = "*";
}

void SavePath(Station& st) {
  ShowBottom(st, " Enter TWO letter path NAME followed by  VIA  and then DIGI LIST (with commas)",
             kNoticeColour);
  const std::string answer = Ui(st).AskLine(st, "Path NAME, VIA and DIGIs").text;
  if (static_cast<int>(answer.size()) < kShortestSave) return;
  Slot(st, SaveSlot(st, answer)) = textutil::Left(answer, kSlotWidth);
}

// Alternates 1-3 in turn; the first empty name clears it and all later ones.
void SetAlternates(Station& st) {
  Settings& s = st.settings;
  float previous_pct = 0;
  bool ended = false;
  for (std::size_t alt = 1; alt <= kLastAlternate; ++alt) {
    if (!ended) s.AltPaths[alt] = textutil::Left(
        Ui(st).AskLine(st, "Enter up to 3 two character Alt paths (Hit ENTER when done)").text, 2);
    ended = ended || s.AltPaths[alt].empty();
    if (ended) {
      s.AltPaths[alt].clear();
      s.AltPathPct[alt] = 0;
      continue;
    }
    const LineAnswer pct = Ui(st).AskLine(st, "Enter PERCENTAGE for " + s.AltPaths[alt] + " Path");
    if (!pct.text.empty()) previous_pct = std::clamp(pct.number, 0.0f, kMostAlternatePct);
    s.AltPathPct[alt] = previous_pct;
  }
}

void UseAnsweredPath(Station& st, const std::string& answer) {
  if (!UseNamedPath(st, answer)) {
    Ui(st).AskLine(st, "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.",
            LineInput::kNoteOnly);
    return;
  }
  st.settings.AltPaths[0] = textutil::Left(answer, 2);
  st.settings.TxPath = st.link.PathInForce;
}

// Runs the list-page choices; false for any other answer.
bool ListChoice(Station& st, const std::string& answer) {
  if (answer != "D" && answer != "S" && answer != "L" && answer != "A") return false;
  ListDigiPaths(st);
  if (answer == "L") return true;
  if (answer == "D") DeletePath(st);
  else if (answer == "S") SavePath(st);
  else SetAlternates(st);
  ListDigiPaths(st);
  return true;
}

void DiscardTncInput(Station& st) {
  if (platform::SerialPort* port = TncPort(st)) port->read(port->waiting());
  ForgetPendingLine(st.link);
}

// The TNC's path becomes the configured one; a TNC that says nothing leaves
// it.  True when the TNC answered.
bool RefreshConfiguredPath(Station& st) {
  st.link.RxLine.clear();
  const std::string path = QueryUnproto(st);
  if (st.link.RxLine.empty()) return false;
  st.settings.TxPath = path;
  return true;
}

void SendUnproto(Station& st, const std::string& answer) {
  if (answer.empty()) return;
  if (answer == "NONE" || st.settings.MeteorScatter) TncCommand(st, st.link.UnprotoHead);
  else TncCommand(st, st.link.UnprotoHead + " VIA " + answer);
}

}  // namespace

std::string DigipathPrompt(const Station& st) {
  std::string prompt = "Enter/List/Save/Del/Alt,";
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
    prompt += " " + SlotName(st.settings.DigiPaths[static_cast<std::size_t>(slot)]);
    if (slot < kLastSlot) prompt += ",";
  }
  return prompt;
}

bool UseNamedPath(Station& st, const std::string& name) {
  std::string path;
  if (!NamedPathText(st, name, &path)) return false;
  st.link.TxPath = path;
  ChooseTxPath(st, false);
  return true;
}

void DigipathMenu(Station& st) {
  const std::string answer = Ui(st).AskLine(st, DigipathPrompt(st)).text;
  if (answer.empty() || ListChoice(st, answer)) return;
  if (answer == "E") PathDialog(st);
  else UseAnsweredPath(st, answer);
}

void ListDigiPaths(Station& st) {
  Settings& s = st.settings;
  Ui(st).StartListPage(st, Page::kDigiPaths, kListBandColour);
  PrintAt(st, 2, 3, " DIGIPEATER PATHS SAVED ");
  PrintAt(st, 2, 58, " AltPATH Usage (%) ");
  s.AltPathPct[0] = 100 - (s.AltPathPct[1] + s.AltPathPct[2] + s.AltPathPct[3]);
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
    std::string line = Padded(Slot(st, slot), kSlotWidth);
    for (std::size_t alt = 0; alt <= kLastAlternate; ++alt)
      if (s.AltPaths[alt] == SlotName(Slot(st, slot))) line += textutil::PrintText(s.AltPathPct[alt]);
    PrintAt(st, kFirstPathRow + slot - kFirstSlot, 1, line);
  }
}

void PathDialog(Station& st) {
  if (platform::SerialPort* port = TncPort(st)) port->write("\x03");
  Ui(st).DrawStatusLines(st);
  RefreshConfiguredPath(st);
  ShowBottom(st, " Current digipeater path is" + st.settings.TxPath, kNoticeColour);
  const std::string answer = Ui(st).AskLine(st, "Enter a new path, or NONE").text;
  SendUnproto(st, answer);
  TncPause(st, 0.2f);
  TncPause(st, 0.003f * static_cast<float>(answer.size()));
  if (RefreshConfiguredPath(st)) {
    // The TNC holds the configured path now; the next path change starts from it.
    st.link.TxPath = st.settings.TxPath;
    st.link.PathInForce = st.settings.TxPath;
  }
  TncPause(st, 0.02f);
  TncCommand(st, "conv");
  Ui(st).DrawStatusLines(st);
  DiscardTncInput(st);
}

}  // namespace kivu
