// The OPERATIONS menu and Find.
#include <algorithm>
#include <string>

#include "kivu/station/display_routines.h"
#include "kivu/app/menus.h"
#include "kivu/ui/hook_display.h"
#include "kivu/ui/list_pages.h"
#include "kivu/app/replay.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/queries.h"
#include "kivu/station/position_report.h"
#include "kivu/station/terminal_mode.h"
#include "kivu/ui/map_list.h"
#include "kivu/ui/map_plots.h"
#include "kivu/ui/digipath_dialogs.h"
#include "kivu/station/space_mode.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

// The last slot first..last whose first n characters, upper-cased, are the answer; -1 none.
template <typename Table>
int LastMatch(const Table& table, int last, const std::string& answer) {
  const int n = static_cast<int>(answer.size());
  // A count larger than the table is cut to its last slot; an empty table gives -1, and the loop
  // does not run.
  last = std::min(last, static_cast<int>(table.size()) - 1);
  // Searching downwards makes the highest slot win when several match, and slot 0 is never
  // returned. "AB" finds "ABC1". Only the table side is upper-cased, so the answer must already be
  // in upper case.
  for (int slot = last; slot >= 1; --slot)
    if (textutil::Ucase(table[static_cast<std::size_t>(slot)].cols(1, n)) == answer) return slot;
  return -1;
}

void FindGridSquare(Station& st, const std::string& answer) {
  const GridFix fix = GridToDegrees(answer, "");
  if (!fix.valid) {
    AskLine(st, "GRID SQUARE " + answer + " NOT VALID!\a", LineInput::kNoteOnly);
    return;
  }
  st.view.lat = static_cast<float>(fix.lat_deg);
  st.view.lon = static_cast<float>(fix.lon_deg);
  st.CursorLat = st.view.lat;
  st.CursorLon = st.view.lon;
  // A range under 128 becomes 64, so 32 and 100 both end at 64; 128 to 512 is kept, and 1024 drops
  // to 512.
  if (st.view.range < 128) st.view.range = 64;
  if (st.view.range > 512) st.view.range = 512;
  ChooseAndDrawMap(st);
  // Drawn after the map, which would otherwise cover the squares.
  DrawGridSquares(st);
}

void ShowLatestHook(Station& st, int slot) {
  const auto i = static_cast<std::size_t>(slot);
  const Line80& latest = st.tables.LatestList[i];
  ShowBottom(st, " CALL:  " + textutil::Trim(latest.cols(1, 9)) + std::string(24, ' '), 14);
  ShowAboveBottom(st, LatestBeaconLine(st.tables, slot), 14);
  AskLine(st, LatestHeardLine(st.tables, slot), LineInput::kNoteOnly);
}

void NotFound(Station& st, const std::string& answer) {
  AskLine(st, "STATION " + answer + " NOT FOUND!\a", LineInput::kNoteOnly);
  DrawRowBox(st, st.screen.Lines - 2, 12);
}

// The list page opens at the block of 16 holding the entry, the list cursor on it.
int PlaceListCursor(Station& st, int slot) {
  const int first = 16 * (slot / 16);
  // Slot 37 gives first 32 and row 10; the rows of a block run from 5 to 20.
  const int row = slot - first + 5;
  st.lists.CursorRow = row < 4 || row > 24 ? 4 : row;
  return first;
}

void ShowFoundOnList(Station& st) {
  Page page = st.screen.CurrentPage;
  // The position match is used on the positions page, or when it is the only match. Past this
  // block CurLatest is a real slot, because FindStation calls ShowFound only with at least one
  // match.
  if (st.CurPos >= 0 && (page == Page::kPositions || st.CurLatest < 0)) {
    st.lists.PosFirst = PlaceListCursor(st, st.CurPos);
    ShowPositionsPage(st);
    return;
  }
  st.lists.ShortFirst = PlaceListCursor(st, st.CurLatest);
  if (page == Page::kHeard) ShowHeardPage(st);
  else if (page == Page::kDigis) ShowDigisPage(st);
  else ShowLatestPage(st);
}

void ShowFound(Station& st) {
  // On the map a position match comes first, since homing needs coordinates; a station found only
  // in LatestList gets its text rows instead.
  if (st.screen.CurrentPage != Page::kMap) ShowFoundOnList(st);
  else if (st.CurPos >= 0) HomeOnEntry(st, st.CurPos);
  else ShowLatestHook(st, st.CurLatest);
}

void Radar(Station& st) {
  const LineAnswer range = AskLine(st, "Set Proximity radar range in miles");
  // An empty answer keeps the old range. A negative number is stored as 0, and at 0 PeriodicPass
  // draws no circle.
  if (!range.text.empty()) st.periodic.RadarRange = std::max(range.number, 0.0f);
}

void UnprotoNote(Station& st) {
  // Only a beep and a note: no setting is changed here.
  st.platform.speaker->beep();
  AskLine(st, "UNPROTO changed to OPS-DIGI-ENTER", LineInput::kNoteOnly);
}

}  // namespace

void FindStation(Station& st) {
  const std::string answer = AskLine(st, "Enter CALLSIGN or [GridSquare").text;
  if (answer.empty()) return;
  if (answer[0] == '[') {
    FindGridSquare(st, answer);
    return;
  }
  // Both selections are overwritten before the outcome is known, so a search without a match
  // leaves them at -1.
  st.CurLatest = LastMatch(st.tables.LatestList, st.tables.LatestCount, answer);
  st.CurPos = LastMatch(st.tables.PosList, st.tables.PosCount, answer);
  if (st.CurLatest < 0 && st.CurPos < 0) NotFound(st, answer);
  else ShowFound(st);
}

void OperationsMenu(Station& st) {
  const std::string key = AskKey(st, kOperationsPrompt);
  if (key == "F") FindStation(st);
  else if (key == "D") DigipathMenu(st);
  else if (key == "P") SendPing(st);
  else if (key == "Q") QueryDialogue(st);
  else if (key == "R") ReplayTracks(st);
  else if (key == "U") UnprotoNote(st);
  else if (key == "S") Radar(st);
  else if (key == "C") DeviceTerminal(st);
  else if (key == "E") PathDialog(st);
}

}  // namespace kivu
