// The extended keys (a NUL and the scan code): the page keys first, then the
// table of function, cursor and Alt keys.  The scan code arrives upper-cased
// with the rest of the key, so Ctrl-PgDn (118, "v") is matched as "V" (86).
#include <algorithm>
#include <string>

#include "kivu/app/config_file.h"
#include "kivu/station/display_routines.h"
#include "kivu/app/key_commands.h"
#include "kivu/app/key_commands_internal.h"
#include "kivu/app/menus.h"
#include "kivu/app/object_dialog.h"
#include "kivu/station/outgoing_messages.h"
#include "kivu/station/direction_finding.h"
#include "kivu/ui/list_pages.h"
#include "kivu/ui/page_keys.h"
#include "kivu/ui/help_viewer.h"
#include "kivu/ui/hook_display.h"
#include "kivu/ui/status_rows.h"
#include "kivu/ui/text_layout.h"
#include "kivu/ui/plotting.h"
#include "kivu/station/messages.h"
#include "kivu/ui/telemetry.h"
#include "kivu/ui/tnc_setup.h"
#include "kivu/ui/map_drawing.h"
#include "kivu/ui/map_list.h"
#include "kivu/model/station.h"
#include "kivu/ui/cursor.h"
#include "kivu/station/geometry.h"
#include "shared/platform/keys.h"

namespace kivu {
namespace {

namespace keys = platform::keys;

// The page keys as upper-casing leaves them, and their zoom factors on the map.
struct PageKeyZoom {
  unsigned char scan = 0;
  float factor = 1;
};
constexpr unsigned char kUpperCtrlPgDn = 'V';
constexpr PageKeyZoom kPageKeys[] = {
    {keys::kPgUp, 2}, {keys::kPgDn, 0.5f}, {keys::kCtrlPgUp, 8}, {kUpperCtrlPgDn, 0.125f}, {keys::kHome, 1},
};

// Home on a list page: the map is drawn centred on the selected entry, with
// the cursor on it and its hook display.  An entry without a position keeps
// the list page.
void CentreMapOnSelected(Station& st) {
  const EntryPoint where =
      IsPosEntry(st, st.CurPos) ? EntryPosition(st.tables.PosList[static_cast<std::size_t>(st.CurPos)]) : EntryPoint{};
  if (where.lat == 0 && where.lon == 0) {
    ShowPageAgain(st, st.screen.CurrentPage);
    return;
  }
  st.view.lat = st.CursorLat = where.lat;
  st.view.lon = st.CursorLon = where.lon;
  ChooseAndDrawMap(st);
  ShowHookDisplay(st);
}

// The page a page key asks to see again: "L" latest, "D" digipeaters, "H"
// heard, "P" positions, "A" traffic, "C" the map centred on the selected
// entry, "" the map redrawn.  Anything else shows nothing.
void ShowNamedPage(Station& st, const std::string& command) {
  if (command.empty()) {
    ChooseAndDrawMap(st);
  } else if (command == "L") {
    ShowLatestPage(st);
  } else if (command == "D") {
    ShowDigisPage(st);
  } else if (command == "H") {
    ShowHeardPage(st);
  } else if (command == "P") {
    ShowPositionsPage(st);
  } else if (command == "A") {
    ShowTrafficPage(st, IsPosEntry(st, st.CurPos) ? st.CurPos : -1);
  } else if (command == "C") {
    CentreMapOnSelected(st);
  }
}

// A page key scrolls a list page, or zooms the map on the cursor, and then
// the page it names is shown again.
void PageKey(Station& st, const PageKeyZoom& page_key) {
  std::string command;
  if (ScrollsAsList(st.screen.CurrentPage)) {
    command = std::string(1, static_cast<char>(page_key.scan));
    PageKeys(st, &command);
  } else {
    ZoomOnCursor(st, page_key.factor);
  }
  ShowNamedPage(st, command);
}

// Doze: the screen becomes a cleared text page and plotting stops; a second
// F10 shows the latest page.
void DozeKey(Station& st) {
  if (st.screen.Dozing) {
    ShowLatestPage(st);
    return;
  }
  platform::Screen& s = *st.platform.screen;
  if (st.screen.HasPage1) s.set_pages(0, 0);
  st.screen.ShownPage = 0;
  s.cls();
  st.screen.Dozing = true;
  st.screen.CurrentPage = Page::kDoze;
}

void UpDownKey(Station& st, float north_units) {
  if (ScrollsAsList(st.screen.CurrentPage))
    ListCursorKey(st, st.keys.LastKey);
  else
    MoveCursor(st, CursorDegrees(st, north_units), 0);
}

void InsKey(Station& st) {
  if (IsPosEntry(st, st.CurPos)) ObjectDialogAtCursor(st);
}

void SetupKey(Station& st) {
  std::string result;
  SetupMenu(st, &result);
  if (result == "SAVE") {
    SaveConfig(st);
  } else if (result == "DoPos") {
    ShowPositionsPage(st);
    DrawStatusLines(st);
  }
}

void ZoomInKey(Station& st) {
  st.ZoomRange /= 2;
  RedrawMapDecorations(st);
}

void ZoomOutKey(Station& st) {
  st.ZoomRange *= 2;
  if (st.BorderMode)
    RedrawMapDecorations(st);
  else
    ChooseAndDrawMap(st);
}

// The next pass reads the GPS, weather station or DF unit on port 2 at once
// (the street file output reads the same time).
void ReadDeviceNowKey(Station& st) {
  st.periodic.LastDeviceRead = 0;
  st.periodic.LastSampleTime = 0;
}

void QrtKey(Station& st) {
  st.Qrt = !st.Qrt;
  DrawStatusLines(st);
}

struct ExtendedKey {
  unsigned char scan = 0;
  void (*action)(Station&) = nullptr;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {keys::kIns, InsKey},
    {keys::kRight, [](Station& st) { MoveCursor(st, 0, CursorDegrees(st, 5)); }},
    {keys::kLeft, [](Station& st) { MoveCursor(st, 0, CursorDegrees(st, -5)); }},
    {keys::kUp, [](Station& st) { UpDownKey(st, 5); }},
    {keys::kDown, [](Station& st) { UpDownKey(st, -5); }},
    {keys::kEnd, [](Station& st) { st.view = st.SavedView; ChooseAndDrawMap(st); }},
    {keys::kAltE, [](Station& st) { if (st.screen.CurrentPage == Page::kBulletins) EraseAllBulletins(st); }},
    {keys::kAltT, ShowTelemetryPage},
    {keys::kAltS, SetupKey},
    {keys::kF1, ShowHelp},
    {keys::kF2, [](Station& st) { EnterMessage(st, true); }},
    {keys::kF3, ZoomInKey},
    {keys::kF4, ZoomOutKey},
    {keys::kF5, NewFadePoint},
    {keys::kF6, QrtKey},
    {keys::kF7, ToggleTextLayout},
    {keys::kF8, ReadDeviceNowKey},
    {keys::kF9, [](Station& st) { FitAllStations(st); ChooseAndDrawMap(st); }},
    {keys::kF10, DozeKey},
};

}  // namespace

void RunExtendedKey(Station& st, unsigned char scan) {
  const auto page_key = std::find_if(std::begin(kPageKeys), std::end(kPageKeys),
                                     [scan](const PageKeyZoom& k) { return k.scan == scan; });
  if (page_key != std::end(kPageKeys)) {
    PageKey(st, *page_key);
    return;
  }
  for (const ExtendedKey& entry : kExtendedKeys) {
    if (entry.scan == scan) {
      entry.action(st);
      return;
    }
  }
}

}  // namespace kivu
