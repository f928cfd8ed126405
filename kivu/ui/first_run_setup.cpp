// The first-run dialogue: the questions a new installation answers before the
// map list is loaded, and the own station records it starts from.
#include <array>
#include <utility>

#include "kivu/station/alert_tone.h"
#include "kivu/model/setting_ranges.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/tnc_setup.h"
#include "kivu/station/tnc_pause.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr float kDefaultTimeZone_h = -5;
constexpr float kWorldRange_mi = 8192;

std::string First(const LineAnswer& answer) { return textutil::Left(answer.text, 1); }

// "COM" + the port number typed + ":"; a typed "COM2" counts as "2".
std::string PortName(const std::string& typed) {
  return "COM" + (typed.starts_with("COM") ? typed.substr(3) : typed) + ":";
}

// A baud rate: digits in the range a serial port runs at; anything else keeps
// the rate proposed and says so.
void AskBaud(Station& st, const std::string& prompt, std::string* baud) {
  const std::string typed = textutil::Trim(AskLine(st, prompt).text);
  // An empty answer accepts the rate already in the variable, so the caller has to set that before
  // asking.
  if (typed.empty()) return;
  if (IsBaudText(typed)) {
    *baud = typed;
    return;
  }
  AskLine(st, typed + " is not a baud rate of " + RangeText(kBaudRange) + ": " + *baud + " it is", LineInput::kNoteOnly);
}

void AskCallSign(Station& st, std::string* call) {
  // Fewer than three characters count as no call: "AB" becomes "NOCALL". Padding or cutting to
  // nine keeps the fixed columns of the station record in place, with the call in columns 1 to 9.
  std::string typed = textutil::Ucase(textutil::Trim(AskLine(st, "Enter your radio CALLSIGN").text));
  if (typed.size() < 3) typed = "NOCALL";
  *call = textutil::Left(typed + textutil::Space(9), 9);
}

// The TNC port; false when there is none (transmit not configured).
bool AskTncPort(Station& st) {
  std::string port = AskLine(st, "Enter TNC COM port (1,2,3,4 or None) [1]").text;
  // Enter alone means COM1, the choice shown in brackets.
  if (port.empty()) port = "1";
  if (port.starts_with("N")) {
    st.settings.TncPortName = "NONE";
    st.settings.TncPresent = false;
    st.XmtEnabled = false;
    return false;
  }
  st.settings.TncPortName = PortName(port);
  st.settings.TncPresent = true;
  st.platform.speaker->beep();
  return true;
}

void AskTncDetails(Station& st) {
  Settings& s = st.settings;
  // The rate shown in the prompt is the one FirstRunSetup stores beforehand; an empty answer keeps
  // it.
  AskBaud(st, "TNC baud rate (4800)", &s.TncBaud);
  if (First(AskLine(st, "Band HF or VHF (VHF)")) == "H") {
    s.HfBand = true;
    // On HF the unproto path is emptied, so no digipeaters are used; on VHF the path already in
    // the settings stays.
    s.TxPath.clear();
  }
  const std::string type = First(AskLine(st, "Type of TNC (AEA, PICO, or OTHER (TAPR-2)"));
  // Any other first letter, or none, falls through to the general TNC type, as it falls to no
  // dual-port model below.
  s.TncType = type == "A" ? TncModel::kAea : type == "P" ? TncModel::kPico : TncModel::kOther;
  const std::string dual = First(AskLine(st, "Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]"));
  s.DualPortTnc = dual == "K" ? DualPortModel::kKam : dual == "A" ? DualPortModel::kPk900 : DualPortModel::kNone;
}

void AskClock(Station& st) {
  Settings& s = st.settings;
  // The defaults go in before the questions, so a time zone outside the permitted range is
  // reported and leaves -5 in force.
  s.UtcOffset = kDefaultTimeZone_h;
  s.ClockIsUtc = false;
  if (First(AskLine(st, "PC clock in (Z)ulu or (L)ocal? (L)")) == "Z") s.ClockIsUtc = true;
  const LineAnswer zone = AskLine(st, "Enter Time Zone (-5 if EST, -8 if PST etc)");
  if (kUtcOffsetRange.holds(zone.number)) {
    s.UtcOffset = zone.number;
    return;
  }
  AskLine(st, zone.text + " is not a time zone of " + RangeText(kUtcOffsetRange) + ": " +
                  textutil::NumberText(s.UtcOffset) + " it is", LineInput::kNoteOnly);
}

// COM numbers that cannot work together: the same port, or two ports that
// share an interrupt.
bool PortsConflict(int second, int tnc) {
  // The pairs stand in both orders because the loop compares them as second port, then TNC port. A
  // second port of 3 with the TNC on 1 matches the first pair.
  constexpr std::array<std::pair<int, int>, 4> kSharedIrq = {{{3, 1}, {4, 2}, {1, 3}, {2, 4}}};
  if (second == tnc) return true;
  for (const auto& [a, b] : kSharedIrq) {
    if (a == second && b == tnc) return true;
  }
  return false;
}

// Sets the baud rate itself, since AskDevice does not ask for one with a weather station.
void AskWeatherStation(Station& st) {
  Settings& s = st.settings;
  s.AuxBaud = "2400";
  s.DeviceRefresh = 15;
  const float gauge = AskLine(st, "RainGuage in 100ths, 10ths or none (100,10, or 0)").number;
  // Only exactly 100 or 10 counts as a gauge; any other number means none.
  s.RainGaugeRes = gauge == 100 ? 100 : gauge == 10 ? 10 : 0;
  s.AuxWx = WxUnit::kUltimeter;
  if (First(AskLine(st, "Davis or Ultimeter [U]")) == "D")
    s.AuxWx = First(AskLine(st, "With Barometer(Y/N) [N]")) == "Y" ? WxUnit::kDavisBarometer : WxUnit::kDavis;
}

void AskDfUnit(Station& st) {
  Settings& s = st.settings;
  // These values stand for a plain unit. The type chosen below changes the baud rate, which
  // AskDevice then offers as its proposal.
  s.AuxDf = DfUnit::kPlain;
  s.AuxBaud = "2400";
  s.DeviceRefresh = 10;
  s.DeviceTxPeriod = 20;
  const std::string type = First(AskLine(st, "Doppler Systems (D), DFjr (J), or TORVE [N]"));
  if (type == "D") {
    s.AuxDf = DfUnit::kDoppler;
    s.AuxBaud = "300";
  } else if (type == "J") {
    s.AuxDf = DfUnit::kDfjr;
    s.AuxBaud = "4800";
  }
}

// The device on the second port; false when none is accepted.
bool AskDevice(Station& st) {
  Settings& s = st.settings;
  const std::string kind = First(AskLine(st, "Type of device on " + s.AuxPortName + " (Wx, Df, Gps, Loran, OutGGA)"));
  if (kind == "W") {
    AskWeatherStation(st);
  } else {
    if (kind == "D") {
      AskDfUnit(st);
    } else if (kind == "G" || kind == "L") {
      // GPS and Loran are handled alike and leave the baud rate as it stood, so that is the rate
      // proposed below.
      s.AuxGps = true;
      s.DeviceTxPeriod = 180;
    } else if (kind == "O") {
      s.AuxOutGga = true;
      s.DeviceTxPeriod = 20;
    } else {
      // An unknown type gives the port up again, and no baud rate or device period is set up for
      // it.
      s.AuxPortName = "NONE";
      return false;
    }
    AskBaud(st, " Enter device baudrate (" + s.AuxBaud + ")", &s.AuxBaud);
  }
  // Has to follow the branches above, which set the refresh and transmit periods of the chosen
  // device.
  DevicePeriods(st);
  return true;
}

void WarnTwice(Station& st) {
  AlertTone(st, 1);
  TncPause(st, 1);
  AlertTone(st, 1);
  TncPause(st, 3);
}

void AskSecondPort(Station& st) {
  std::string port = AskLine(st, "Will your other COMM port be used?  Which one? (1,2,3,4 or None) [N]").text;
  // Leaving here keeps the second port's setting as it was.
  if (port.empty() || port.starts_with("N")) return;
  st.settings.AuxPortName = PortName(port);
  // Both numbers are taken now because AskDevice may set the port name back to "NONE"; the COM3/4
  // warning below still goes by the port that was typed.
  const int second = ComNumber(st.settings.AuxPortName);
  const int tnc = ComNumber(st.settings.TncPortName);
  const bool conflict = PortsConflict(second, tnc);
  // With a conflict the device questions are skipped and the port is dropped, so no device
  // settings are made for a port that will not be used.
  if (!conflict) AskDevice(st);
  if (conflict) {
    st.settings.AuxPortName = "NONE";
    AskLine(st, "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!", LineInput::kNoteOnly);
  }
  const bool high_port = second > 2 || tnc > 2;
  if (high_port) {
    st.platform.screen->locate(st.screen.Lines - 3, 1);
    st.platform.screen->print("WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!");
  }
  if (conflict || high_port) WarnTwice(st);
}

// The own position (unknown yet, symbol "//") and the own status record.
void MakeOwnRecords(Station& st, const std::string& call) {
  const TimeStamps& t = st.stamps;
  Line80& own = st.tables.PosList[0];
  own.assign(call + " @" + t.ZuluStamp + "0000.00N/00000.00W/NewUser-" + kVersion + "-");
  // Takes the padded call and the blank after it from the record just written, so this must follow
  // that assignment.
  st.tables.LatestList[0].assign(own.cols(1, 10) + t.LocalStampSp + ">" + t.ZuluStamp + "Startup.");
}

}  // namespace

// The order of the questions matters. The TNC port comes before the second port, which is checked
// against it for conflicts, and the call is held back until the time stamps that go into the own
// records are ready.
void FirstRunSetup(Station& st) {
  std::string call;
  AskCallSign(st, &call);
  // Set before the port question so that AskTncDetails has a rate to propose, and so that one is
  // stored even without a TNC.
  st.settings.TncBaud = "4800";
  if (AskTncPort(st)) AskTncDetails(st);
  AskClock(st);
  AskSecondPort(st);

  // Needs the answers from AskClock and must run before MakeOwnRecords, which copies the stamps
  // into both records.
  StampTime(st.stamps, st.platform.clock, st.settings.UtcOffset, st.settings.ClockIsUtc);
  st.screen.CurrentPage = Page::kMap;
  MakeOwnRecords(st, call);
  // Tells the rest of the program that the zero position is a placeholder. DrwUnit does not draw
  // an entry at 0/0 either.
  st.OwnPositionUnset = true;
  st.settings.CentreLat = 0;
  st.settings.CentreLon = 0;
  st.settings.Range = kWorldRange_mi;
  st.tx.QueuedQuery = "?KIVU?";
  st.tx.QuerySends = 1;
}

}  // namespace kivu
