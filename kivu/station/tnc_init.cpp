// The TNC initialisation sequence.
#include "kivu/station/tnc_init.h"

#include <vector>

#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/parse_header.h"
#include "kivu/station/tnc_pause.h"
#include "kivu/model/lat_lon_text.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kNoticeColour = 14;
constexpr float kCommandModePause_s = 1.2f;
// The mode line's digipeat check runs 13 s after its reference time.
constexpr float kDigiCheckLead_s = 3.5f;

bool IsAea(const Station& st) { return st.settings.TncType == TncModel::kAea; }
bool IsPk900(const Station& st) { return st.settings.DualPortTnc == DualPortModel::kPk900; }

// The command file's lines, "*" comments left out; a missing file is told by
// the error handler with its name, gives no lines and false.
bool ReadCommandFile(Station& st, std::vector<std::string>* lines) {
  const std::string name = IsAea(st) ? kAeaInitFile : kTaprInitFile;
  st.errors.FileName = name;
  const int error = WithErrorHandler(st, [&] { return st.platform.files->read_lines(name, lines); });
  // A read that fails part-way may leave lines behind; none of them is to reach the TNC.
  if (error != 0) lines->clear();
  std::erase_if(*lines, [](const std::string& line) { return line.starts_with("*"); });
  return error == 0;
}

// The band-dependent commands after MYCALL.
std::vector<std::string> BandCommands(const Station& st) {
  // The HF branch returns early, so "|A" and the 1200 baud commands belong to VHF alone. An AEA
  // without a second port gets "HBAUD 300", "VHF off", "MAX 1", "AX25 off" on HF, and "HBAUD
  // 1200", "VHF on" otherwise. A PK-900 never gets the HBAUD and VHF commands, even with the AEA
  // type set.
  std::vector<std::string> commands;
  if (st.settings.HfBand) {
    if (st.settings.DualPortTnc == DualPortModel::kKam) commands.push_back("~a");
    if (IsPk900(st)) {
      commands.push_back("|0");
    } else if (IsAea(st)) {
      commands.insert(commands.end(), {"HBAUD 300", "VHF off"});
    }
    commands.insert(commands.end(), {"MAX 1", "AX25 off"});
    return commands;
  }
  if (st.settings.DualPortTnc != DualPortModel::kNone) commands.push_back("|A");
  if (!IsPk900(st) && IsAea(st)) commands.insert(commands.end(), {"HBAUD 1200", "VHF on"});
  return commands;
}

std::string Alias(const Station& st) {
  // A dual-port TNC gets both aliases, whichever band is set.
  if (st.settings.DualPortTnc != DualPortModel::kNone) return st.settings.HfAlias + "/" + st.settings.VhfAlias;
  return st.settings.HfBand ? st.settings.HfAlias : st.settings.VhfAlias;
}

}  // namespace

std::string GridSquare(float lat_deg, float lon_west_deg) {
  return textutil::Ucase(Maidenhead(lat_deg, lon_west_deg));
}

// The rules run from weakest to strongest, each replacing the head before it, so their order is
// the priority: with AltNetTo "NET1" and GameMode on, the result is "UN GAME".
std::string UnprotoHeadFor(const Station& st) {
  const Settings& s = st.settings;
  std::string head = s.SpecialMode ? "UN SPCL" : "UN KIVU";
  if (!s.AltNetTo.empty()) head = "UN " + s.AltNetTo;
  if (s.SpaceMode || s.MeteorScatter || s.GridInTo) head = "UN " + GridSquare(st.view.lat, st.view.lon);
  // Takes characters 4 to 9 of the first outgoing message: "abcQRSTU  xyz" gives "UN QRSTU".
  // Without a message the grid square set above stays.
  if (s.MeteorScatter && st.tables.OutMsgCount > 0)
    head = "UN " + textutil::Rtrim(textutil::Mid(st.tables.OutMsgs[1], 4, 6));
  if (s.GameMode) head = "UN GAME";
  return head;
}

// The order matters: the TNC is brought to command mode, the file's commands go first so that the
// station's own settings override them, and "conv" ends command mode last.
void InitialiseTnc(Station& st) {
  ShowTopRight(st, " * Initializing TNC *", kNoticeColour);
  st.link.UnprotoHead = UnprotoHeadFor(st);
  if (platform::SerialPort* port = TncPort(st)) port->write("\x03\x03\x03");
  TncPause(st, kCommandModePause_s);
  std::vector<std::string> lines;
  const bool file_read = ReadCommandFile(st, &lines);
  for (const std::string& line : lines) TncCommand(st, line);
  // Joined without a blank, so TxPath must bring its own separator. The two link fields below then
  // record the path the TNC was just given.
  TncCommand(st, st.link.UnprotoHead + st.settings.TxPath);
  st.link.PathInForce = st.settings.TxPath;
  st.link.TxPath = st.settings.TxPath;
  TncCommand(st, "MYCALL " + OwnCall(st));
  for (const std::string& command : BandCommands(st)) TncCommand(st, command);
  if (st.settings.MeteorScatter) TncCommand(st, "FULL ON");
  TncCommand(st, "MYA " + Alias(st));
  TncCommand(st, "conv");
  if (file_read) ShowTopRight(st, "", 0);  // else the error note stays readable there
  // Setting the reference 3.5 s back makes the 13 s check fall due 9.5 s from now.
  st.tx.DigiCheckTime = st.platform.clock.timer() - kDigiCheckLead_s;
}

}  // namespace kivu
