/*
 * Stands between a DX-cluster node reached by telnet and a station program that expects a TNC.
 * Node text is stripped of telnet commands, cut into lines and, once logged in, queued as monitor
 * lines. Station input is treated as TNC commands, and reaches the node only as lines keyed during
 * an operator session. from_node and from_station return the bytes to send to the node, while text
 * and notices for the station side wait until they are taken.
 */
#include "shared/platform/dx_cluster_session.h"

#include <utility>

#include "shared/platform/tnc_commands.h"
#include "shared/text/basic.h"

namespace platform {
namespace {

constexpr char kCtrlC = '\x03';
constexpr char kBackspace = '\b';
constexpr char kBel = '\a';
constexpr const char* kPrompt = "\r\ncmd:";
constexpr std::size_t kMaxTyped = 250;

// Telnet: IAC, then a command; WILL/WONT/DO/DONT carry one option byte and a
// subnegotiation runs to IAC SE.
constexpr unsigned char kIac = 255;
constexpr unsigned char kSb = 250;
constexpr unsigned char kSe = 240;
constexpr unsigned char kWill = 251;
enum TelnetState { kData = 0, kCommand, kOption, kSub, kSubIac };

bool AsksForLogin(const std::string& text) {
  // Trailing blanks are removed first, so "login: " matches; a greeting that mentions a call but
  // ends otherwise does not.
  const std::string t = textutil::Lcase(textutil::Rtrim(text));
  if (t.empty() || (t.back() != ':' && t.back() != '>')) return false;
  return t.find("login") != std::string::npos || t.find("call") != std::string::npos;
}

}  // namespace

// A call given here is fixed, and a later MYCALL from the station does not change it.
DxClusterSession::DxClusterSession(std::string call, std::string node)
    : call_(textutil::Ucase(call)), call_fixed_(!call.empty()),
      node_(node.empty() ? kDefaultNode : textutil::Ucase(node)) {}

void DxClusterSession::link_up() {
  // Resets what belongs to the connection; the call, the command mode and a half-typed line
  // survive a reconnect.
  partial_.clear();
  logged_in_ = false;
  after_cr_ = false;
  telnet_state_ = kData;
  asked_ = false;
  told_no_call_ = false;
}

std::string DxClusterSession::from_node(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto code = static_cast<unsigned char>(ch);
    switch (telnet_state_) {
      case kCommand:
        // 251 to 254 are followed by one option byte; other commands end at once. The state is a
        // member, so a sequence may be split between two reads. Negotiations are skipped without
        // an answer.
        telnet_state_ = code == kSb ? kSub : code >= kWill && code < kIac ? kOption : kData;
        continue;
      case kOption: telnet_state_ = kData; continue;
      case kSub: telnet_state_ = code == kIac ? kSubIac : kSub; continue;
      case kSubIac: telnet_state_ = code == kSe ? kData : kSub; continue;
      default: break;
    }
    if (code == kIac) {
      telnet_state_ = kCommand;
      continue;
    }
    if (ch == '\r' || ch == '\n') {
      // A line feed right after a carriage return ends no second line, even when it arrives in the
      // next read.
      const bool partner = ch == '\n' && after_cr_;
      after_cr_ = ch == '\r';
      if (!partner) node_line(std::exchange(partial_, {}));
      continue;
    }
    after_cr_ = false;
    if ((code < 32 || code == 127) && ch != kBel) continue;
    if (partial_.size() < kMaxNodeLine) partial_ += ch;
  }
  return login_if_asked();
}

// Before the login a line (or the text still waiting for its line end) may
// be the node's question for it.
std::string DxClusterSession::login_if_asked() {
  if (logged_in_) return "";
  // The question often comes without a line end, so the unfinished text is tested as well as the
  // whole lines in node_line.
  if (AsksForLogin(partial_)) asked_ = true;
  if (!asked_) return "";
  // asked_ stays set, so the login follows as soon as a call is known, without a new question.
  if (call_.empty()) {
    if (!told_no_call_)
      tell("the node asks for a login and the own call is not known yet (it is the MYCALL the station "
           "sets, or ?call=CALL in the device)");
    told_no_call_ = true;
    return "";
  }
  logged_in_ = true;
  // Drops the question, which would otherwise become the start of the node's next line.
  partial_.clear();
  tell("logged in as " + call_);
  return call_ + "\r\n";
}

void DxClusterSession::node_line(std::string line) {
  if (!logged_in_) {
    if (AsksForLogin(line)) asked_ = true;
    return;
  }
  if (textutil::Trim(line).empty()) return;
  for_station_ += node_ + ">" + kDestination + ":" + line + "\r\n";
  ++node_lines_;
}

std::string DxClusterSession::from_station(std::string_view bytes) {
  // Keys of the terminal mode come one a write; the station's commands and
  // packets come as whole texts.
  const bool keyed = bytes.size() == 1;
  std::string to_node;
  for (const char ch : bytes) to_node += station_key(ch, keyed);
  // The keys are handled first, so a MYCALL among them can supply the call, yet the login goes out
  // ahead of anything typed.
  return login_if_asked() + to_node;
}

std::string DxClusterSession::station_key(char ch, bool keyed) {
  if (ch == kCtrlC) {
    command_mode_ = true;
    operator_session_ = false;
    typed_.clear();
    line_keyed_ = true;
    for_station_ += kPrompt;
    return "";
  }
  const bool echo = operator_session_ && keyed;
  if (ch == '\r' || ch == '\n') {
    // Swallows the second half of a CR LF pair, which would otherwise count as an empty line.
    if (ch == '\n' && typed_.empty()) return "";
    if (echo) for_station_ += "\r\n";
    const bool typed_by_operator = line_keyed_;
    line_keyed_ = true;
    return station_line(std::exchange(typed_, {}), typed_by_operator);
  }
  // One character from a longer write marks the whole line as the program's own, which keeps it
  // from being sent to the node.
  if (!keyed) line_keyed_ = false;
  if (ch == kBackspace || ch == '\x7f') {
    if (typed_.empty()) return "";
    typed_.pop_back();
    if (echo) for_station_ += ch;
    return "";
  }
  if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) == kIac) return "";
  if (typed_.size() >= kMaxTyped) return "";
  typed_ += ch;
  if (echo) for_station_ += ch;
  return "";
}

std::string DxClusterSession::station_line(const std::string& line, bool typed_by_operator) {
  // Comes before the command handling: in an operator session keyed lines go to the node, so "ECHO
  // OFF" typed there is not obeyed. Ctrl-C ends the session.
  if (operator_session_ && typed_by_operator) return line.empty() ? "" : line + "\r\n";
  if (!command_mode_) {
    if (!line.empty() && !converse_told_)
      tell("what the station transmits is not sent to the DX-cluster node");
    converse_told_ = true;
    return "";
  }
  const tnc::CommandLine command = tnc::SplitCommand(line);
  std::string value;
  if (command.name == "MYCALL" && !call_fixed_ && tnc::CheckValue("MYCALL", command.argument, &value))
    call_ = value;
  if (command.name == "ECHO" && tnc::CheckValue("ECHO", command.argument, &value)) operator_session_ = value == "ON";
  // Leaves command mode without a prompt; other commands, known or not, are answered with one.
  if (command.name == "CONVERSE") {
    command_mode_ = false;
    return "";
  }
  for_station_ += kPrompt;
  return "";
}

// Hands the text over and leaves the queue empty, so nothing is delivered twice.
std::string DxClusterSession::take_for_station() { return std::exchange(for_station_, {}); }

std::vector<std::string> DxClusterSession::take_notices() { return std::exchange(notices_, {}); }

}  // namespace platform
