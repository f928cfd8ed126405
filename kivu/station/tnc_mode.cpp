/*
 * Each exchange writes through TncCommand and then finds ReadTncLine's result in st.link.RxLine,
 * which the next read replaces. TncCommandMode judges the TNC by its prompt alone; replies to the
 * settings that follow are read but not examined. QueryUnproto clears old input first, because
 * there the reply's text is the result.
 */
#include "kivu/station/tnc_mode.h"

#include <utility>

#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/parse_header.h"
#include "kivu/station/tnc_lines.h"
#include "kivu/station/tnc_pause.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr const char* kCtrlC = "\x03";
constexpr float kCtrlCPauseSeconds = 0.02f;
// A first reply shorter than this is the echo of the query, not its answer.
constexpr std::size_t kShortestUnprotoReply = 8;

void CommandAndReply(Station& st, const std::string& line) {
  TncCommand(st, line);
  ReadTncLine(st, kTncLineWaitSeconds);
}

bool EndsWithPrompt(const std::string& reply) { return textutil::Right(reply, 4) == kTncPrompt; }

// Ctrl-C, and an empty command when nothing comes back; true when the last
// reply ends in the prompt.
bool EnterCommandMode(Station& st) {
  if (platform::SerialPort* port = TncPort(st)) port->write(kCtrlC);
  TncPause(st, kCtrlCPauseSeconds);
  ReadTncLine(st, kTncLineWaitSeconds);
  // An empty command is a bare carriage return, which makes a TNC already in command mode print
  // its prompt again.
  if (st.link.RxLine.empty()) CommandAndReply(st, "");
  return EndsWithPrompt(st.link.RxLine);
}

}  // namespace

bool TncCommandMode(Station& st) {
  const bool answered = EnterCommandMode(st);
  if (!answered) ShowTopRight(st, " TNC not responding ", kTncNotRespondingColour);
  CommandAndReply(st, "MYCALL " + OwnCall(st));
  CommandAndReply(st, "D");
  // The exchange empties PendingTncCmd before the command goes out, so it is sent once even when
  // no reply comes.
  if (!st.link.PendingTncCmd.empty()) CommandAndReply(st, std::exchange(st.link.PendingTncCmd, {}));
  TncCommand(st, st.link.UnprotoHead + st.link.TxPath);
  st.link.PathInForce = st.link.TxPath;
  return answered;
}

void TncConverse(Station& st) { TncCommand(st, "conv"); }

std::string QueryUnproto(Station& st) {
  if (platform::SerialPort* port = TncPort(st)) {
    port->read(port->waiting());
    if (const int error = port->take_error()) OnError(st, error);
  }
  // A half line left here would be joined to the front of the reply and shift the positions
  // PathFromUnprotoReply tests.
  ForgetPendingLine(st.link);
  TncCommand(st, "UN ");
  ReadTncLine(st, kTncLineWaitSeconds);
  if (st.link.RxLine.size() < kShortestUnprotoReply) ReadTncLine(st, kTncLineWaitSeconds);
  return PathFromUnprotoReply(st.link.RxLine);
}

std::string PathFromUnprotoReply(const std::string& reply) {
  constexpr int kSearchFrom = 7;
  constexpr int kFirstBlank = 12;
  constexpr int kLastBlank = 20;
  // In "Unproto KIVU VIA RELAY" the VIA stands at 14, so blank is 13 and " VIA RELAY" is returned.
  const int blank = textutil::Instr(kSearchFrom, textutil::Ucase(reply), "VIA") - 1;
  if (blank < kFirstBlank || blank > kLastBlank) return "";
  return textutil::Mid(reply, blank);
}

}  // namespace kivu
