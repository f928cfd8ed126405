/*
 * Keeps the saved and alternate digipeater paths in Settings and carries a chosen path to the link
 * state and the TNC. Saving, deleting and sharing out percentages change Settings alone.
 * UseNamedPath puts a saved path into st.link.TxPath and lets ChooseTxPath act on it, while
 * ChangeTncPath commands the TNC directly and then reads back what it holds. After an answer from
 * the TNC, the configured path, the link's path and the path in force are all the same.
 */
#include "kivu/station/digi_paths.h"

#include <algorithm>
#include <cstddef>

#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/page_text.h"
#include "kivu/station/tnc_lines.h"
#include "kivu/station/tnc_mode.h"
#include "kivu/station/tnc_pause.h"
#include "kivu/station/send_to_tnc.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kFirstSlot = 1;
constexpr int kSlotWidth = 64;
constexpr float kMostAlternatePct = 50;
constexpr int kShortestSave = 5;      // a saved answer needs a name, "VIA" and a digipeater

std::string& Slot(Settings& s, int slot) { return s.DigiPaths[static_cast<std::size_t>(slot)]; }

// The slot whose name is the answer's first two characters, else the last
// free one, else the last slot.
int SaveSlot(Settings& s, const std::string& answer) {
  // All slots are searched for the name before a free one is considered; otherwise saving a name
  // again could leave it in two slots.
  for (int slot = kFirstSlot; slot <= kDigiPathSlots; ++slot)
    if (DigiPathName(s, slot) == textutil::Left(answer, 2)) return slot;
  for (int slot = kDigiPathSlots; slot >= kFirstSlot; --slot)
    if (Slot(s, slot).starts_with("*")) return slot;
  return kDigiPathSlots;
}

void DiscardTncInput(Station& st) {
  if (platform::SerialPort* port = TncPort(st)) port->read(port->waiting());
  ForgetPendingLine(st.link);
}

void SendUnproto(Station& st, const std::string& answer) {
  if (answer.empty()) return;
  if (answer == "NONE" || st.settings.MeteorScatter) TncCommand(st, st.link.UnprotoHead);
  else TncCommand(st, st.link.UnprotoHead + " VIA " + answer);
}

}  // namespace

std::string DigiPathName(const Settings& s, int slot) { return Padded(s.DigiPaths[static_cast<std::size_t>(slot)], 2); }

bool UseNamedPath(Station& st, const std::string& name) {
  std::string path;
  if (!NamedPathText(st, name, &path)) return false;
  st.link.TxPath = path;
  ChooseTxPath(st, false);
  return true;
}

bool ConfigureNamedPath(Station& st, const std::string& name) {
  if (!UseNamedPath(st, name)) return false;
  st.settings.AltPaths[0] = textutil::Left(name, 2);
  // Read only after UseNamedPath has run ChooseTxPath, so the configured path follows the path in
  // force and not the saved text.
  st.settings.TxPath = st.link.PathInForce;
  return true;
}

void SaveDigiPath(Settings& s, const std::string& answer) {
  if (static_cast<int>(answer.size()) < kShortestSave) return;
  Slot(s, SaveSlot(s, answer)) = textutil::Left(answer, kSlotWidth);
}

void DeleteDigiPath(Settings& s, const std::string& name) {
  // The name is compared whole, not cut to two characters as in SaveSlot, so a longer string frees
  // nothing.
  for (int slot = kFirstSlot; slot <= kDigiPathSlots; ++slot)
    if (DigiPathName(s, slot) == name) Slot(s, slot) = "*";
}

void SetAltPath(Settings& s, int alt, const std::string& name, float pct) {
  const std::size_t at = static_cast<std::size_t>(alt);
  s.AltPaths[at] = textutil::Left(name, 2);
  // An empty name forces the share to 0 whatever pct says; otherwise a pct of 70 is held to 50.
  s.AltPathPct[at] = s.AltPaths[at].empty() ? 0 : std::clamp(pct, 0.0f, kMostAlternatePct);
}

// SetAltPath leaves slot 0 alone, so this has to follow it. Alternates of 20, 10 and 0 leave the
// main path 70.
void ShareMainPath(Settings& s) { s.AltPathPct[0] = 100 - (s.AltPathPct[1] + s.AltPathPct[2] + s.AltPathPct[3]); }

void InterruptTnc(Station& st) {
  if (platform::SerialPort* port = TncPort(st)) port->write("\x03");
}

bool RefreshConfiguredPath(Station& st) {
  // Emptied first so that an empty RxLine after the query means silence; an old line left there
  // would count as an answer.
  st.link.RxLine.clear();
  const std::string path = QueryUnproto(st);
  if (st.link.RxLine.empty()) return false;
  st.settings.TxPath = path;
  return true;
}

void ChangeTncPath(Station& st, const std::string& answer) {
  SendUnproto(st, answer);
  TncPause(st, 0.2f);
  // Longer commands get more time before the query: 40 characters add 0.12 s to the 0.2 s above.
  TncPause(st, 0.003f * static_cast<float>(answer.size()));
  if (RefreshConfiguredPath(st)) {
    // The TNC holds the configured path now; the next path change starts from it.
    st.link.TxPath = st.settings.TxPath;
    st.link.PathInForce = st.settings.TxPath;
  }
  TncPause(st, 0.02f);
  TncCommand(st, "conv");
  // Done last, so that the replies to these commands are not later taken for received lines.
  DiscardTncInput(st);
}

}  // namespace kivu
