// The commands on a selected entry: CMDS on the positions page and the
// L-list hooked commands.
#include <algorithm>
#include <string>

#include "kivu/app/key_commands_internal.h"
#include "kivu/app/menus.h"
#include "kivu/ui/hook_display.h"
#include "kivu/ui/list_pages.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/map_list.h"
#include "kivu/app/object_dialog.h"
#include "kivu/station/objects.h"

namespace kivu {
namespace {

// The Range a symbol calls for when the map is centred on it: "c" 1024,
// "i" 512..1024, "q" 128..512, any other 8..64.
float RangeFor(char symbol, float range) {
  if (symbol == 'c') return 1024;
  if (symbol == 'i') return std::clamp(range, 512.0f, 1024.0f);
  if (symbol == 'q') return std::clamp(range, 128.0f, 512.0f);
  return std::clamp(range, 8.0f, 64.0f);
}

// Column 10 holds one mark at a time: choosing "S" on an entry marked "A" replaces the mark, and
// choosing "S" again blanks it. rec refers into the table, so the change takes effect there at
// once.
void ToggleMark(Station& st, int slot, char mark) {
  Line80& rec = st.tables.PosList[static_cast<std::size_t>(slot)];
  rec.setCol(10, rec.col(10) == mark ? ' ' : mark);
}

void DeleteEntry(Station& st, int slot) {
  if (slot < 1) return;  // the own position stays
  DeletePosAsking(st, slot);
}

void MoveEntry(Station& st, int slot) {
  st.Hooked = slot;
  ChooseAndDrawMap(st);
  // Set a second time so that the entry ends up hooked whatever the redraw does to Hooked.
  st.Hooked = slot;
}

}  // namespace

void HomeOnEntry(Station& st, int slot) {
  if (!IsPosEntry(st, slot)) return;
  const Line80& rec = st.tables.PosList[static_cast<std::size_t>(slot)];
  const EntryPoint where = EntryPosition(rec);
  // View, cursor and selection are all set before ChooseAndDrawMap, so one redraw shows the entry.
  // The hook follows, since ShowHookDisplay takes no slot and has to find it in the station.
  st.view.range = RangeFor(rec.col(37), st.view.range);
  st.view.lat = where.lat;
  st.view.lon = where.lon;
  st.CursorLat = where.lat;
  st.CursorLon = where.lon;
  st.CurPos = slot;
  ChooseAndDrawMap(st);
  st.Hooked = slot;
  ShowHookDisplay(st);
}

void CmdsMenu(Station& st) {
  // The slot is fixed before the key is asked, because a command may change CurPos; the check at
  // the end compares the two.
  const int slot = st.CurPos;
  if (!IsPosEntry(st, slot)) return;
  const std::string key = AskKey(st, kCmdsPrompt);
  if (key == "A" || key == "S" || key == "T") ToggleMark(st, slot, key[0]);
  else if (key == "D") DeleteEntry(st, slot);
  else if (key == "E") EditPosition(st, slot);
  else if (key == "H" || key == std::string(1, '\0') + "G") HomeOnEntry(st, slot);
  else if (key == "M") MoveEntry(st, slot);
  else if (key == "U") UplinkEntry(st, slot);
  else return;
  if (st.screen.CurrentPage != Page::kPositions) return;
  // Rewriting one line is enough only while this slot is still selected and the list cursor stands
  // on its row; otherwise the page is drawn whole.
  const bool cursor_on_it = st.CurPos == slot && ListRow(st.lists.PosFirst, slot) == st.lists.CursorRow;
  if (cursor_on_it) RefreshListLine(st, slot, " Pos");
  else ShowPositionsPage(st);
}

void LListHookedMenu(Station& st) {
  const int slot = st.CurLatest;
  // Slot 0, no selection (-1) and slots beyond kLListSize are refused, even when LatestCount is
  // larger.
  if (slot < 1 || slot > std::min(st.tables.LatestCount, kLListSize)) return;
  const std::string key = AskKey(st, kLListPrompt);
  const std::string call = st.tables.LatestList[static_cast<std::size_t>(slot)].cols(1, 9);
  if (key == "A") {
    ShowTrafficPage(st, FindPos(st.tables, call));
  } else if (key == "C") {
    CreatePositFor(st, slot);
  } else if (key == "D") {
    // CurLatest is dropped only when DeleteLatest returns true; the page is drawn again in both
    // cases.
    if (DeleteLatest(st.tables, slot, st.settings.DxClusterMode)) st.CurLatest = -1;
    ShowLatestPage(st);
  } else if (key == "H") {
    const int pos = FindPos(st.tables, call);
    if (pos >= 0) HomeOnEntry(st, pos);
  }
}

}  // namespace kivu
