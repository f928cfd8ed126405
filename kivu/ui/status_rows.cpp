/*
 * Turns the station's switches into two rows of text, draws them above the prompt row and redraws
 * them when the text would differ. Small builders make one field each, mostly from the settings,
 * and change nothing; StatusRowA and StatusRowB join them from left to right. DrawStatusLines
 * keeps the joined text of both rows in StatusRowsDrawn, and RedrawChangedStatusLines compares
 * freshly built rows with it. A new switch therefore needs no redraw call of its own once a field
 * shows it.
 */
#include "kivu/ui/status_rows.h"

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::Mid;
using textutil::Right;
using textutil::Space;


// The text blank-padded on the left to width, or its rightmost width characters.
std::string RightAligned(const std::string& text, int width) {
  return Right(Space(width) + text, width);
}

// Cuts from the other end than RightAligned: text beyond the width loses its right side.
std::string LeftAligned(const std::string& text, int width) { return Left(text + Space(width), width); }

bool GpsConfigured(const Settings& s) { return s.AuxGps || s.GpsOnTnc; }

bool AnyDeviceConfigured(const Settings& s) {
  return GpsConfigured(s) || s.AuxDf != DfUnit::kNone || s.AuxWx != WxUnit::kNone || s.StreetFileOut || s.ArnavMode;
}

std::string DfTncField(const Settings& s) {
  if (s.DfOnTnc == TncDfUnit::kDfsp) return " DFS ";
  if (s.DfOnTnc == TncDfUnit::kDfjr) return " DFj ";
  return "";
}

// The last device in the order wins.
std::string PortField(const Station& st) {
  const Settings& s = st.settings;
  // A paused GPS hides whatever device is configured.
  if (st.GpsPaused) return "| OFF ";
  std::string field = "| TNC ";
  if (s.AuxWx != WxUnit::kNone) field = IsDavis(s.AuxWx) ? "| dvs " : "| wx  ";
  if (s.AuxDf != DfUnit::kNone) field = "| df  ";
  if (s.GpsOnTnc) field = "| spm ";
  if (s.HspMode) field = s.TncType == TncModel::kPico ? "| pco " : "| hsp ";
  if (s.AuxGps) field = "| gps ";
  if (s.StreetFileOut) field = "|strts";
  if (s.ArnavMode) field = "|arnav";
  if (s.AuxOutGga) field = s.OutNewGga ? "|G-ALL" : "|G-OUT";
  // Capitals mark a configured device: with GpsOnTnc and AuxGps both set, "| spm " gives way to "|
  // gps ", shown as "| GPS ".
  return AnyDeviceConfigured(s) ? textutil::Ucase(field) : field;
}

// Later conditions win.
std::string ClockField(const Settings& s) {
  std::string field = "| SCRNSVR ";
  // The offset takes four columns after the baud rate, so -5 becomes two blanks and "-5".
  if (!s.ScreenSaver) field = "| " + s.TncBaud + RightAligned(textutil::StrText(s.UtcOffset), 4);
  if (s.AvgGndLvl != 0) field = "| AGL=" + RightAligned(textutil::StrText(s.AvgGndLvl), 4);
  if (s.TimedRedraw) field = "| REDRAW  ";
  if (s.InputLock) field = "| LOCKED  ";
  return field;
}

std::string SentenceField(const Settings& s) {
  if (s.GateFilter) return "|GFL";
  // Without a GPS the field is empty, not blank, so the rest of row A moves four columns to the
  // left.
  if (!GpsConfigured(s)) return "";
  if (s.GpsChoice == GpsSentences::kRmcOnly) return "|RMC";
  if (s.GpsChoice == GpsSentences::kGgaOnly) return "|GGA";
  return "|   ";
}

std::string FilterField(const Settings& s) {
  if (s.DirectOnly) return "|DIRECT";
  return s.JunkFilter ? "| JUNK " : "|filtrs";
}

std::string PeriodField(const Settings& s) {
  const std::string periods =
      "|" + textutil::StrText(s.DeviceRefresh) + "/" + textutil::NumberText(s.DeviceTxPeriod);
  return Right(periods, 7);  // a 3-digit transmit period pushes the "|" out
}

std::string BeepField(const Settings& s) {
  if (s.DgpsForward) return "|DGPS";
  return s.QuietBeeps ? "|beep" : "|BEEP";
}

std::string AliasField(const Settings& s) {
  std::string alias;
  // On HF the field stays blank. Two joined aliases share the five columns, so "AB" and "CDEFG"
  // show as "AB/CD".
  if (!s.HfBand) alias = s.DualPortTnc != DualPortModel::kNone ? s.HfAlias + "/" + s.VhfAlias : s.VhfAlias;
  return "|MYA " + LeftAligned(alias, 5);
}

std::string AltPathsField(const Settings& s) {
  std::string field;
  // Entries 1 to 3 are used and entry 0 is not. Each takes five columns, so path "W2" at 50
  // percent gives "|W250", and the three fill the 15 columns.
  for (std::size_t k = 1; k <= 3; ++k)
    field += "|" + LeftAligned(s.AltPaths[k], 2) + Right(textutil::StrText(s.AltPathPct[k]), 2);
  return LeftAligned(field, 15);
}

std::string BeaconField(const Settings& s) {
  std::string field = "| BCNS ";
  if (s.SpecialMode) field = "|*SPCL*";
  if (!s.OtherFilter || s.SpaceMode || s.MeteorScatter) field = "| OTHR ";
  // Has to be tested last: ToggleDxCluster also clears OtherFilter, so "OTHR" would otherwise
  // cover the DX mode.
  if (s.DxClusterMode) field = "| *DX* ";
  return field;
}

std::string MorseField(const Settings& s) {
  if (s.CwDxFreq) return "|FREQ";
  return s.CwEnabled ? "| CW " : "| cw ";
}

std::string LogField(const Station& st) {
  if (st.Qrt) return "| QRT ";
  return st.settings.Logging ? "| LOG " : "| log ";
}

std::string Either(bool on, const char* upper, const char* lower) { return on ? upper : lower; }

void PrintRow(Station& st, int row, const std::string& text) {
  platform::Screen& s = *st.platform.screen;
  s.locate(row, 1);
  // The blanks up to the full width wipe out what a longer earlier row left behind.
  s.print(LeftAligned(text, platform::Screen::kColumns));
  DrawRowBox(st, row, st.screen.FrameColour);
}

}  // namespace

std::string StatusRowA(const Station& st) {
  const Settings& s = st.settings;
  std::string row = DfTncField(s) + PortField(st) + ClockField(s);
  row += s.WxLog ? "|LogW" : "|" + textutil::PrintText(s.CwSpeed);
  row += SentenceField(s) + FilterField(s) + PeriodField(s) + BeepField(s) + AliasField(s);
  row += AltPathsField(s) + "|" + Mid(s.MapListName, 9, 3);
  return row;
}

std::string StatusRowB(const Station& st) {
  const Settings& s = st.settings;
  // Without a TNC the row shows "xmt" even when transmitting is enabled.
  const bool transmitting = st.XmtEnabled && s.TncPresent;
  std::string row = Either(transmitting, " XMT ", " xmt ") + LogField(st);
  row += Either(st.UplinksOn, "| UP ", "| up ") + Either(s.DeadReckoning, "| DR ", "| dr ");
  // The position filter shows lower case when it is on, unlike its neighbours.
  row += MorseField(s) + Either(st.plot.FinePositionFilter, "|pfl", "|PFL") + BeaconField(s);
  row += Either(s.TwoPortTnc, "| 2*", "|   ") + Either(s.HfBand, "HF  ", "VHF ");
  row += Either(st.periodic.GreyOut, "|FADE", "|fade") + "|" + Mid(s.TxPath, 2, 28);
  return row;
}

void DrawStatusLines(Station& st) {
  if (st.screen.Dozing) return;
  // Lines is the prompt row, so in the 25-line layout the status rows are 23 and 24.
  const int prompt_row = st.screen.Lines;
  const std::string row_a = StatusRowA(st);
  const std::string row_b = StatusRowB(st);
  PrintRow(st, prompt_row - 2, row_a);
  PrintRow(st, prompt_row - 1, row_b);
  // The same join, line break included, is built in RedrawChangedStatusLines; if the two differed,
  // each call there would redraw.
  st.screen.StatusRowsDrawn = row_a + "\n" + row_b;
}

void RedrawChangedStatusLines(Station& st) {
  const std::string& drawn = st.screen.StatusRowsDrawn;
  if (st.screen.Dozing || drawn.empty() || drawn == StatusRowA(st) + "\n" + StatusRowB(st)) return;
  DrawStatusLines(st);
}

void ShowMenuReminder(Station& st) {
  ShowBottom(st, " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ", 12);
}

}  // namespace kivu
