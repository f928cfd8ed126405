#include "kivu/station/send_to_tnc.h"

#include "kivu/station/alert_tone.h"
#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/tnc_pause.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

constexpr int kNoticeColour = 14;
constexpr int kWarningColour = 12;
constexpr int kPathChangeColour = 9;
constexpr float kPathChangeGap_s = 5;
constexpr float kSecondsPerDay = 86400;
constexpr const char* kPortA = "|A";

void Write(Station& st, const std::string& text) {
  if (platform::SerialPort* port = TncPort(st)) port->write(text);
}

// The warning box over the map: filled in colour 12 from x 120 to 540 and
// from 5.5 to 9.5 rows down, its lines at rows 7-9, column 17.
void ShowPathWarning(Station& st, const std::vector<std::string>& lines) {
  TncPause(st, 0.2f);
  platform::Screen& s = *st.platform.screen;
  const float h = st.screen.RowPixels;
  s.line(120, static_cast<int>(5.5f * h), 540, static_cast<int>(9.5f * h), kWarningColour,
         platform::LineMode::kFilledBox);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    s.locate(7 + static_cast<int>(i), 17);
    s.print(lines[i]);
  }
  AlertTone(st, 2);
}

// The second send on a dual-band TNC: over to the other radio port, the text
// again, and the prefix back, which then leads the next line written.
void SendOnOtherPort(Station& st, const std::string& text) {
  const std::string other = st.settings.DualPortTnc == DualPortModel::kPk900 ? "|0" : "~a";
  const bool hf = st.settings.HfBand;
  Write(st, (hf ? kPortA : other) + text);
  TncPause(st, 0.05f);
  Write(st, hf ? other : kPortA);
}

// Seconds since the last transmission, allowing for midnight.
float SinceLastTx(const Station& st) {
  float since = st.platform.clock.timer() - st.tx.LastTxTime;
  if (since < 0) since += kSecondsPerDay;
  return since;
}

void WaitForPathChange(Station& st) {
  ShowTopRight(st, "Pause, changing DIGI ", kPathChangeColour);
  for (int step = 0; step < 100; ++step) {  // bounded: the clock may be set meanwhile
    const float left_s = kPathChangeGap_s - SinceLastTx(st);
    if (left_s <= 0) return;
    st.platform.sleep(left_s);
  }
}

// The path text with the named alternates drawn by chance over it.
std::string RandomPath(Station& st) {
  std::string path = st.settings.TxPath;
  for (int i = 1; i <= 3; ++i) {
    const std::string& name = st.settings.AltPaths[static_cast<std::size_t>(i)];
    const float pct = st.settings.AltPathPct[static_cast<std::size_t>(i)];
    if (name.empty()) continue;
    const float draw = st.platform.random.rnd() * 100;
    std::string alternate;
    if (draw < pct && NamedPathText(st, name, &alternate)) path = alternate;
  }
  return path;
}

}  // namespace

std::vector<std::string> PathWarning(const std::string& path, bool hf_band, bool dual_band) {
  const int gate = textutil::Instr(path, "GATE,");
  if (hf_band && textutil::Instr(path, "ECHO") > 0)
    return {" You have ECHO in your HF path!  Every packet from ",
            " your station  will be  REPEATED by  ALL  stations ",
            " Nationwide!   This is BAD!    PLEASE RE-CONSIDER! "};
  if (hf_band && gate > 9)
    return {" Do you really need to digipeat on HF?.  This cuts ",
            " this very  precious  channel  capacity  in  HALF! "};
  if (!hf_band && gate > (dual_band ? 22 : 9))
    return {" You have GATE in your VHF path!  This is bad!  HF ",
            " is 4 times slower and there are 200 TIMES more of ",
            " YOU. This will totally kill the HF net nationwide "};
  if (!hf_band && textutil::Instr(path, "WIDE,WIDE,WIDE") > 0)
    return {" Please do not do W,W,W  unless it is very urgent! ",
            " You could be reducing chanel capacity by a factor ",
            " of 27 TIMES! If there are 3 or more W digis here. "};
  return {};
}

void SendToTnc(Station& st, SendKind kind, const std::string& text) {
  if (!st.screen.Dozing) {
    ShowTopRight(st, " Sending to TNC ", kNoticeColour);
    AlertTone(st, 13);
  }
  if (kind == SendKind::kBeacon) {
    const auto warning = PathWarning(st.settings.TxPath, st.settings.HfBand, st.settings.DualPortTnc != DualPortModel::kNone);
    if (!warning.empty()) ShowPathWarning(st, warning);
  }
  // Stored text from other stations goes out here: no byte of it may reach
  // the TNC's command interpreter (a Ctrl-C would put it in command mode).
  const std::string packet = textutil::Rtrim(textutil::ConverseSafe(text));
  Write(st, packet);
  TncPause(st, 0.05f);
  if ((kind == SendKind::kBeacon || kind == SendKind::kAck) && st.settings.TwoPortTnc) SendOnOtherPort(st, packet);
  st.tx.LastTxTime = st.platform.clock.timer();
  st.tx.DigiCheckTime = st.tx.LastTxTime;  // the mode line looks for the digipeat 13 s later
}

bool NamedPathText(const Station& st, const std::string& name, std::string* path) {
  const std::string wanted = textutil::Left(name, 2);
  for (int slot = 1; slot <= 12; ++slot) {
    const std::string& saved = st.settings.DigiPaths[static_cast<std::size_t>(slot)];
    if (saved.starts_with("*") || textutil::Left(saved, 2) != wanted) continue;  // "*": a free slot
    *path = textutil::Rtrim(textutil::Mid(saved, 3));
    return true;
  }
  return false;
}

void ChooseTxPath(Station& st, bool random_choice) {
  if (random_choice) st.link.TxPath = RandomPath(st);
  if (st.link.TxPath == st.link.PathInForce) return;
  WaitForPathChange(st);
  Write(st, "\x03");
  TncPause(st, 0.1f);
  TncCommand(st, st.link.UnprotoHead + st.link.TxPath);
  TncPause(st, 0.005f * static_cast<float>(st.link.TxPath.size()));
  TncCommand(st, "conv");
  st.link.PathInForce = st.link.TxPath;
  TncPause(st, 0.1f);
  if (platform::SerialPort* port = TncPort(st)) port->read(port->waiting());
}

}  // namespace kivu
