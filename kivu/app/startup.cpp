#include "kivu/app/startup.h"

#include "kivu/app/backup_file.h"
#include "kivu/app/config_file.h"
#include "kivu/station/display_routines.h"
#include "kivu/ui/list_pages.h"
#include "kivu/ui/status_rows.h"
#include "kivu/ui/tnc_setup.h"
#include "kivu/ui/map_list.h"
#include "kivu/model/station.h"
#include "kivu/station/geometry.h"
#include "kivu/station/serial_ports.h"
#include "kivu/station/station_ini.h"
#include "kivu/station/tnc_lines.h"

namespace kivu {
namespace {

constexpr float kLowResYScale = 0.5714286f;
constexpr int kCursorRadius = 4;

// Graphics mode 9, else 8, else 2, with the map geometry that goes with it.
void ProbeScreen(Station& st) {
  platform::Screen& s = *st.platform.screen;
  ScreenState& scr = st.screen;
  if (s.screen_mode(9)) {
    scr.ScreenMode = 9;
  } else {
    scr.HalfHeight = 100;
    scr.YScale = kLowResYScale;
    scr.ScreenMode = s.screen_mode(8) ? 8 : (s.screen_mode(2), 2);
  }
  scr.MaxLines = 43;
  if (!s.set_text_lines(43)) scr.MaxLines = 25;
  s.set_text_lines(25);
  scr.Lines = 25;
  scr.RowPixels = 14 * scr.YScale;
  scr.HasPage1 = s.set_pages(1, 1);
  s.set_pages(0, 0);
  scr.ShownPage = 0;
}

// The map cursor is a small yellow circle; its image is kept for drawing it later.
void MakeCursorImage(Station& st) {
  platform::Screen& s = *st.platform.screen;
  const int x = platform::Screen::kWidth / 2;
  const int y = st.screen.HalfHeight;
  s.circle(x, y, kCursorRadius, 14);
  st.CursorImage = s.get_block(x - 4, y - 3, x + 4, y + 3);
  s.cls();
}

// What start-up sets outside the configuration file.
void StartUpDefaults(Station& st) {
  st.XmtEnabled = true;
  st.UplinksOn = true;
  st.periodic.GreyOut = true;
  st.periodic.AlarmStation = -1;
  for (int i = 0; i < 20; ++i) st.platform.keyboard->inkey();  // empty the keyboard buffer
  ShowBottom(st, " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**", 12);
}

void ShowFirstRunNotes(Station& st) {
  ShowAboveBottom(st, "** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.USA file **", 12);
  ShowBottom(st, "** Non-US stations should use text editor to center this map on your country **", 12);
}

// Bad lines of the configuration file are told again over the drawn screen.
void ShowConfigNote(Station& st) {
  constexpr int kProblemColour = 12;
  if (st.ConfigNote.empty()) return;
  ShowAboveBottom(st, st.ConfigNote, kProblemColour);
  st.ConfigNote.clear();
}

}  // namespace

void StartUp(Station& st) {
  st.platform.screen->cls();
  st.screen.CurrentPage = Page::kOther;
  ProbeScreen(st);
  st.screen.MousePresent = st.platform.mouse->mouse_reset();
  ComputeProjection(st);
  MakeCursorImage(st);

  StartUpDefaults(st);
  if (!LoadConfig(st)) FirstRunSetup(st);
  LoadStationIni(st);  // the settings the configuration file has no place for
  st.link.TxPath = st.settings.TxPath;  // the configured path is the first one sent
  if (!st.settings.TncPresent) st.XmtEnabled = false;
  st.view = {st.settings.CentreLat, st.settings.CentreLon, st.settings.Range};
  st.MapCentreConfigured = st.view.lat != 0 || st.view.lon != 0;

  LoadMapList(st);
  st.ZoomRange = st.view.range;
  if (st.ReloadBackup) {
    LoadBackup(st, st.settings.NetPath + "BACKUP.BK", true);  // completed in "BAKS" there
    st.screen.MapImageStale = true;
  }
  if (st.settings.AuxGps || st.settings.GpsOnTnc) {
    st.tables.PosList[0].setCols(19, "0000.00N/00000.00");
    ShowPositionsPage(st);
    st.screen.MapImageStale = true;
  } else if (!st.ReloadBackup) {
    ChooseAndDrawMap(st);
  }

  st.Hooked = -1;
  st.SavedView = st.view;
  st.periodic.LastDeviceRead = st.platform.clock.timer();
  OpenPorts(st);
  if (st.OwnPositionUnset)
    ShowFirstRunNotes(st);
  else
    DrawStatusLines(st);
  ShowConfigNote(st);
  FlushTnc(st);
}

}  // namespace kivu
