// The GPS, GPS modes, modes and other sub-menus of the setup menu.
#include "kivu/station/logs.h"
#include "kivu/station/gps_input.h"
#include "kivu/ui/sats_page.h"
#include "kivu/model/setting_ranges.h"
#include "kivu/ui/status_rows.h"
#include "kivu/ui/text_layout.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/setup_menus.h"
#include "kivu/ui/tnc_setup.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr float kSharedPortTxPeriod_s = 180;
constexpr float kDxCentreLat = 15;
constexpr float kWorldRange_mi = 8192;
// The ratio of the two half heights set below, 100 / 175: it takes the 14-pixel text row of mode 9
// down to 8 pixels, and 25 such rows make 200 pixels.
constexpr float kLowResYScale = 0.5714286f;

// Writes the view to the settings as well as to the live view so that the two agree, and marks the
// map image stale because it was made for the former view.
void SetCentre(Station& st, const View& view) {
  st.settings.CentreLat = view.lat;
  st.settings.CentreLon = view.lon;
  st.settings.Range = view.range;
  st.view = view;
  st.screen.MapImageStale = true;
}

void ToggleDxCluster(Station& st) {
  Settings& s = st.settings;
  if (s.DxClusterMode) {
    s.DxClusterMode = false;
    s.CwEnabled = false;
    s.OtherFilter = true;
    // The view saved on entry comes back, while the switches above get fixed values whatever they
    // were before.
    SetCentre(st, st.setup.DxSavedView);
    for (Line80& line : st.tables.DigiList) line.assign("");
    return;
  }
  s.DxClusterMode = true;
  s.CwEnabled = true;
  s.OtherFilter = false;
  // Must come before SetCentre, which overwrites these three settings; after it the operator's own
  // centre and range would be lost.
  st.setup.DxSavedView = {s.CentreLat, s.CentreLon, s.Range};
  SetCentre(st, {kDxCentreLat, 0, kWorldRange_mi});
}

void ToggleSpecial(Station& st) {
  Settings& s = st.settings;
  s.SpecialMode = !s.SpecialMode;
  if (s.SpecialMode) {
    // Ends the DX mode and, with OtherFilter set, keeps both from covering "*SPCL*" in
    // BeaconField, where later tests win.
    s.DxClusterMode = false;
    s.OtherFilter = true;
  }
  // Runs in both directions, and only after the switches have their new values.
  InitialiseTnc(st);
  DrawStatusLines(st);
}

// The screen-mode test: another graphics mode in the 25-line layout.
void ScreenModeTest(Station& st) {
  const LineAnswer answer = AskLine(st, "Enter graphics mode to test (2, 8 or 9)");
  const int mode = textutil::FixInt(answer.number);
  if (answer.text.empty() || (mode != 2 && mode != 8 && mode != 9)) return;
  // A mode the screen refuses leaves the layout untouched, since no field has been changed yet.
  if (!st.platform.screen->screen_mode(mode)) return;
  ScreenState& scr = st.screen;
  scr.ScreenMode = mode;
  scr.HalfHeight = mode == 9 ? 175 : 100;
  scr.YScale = mode == 9 ? 1.0f : kLowResYScale;
  scr.Lines = 25;
  scr.RowPixels = 14 * scr.YScale;
  scr.MapImageStale = true;
  SetTextLayout(st);
}

}  // namespace

void GpsMenu(Station& st) {
  const std::string key = AskKey(st, "GPS:  Modes>, Off/On-GPS, Plot, Timesync");
  if (key == "M") GpsModesMenu(st);
  if (key == "O") st.GpsPaused = !st.GpsPaused;
  if (key == "P") ShowSatsPage(st);
  if (key == "T") st.settings.TimeSyncRequest = true;
  // Key U is not named in the prompt and does nothing unless AuxGps is set.
  if (key == "U" && st.settings.AuxGps) UploadWaypoints(st);
}

void GpsModesMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = AskKey(st, "GPS MODES:  ARNAV, BothGGA/RMC, DGPS, GGA, HSP, Klynas, NMEAlog, RMC, SPM");
  if (key == "A") s.ArnavMode = true;
  if (key == "B") s.GpsChoice = GpsSentences::kBoth;
  if (key == "D") s.DgpsForward = Toggled(s.DgpsForward);
  if (key == "G") s.GpsChoice = GpsSentences::kGgaOnly;
  if (key == "R") s.GpsChoice = GpsSentences::kRmcOnly;
  if (key == "H") {
    s.HspMode = true;
    st.GpsPaused = false;
  }
  // H runs this block as well as its own, so it also puts the GPS on the TNC with the shared
  // period. PortField tests HspMode after GpsOnTnc and therefore shows "hsp" or "pco" instead of
  // "spm".
  if (key == "H" || key == "S") {
    s.GpsOnTnc = true;
    s.DeviceTxPeriod = kSharedPortTxPeriod_s;
  }
  if (key == "K") s.StreetFileOut = true;
  if (key == "N") ToggleNmeaLog(st);
}

void ModesMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = AskKey(st, "MODES:  Autospace, altNet, DX, Master, OutNEWgga, Pseudo, Special, slaVe");
  if (key == "A") {
    if (s.SpaceAuto) {
      s.SpaceAuto = false;
    } else {
      // Can only come on while SpaceMode is on; otherwise the key leaves it off.
      s.SpaceAuto = s.SpaceMode;
      st.tx.SpaceSuccess = false;
    }
  }
  if (key == "N") {
    // An empty answer is stored too and so clears the address.
    s.AltNetTo = AskLine(st, "Enter AltNet TO address").text;
    InitialiseTnc(st);
  }
  if (key == "D") ToggleDxCluster(st);
  // A slave ignores M and has to go back to normal with V first.
  if (key == "M" && s.NetRole != NetPart::kSlave)
    s.NetRole = s.NetRole == NetPart::kMaster ? NetPart::kNormal : NetPart::kMaster;
  if (key == "O" && s.AuxOutGga) s.OutNewGga = Toggled(s.OutNewGga);
  if (key == "P") s.PseudoDgps = true;
  if (key == "S") ToggleSpecial(st);
  // Master and slave both go back to normal, so a master needs V twice to become a slave.
  if (key == "V") s.NetRole = s.NetRole == NetPart::kNormal ? NetPart::kSlave : NetPart::kNormal;
}

void OtherMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = AskKey(st, "OTHER:  AvgGndLvl, Beeps,  EGA, Game, Lock, Redraw, ScrnSavr, Zone");
  if (key == "A") AskNumberIn(st, "Enter your average ground level above sea level in Feet", kGroundLevelRange, &s.AvgGndLvl);
  if (key == "B") s.QuietBeeps = Toggled(s.QuietBeeps);
  if (key == "E") ScreenModeTest(st);
  if (key == "G") {
    s.GameMode = !s.GameMode;
    // Both moves go back to 0 when a game starts; leaving the game keeps them.
    if (s.GameMode) st.GameMyMove = st.GameHisMove = 0;
  }
  if (key == "L") s.InputLock = Toggled(s.InputLock);
  if (key == "R") {
    s.TimedRedraw = Toggled(s.TimedRedraw);
    // The period is asked only when the redraw comes on, by which time the switch is already set.
    if (s.TimedRedraw) AskNumberIn(st, "Enter Re-draw period in seconds", kPeriodRange, &s.RedrawPeriod);
  }
  if (key == "S") s.ScreenSaver = Toggled(s.ScreenSaver);
  if (key == "Z") AskNumberIn(st, "Enter new time zone (-5 = EST)", kUtcOffsetRange, &s.UtcOffset);
}

}  // namespace kivu
