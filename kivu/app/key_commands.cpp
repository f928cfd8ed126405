// Key dispatch and the one-character key table.
#include "kivu/app/key_commands.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "kivu/station/display_routines.h"
#include "kivu/app/key_commands_internal.h"
#include "kivu/app/menus.h"
#include "kivu/app/wx_menu.h"
#include "kivu/station/gps_input.h"
#include "kivu/ui/xmt_menu.h"
#include "kivu/station/outgoing_messages.h"
#include "kivu/ui/outgoing_erase.h"
#include "kivu/ui/list_pages.h"
#include "kivu/ui/mode_line.h"
#include "kivu/ui/page_keys.h"
#include "kivu/ui/help_viewer.h"
#include "kivu/ui/hook_display.h"
#include "kivu/ui/status_rows.h"
#include "kivu/ui/text_layout.h"
#include "kivu/ui/plotting.h"
#include "kivu/ui/range_plots.h"
#include "kivu/station/messages.h"
#include "kivu/ui/map_list.h"
#include "kivu/app/quit.h"
#include "kivu/ui/digipath_dialogs.h"
#include "kivu/model/station.h"
#include "kivu/ui/cursor.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/message_pages.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr char kCtrlN = 14;

// The key of this pass: a key that stopped a map drawing, else the mouse's
// key, else one from the keyboard.  A stored break key is taken without
// reading the keyboard, so the key typed after it waits for the next pass.
std::string TakeKey(Station& st) {
  std::string key = std::exchange(st.keys.KeyQueue, {});
  if (!st.keys.BreakKey.empty()) return std::exchange(st.keys.BreakKey, {});
  if (key.empty()) key = st.platform.keyboard->inkey();
  return key;
}

void RecallDigitView(Station& st, char digit) {
  const View& stored = st.DigitViews[static_cast<std::size_t>(digit - '0')];
  if (stored.lat == 0) return;
  st.view = stored;
  ChooseAndDrawMap(st);
}

bool Selected(const Station& st) { return IsPosEntry(st, st.CurPos); }

// Enter on a list page acts on the entry under the list cursor ("Move
// cursor down and hit ENTER"); without one, on the entry selected before.
void EnterKey(Station& st) {
  Page page = st.screen.CurrentPage;
  const int under_cursor = EntryUnderListCursor(st, page);
  if (page == Page::kPositions) {
    if (under_cursor >= 0) st.CurPos = under_cursor;
    CmdsMenu(st);
  } else if (IsShortList(page)) {
    if (under_cursor > 0) st.CurLatest = under_cursor;
    LListHookedMenu(st);
  } else if (page == Page::kMap) {
    SelectAtCursor(st);
  }
  if (Selected(st)) SendGgaOut(st, st.CurPos);
}

// After CONTROLS the last key answered "P" (the FILTERS position filter,
// whose title the positions page shows) shows the P-list; otherwise the
// choices "R" and "F" (any FILTERS change) replot all stations.
void ControlsKey(Station& st) {
  std::string choice;
  ControlsMenu(st, &choice);
  if (st.keys.LastKey == "P")
    ShowPositionsPage(st);
  else if (choice == "R" || choice == "F")
    RedrawStations(st);
}

// The own position (slot 0) is never deleted; with it selected, D shows the
// digipeater page as without a selection.
void DeleteKey(Station& st) {
  if (st.CurPos < 1 || !Selected(st)) {
    ShowDigisPage(st);
    return;
  }
  DeletePosAsking(st, st.CurPos);
  ChooseAndDrawMap(st);
}

// The last entry marked "T", else the own position: the cursor goes there and
// it is hooked; off the map, the map is drawn around it (Range at most 32).
void TrackedKey(Station& st) {
  int slot = 0;
  for (int i = PosLimit(st); i >= 1; --i) {
    if (st.tables.PosList[static_cast<std::size_t>(i)].col(10) == 'T') {
      slot = i;
      break;
    }
  }
  const EntryPoint where = EntryPosition(st.tables.PosList[static_cast<std::size_t>(slot)]);
  st.CursorLat = where.lat;
  st.CursorLon = where.lon;
  st.CurPos = slot;
  st.Hooked = slot;
  if (st.screen.CurrentPage != Page::kMap) {
    st.view.lat = where.lat;
    st.view.lon = where.lon;
    st.view.range = std::min(st.view.range, 32.0f);
    ChooseAndDrawMap(st);
  }
  ShowHookDisplay(st);
}

void InputsKey(Station& st) {
  if (!st.settings.InputLock) InputsMenu(st);
}

void MessagesKey(Station& st) {
  if (st.screen.CurrentPage == Page::kMessages && !st.settings.InputLock) DeleteOldestIncoming(st);
  ShowMessagesPage(st, false);
}

// Back to the map, waking the screen; page 1 is shown when it holds a current
// copy of the map.
void SpaceKey(Station& st) {
  st.BorderMode = false;
  EndPlotModes(st);
  st.DisplayFilter = JustFilter{};
  st.plot.ShowAll = true;
  st.ZoomRange = st.view.range;
  if (st.screen.Dozing) ClearScreen(st);
  if (st.screen.HasPage1 && !st.screen.MapImageStale) {
    st.platform.screen->set_pages(1, 1);
    st.screen.ShownPage = 1;
    st.screen.CurrentPage = Page::kMap;
    // The stored map keeps the status rows and the clock of its drawing.
    DrawStatusLines(st);
    ShowClockBox(st);
  } else {
    ChooseAndDrawMap(st);
  }
}

void UnprotoKey(Station& st) {
  ShowTextFile(st, "\\SYSTEM\\UNPROTO.sys");
  PathDialog(st);
}

void WxKey(Station& st) {
  bool redraw_map = false;
  WxMenu(st, &redraw_map);
  if (redraw_map) ChooseAndDrawMap(st);
}

void PerspectiveKey(Station& st) {
  st.Perspective = !st.Perspective;
  ChooseAndDrawMap(st);
}

void NetconKey(Station& st) {
  if (st.NetconOn) {
    st.NetconOn = false;
    return;
  }
  st.NetconCycle = AskLine(st, "Enter cycle period").number;
  st.NetconOn = true;
}

void TabKey(Station& st) {
  if (!st.screen.Dozing) DrawStatusLines(st);
}

// The cursor keys of the number row: 20 cursor units a press.
void CursorKey(Station& st, float north_units, float east_units) {
  MoveCursor(st, CursorDegrees(st, north_units), CursorDegrees(st, east_units));
}

struct SingleKey {
  std::string_view keys;  // any of these characters
  void (*action)(Station&) = nullptr;
};

// The one-character keys; the first entry holding the key wins.
constexpr SingleKey kSingleKeys[] = {
    {"\r", EnterKey},
    {"A", [](Station& st) { ShowTrafficPage(st, Selected(st) ? st.CurPos : -1); }},
    {"B", ShowBulletinsPage},
    {"C", ControlsKey},
    {"D", DeleteKey},
    {"E", EraseOutgoing},
    {"F", FileMenu},
    {"G", TrackedKey},
    {"H", ShowHeardPage},
    {"?", ShowHelp},
    {"I", InputsKey},
    {"J", JustMenu},
    {"K", MessagesKey},
    {"L", ShowLatestPage},
    {"M", MapsMenu},
    {"N", StepToNextWeatherStation},
    {"O", OperationsMenu},
    {"P", ShowPositionsPage},
    {"Q", Quit},
    {"T", ShowMailPage},
    {" ", SpaceKey},
    {"S", [](Station& st) { EnterMessage(st, false); }},
    {"R", [](Station& st) { ShowMessagesPage(st, true); }},
    {"U", UnprotoKey},
    {"V", ShowViewPage},
    {"W", WxKey},
    {"X", XmtMenu},
    {"Y", PerspectiveKey},
    {"Z", [](Station&) {}},
    {"+>.", [](Station& st) { StepToVisibleStation(st, 1); }},
    {"-<,", [](Station& st) { StepToVisibleStation(st, -1); }},
    {"8", [](Station& st) { CursorKey(st, 20, 0); }},
    {"2", [](Station& st) { CursorKey(st, -20, 0); }},
    {"4", [](Station& st) { CursorKey(st, 0, -20); }},
    {"6", [](Station& st) { CursorKey(st, 0, 20); }},
    {std::string_view(&kCtrlN, 1), NetconKey},
    {"\t", TabKey},
    {"\x1b", CursorToCentre},
};

}  // namespace

void DeletePosAsking(Station& st, int slot) {
  const auto ask_kill = [&st] { return AskKey(st, "KILL from everyone elses screen too (Y/N) [N]") == "Y"; };
  if (DeletePos(st.tables, slot, ask_kill, st.platform.clock.timer(), st.PendingSlot, st.Hooked) ==
      DeleteOutcome::kDeleted)
    st.CurPos = -1;
}

void DispatchKey(Station& st) {
  const std::string key = TakeKey(st);
  if (key.empty()) return;
  RunKeyCommand(st, key);
}

void RunKeyCommand(Station& st, const std::string& key) {
  st.keys.LastKey = textutil::Ucase(key);
  const std::string& k = st.keys.LastKey;
  if (st.screen.CurrentPage == Page::kSatellites) {
    SpaceKey(st);  // any key leaves the satellite page for the map
  } else if (k.size() == 1) {
    if (k[0] >= '0' && k[0] <= '9') RecallDigitView(st, k[0]);
    RunSingleKey(st, k[0]);
  } else if (k.size() == 2 && k[0] == '\0') {
    RunExtendedKey(st, static_cast<unsigned char>(k[1]));
  }
  if (!st.Quitting) AfterKey(st);
}

void RunSingleKey(Station& st, char key) {
  if (key == '\0') return;
  for (const SingleKey& entry : kSingleKeys) {
    if (entry.keys.find(key) != std::string_view::npos) {
      entry.action(st);
      return;
    }
  }
}

}  // namespace kivu
