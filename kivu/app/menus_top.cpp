// The CONTROLS, FILE and INPUTS menus.
#include <unistd.h>

#include <string>

#include "kivu/app/backup_file.h"
#include "kivu/station/display_routines.h"
#include "kivu/app/menus.h"
#include "kivu/station/direction_finding.h"
#include "kivu/station/signal_entry.h"
#include "kivu/ui/status_entry.h"
#include "kivu/app/object_dialog.h"
#include "kivu/ui/list_pages.h"
#include "kivu/app/replay.h"
#include "kivu/model/setting_ranges.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/queries.h"
#include "kivu/ui/tnc_setup.h"
#include "kivu/station/position_report.h"
#include "kivu/ui/cw_menu.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

// H and V: the band and the path that suits it; the TNC is set up again when
// it keeps band settings or the path changed.
void BandsMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = AskKey(st, kBandsPrompt);
  const std::string path_before = s.TxPath;
  if (key == "2") {
    s.TwoPortTnc = Toggled(s.TwoPortTnc);
    return;
  }
  if (key == "H") {
    s.HfBand = true;
    // Characters 6 to 10 of " VIA RELAY" are "RELAY"; a path with that word there is cleared
    // whole, with whatever follows it. A path such as " VIA WIDE" stays, and V fills in only an
    // empty one.
    if (textutil::Mid(s.TxPath, 6, 5) == "RELAY") s.TxPath.clear();
  } else if (key == "V") {
    s.HfBand = false;
    if (s.TxPath.empty()) s.TxPath = " VIA RELAY";
  } else {
    return;
  }
  // With no dual-port model and a TNC other than kAea, H on " VIA WIDE" leaves the path alone, and
  // no setup is run.
  if (s.DualPortTnc != DualPortModel::kNone || s.TncType == TncModel::kAea || s.TxPath != path_before) InitialiseTnc(st);
}

void ToggleTransmit(Station& st) {
  st.XmtEnabled = !st.XmtEnabled;
  // A pending inhibit is dropped here; otherwise RemoteInhibitStep would later turn transmitting
  // on again, even if the operator had switched it off in the meantime.
  if (st.XmtEnabled) st.periodic.TxInhibit = false;
}

void PrintMenu(Station& st) {
  // The place of a letter is its bit: B is 1, M 2, O 4, S 8, T 16, W 32 and P 64.
  static constexpr std::string_view kLetters = "BMOSTWP";
  int& flags = st.settings.PrinterFlags;
  const std::string key = AskKey(st, kPrintPrompt);
  // 23 is 1+2+4+16, so B, M, O and T; the 35 of W is 1+2+32, so B, M and W. These sets replace the
  // flags, while the other letters flip one bit. W is caught before the flip, so its bit is not
  // toggled alone.
  if (key == "A") flags = 23;
  else if (key == "W") flags = 35;
  else if (key == "N") flags = 0;
  else if (key.size() == 1 && kLetters.find(key[0]) != std::string_view::npos)
    flags ^= 1 << kLetters.find(key[0]);
}

void NetworkData(Station& st) {
  const LineAnswer path = AskLine(st, "Enter path for BACKUP file");
  // An empty answer keeps the old path. NetworkFileStep puts "KIVU.DAT" straight after this text,
  // so a directory needs its closing separator.
  if (!path.text.empty()) st.settings.NetPath = path.text;
  const LineAnswer period = AskLine(st, "Enter update periodicity in Seconds");
  if (!period.text.empty()) st.settings.NetUpdatePeriod = period.number;
}

void ReloadBackup(Station& st, bool replace) {
  const std::string name = AskReloadName(st);
  if (!name.empty()) LoadBackup(st, name, replace);
}

// The operator's command shell, in the station directory, in the terminal
// kivu was started from; it ends with EXIT.  Without a terminal (started from
// a desktop, or a scripted run) there is nothing to type into, so the note
// says so instead of waiting for ever.
void DosShell(Station& st) {
  if (!::isatty(STDIN_FILENO)) {
    ShowBottom(st, " No terminal to run a command shell in: start kivu from a terminal to use DOS.", 12);
    return;
  }
  ShowBottom(st, "To return to KIVU, be sure you are in KIVU directory and type EXIT...", 14);
  st.platform.files->shell("");
  st.screen.MapImageStale = true;
}

void Order(Station& st) {
  // The callback holds st by reference and puts the notes of OrderLists on the bottom row, so it
  // must not outlive st.
  OrderLists(st.tables, st.settings.DxClusterMode, [&st](const std::string& note) {
    ShowBottom(st, note, 10);
  });
  ShowLatestPage(st);
}

void Zero(Station& st) {
  ClearAll(st.tables);
  // An image kept from before would still show the entries just cleared.
  st.screen.MapImageStale = true;
  ShowLatestPage(st);
}

// MYdata "Posit": the own latitude and longitude, also kept as the saved position.
void OwnPosition(Station& st) {
  float lat = 0;
  float lon = 0;
  // Both numbers are asked for before anything is stored, so giving up on the longitude keeps the
  // old position whole.
  if (!AskNumberIn(st, "Enter your LATITUDE in decimal degrees (+ North)", kLatitudeRange, &lat)) return;
  if (!AskNumberIn(st, "Enter your LONGITUDE in decimal degrees (+ West)", kLongitudeRange, &lon)) return;
  // Positive means north and west: 42.5 and 71.25 give "4230.00N/07115.00W", written from column
  // 19 on. The saved pair below must change with it, as the radar circle is centred there.
  st.tables.PosList[0].setCols(19, DegreesToText(lat, lon));
  st.settings.SavedLat = lat;
  st.settings.SavedLon = lon;
}

void InputMyMenu(Station& st) {
  const std::string key = AskKey(st, kInputMyPrompt);
  if (key == "H") EnterHeading(st);
  else if (key == "P") OwnPosition(st);
  else if (key == "S") EnterStatus(st);
}

}  // namespace

void ControlsMenu(Station& st, std::string* choice) {
  Settings& s = st.settings;
  const std::string key = AskKey(st, kControlsPrompt);
  if (key == "B") BandsMenu(st);
  else if (key == "C") CwMenu(st);
  else if (key == "D") s.DeadReckoning = Toggled(s.DeadReckoning);
  else if (key == "F") FiltersMenu(st);
  else if (key == "M") s.MetricUnits = Toggled(s.MetricUnits);
  else if (key == "L") s.Logging = Toggled(s.Logging);
  else if (key == "X") ToggleTransmit(st);
  else if (key == "U") st.UplinksOn = !st.UplinksOn;
  // The key is handed back even when it matched no command; choice may be null when the caller has
  // no use for it.
  if (choice) *choice = key;
}

void FileMenu(Station& st) {
  const std::string key = AskKey(st, kFilePrompt);
  if (key == "A") ReloadBackup(st, false);
  else if (key == "L") ReloadBackup(st, true);
  else if (key == "D") DosShell(st);
  else if (key == "O") Order(st);
  else if (key == "P") PrintMenu(st);
  else if (key == "R") ReplayFile(st);
  else if (key == "S") SaveBackup(st, true, "BK" + st.stamps.LocalStamp);
  else if (key == "Z") Zero(st);
  else if (key == "N") NetworkData(st);
}

void InputsMenu(Station& st) {
  // A locked station is not even prompted. Edits from CMDS do not pass through here, so
  // StoreEdited tests the lock itself.
  if (st.settings.InputLock) return;
  const std::string key = AskKey(st, kInputsPrompt);
  if (key == "A") AddObjectByName(st);
  else if (key == "P") EnterPowerHeightGain(st);
  else if (key == "D") EnterDfBearing(st);
  else if (key == "M") InputMyMenu(st);
  else if (key == "S") SaveOwnPosition(st, '*');
  else if (key == "U") SaveOwnPosition(st, '+');
}

}  // namespace kivu
