#pragma once
// What a "dxcluster:HOST:PORT" port says to the station and to the node, with
// no socket in it, so that each rule is tested alone.
//
// To the station the port is a TNC whose monitor hears the node's traffic to
// its users: each line of the node arrives as
//   NODE>DX:text CR LF        e.g.  DXNODE>DX:DX de W3LPL:   14025.0  JA1XYZ ...
// (NODE is "DXNODE" unless the device text names it with ?node=CALL), exactly as the
// TNC prints a monitored packet, so the DX-cluster decoding takes it as it
// takes the node's traffic heard on the air.  The destination is "DX", not
// the own call: a packet to the own call is a message to the operator, and
// every spot would land among the operator's messages.  Telnet negotiation,
// control characters and DEL (BEL kept) and empty lines are dropped; a line is cut
// at kMaxNodeLine characters.  Nothing is delivered before the login.
//
// To the node go only the login and the operator's own lines:
//  - the login: the own call and CR LF, once per connection, when the node's
//    text since the last line end ends in ":" (or ">") and speaks of a login
//    or a call ("login:", "Please enter your call:").  The own call is the
//    ?call=CALL of the device text, else the MYCALL the station sets in the TNC.
//  - the operator's lines: what is typed in the station's terminal mode,
//    which turns the TNC's echo on ("ECHO ON"), up to the next Ctrl-C.  The
//    terminal writes each key on its own, the station its commands as whole
//    texts, so only lines made of single keys count.  Those keys are echoed
//    back as a TNC echoes them, and each line goes to the node at its CR.
// Everything else the station writes is the TNC's set-up (answered with the
// "cmd:" prompt, so that the station sees a TNC that is there) or packets to
// transmit in converse mode, which are dropped: the node is not a radio.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DxClusterSession {
 public:
  static constexpr std::size_t kMaxNodeLine = 250;
  static constexpr const char* kDefaultNode = "DXNODE";
  static constexpr const char* kDestination = "DX";

  // call: the login call of the device text ("" = the station's MYCALL); node:
  // the source call of the delivered lines ("" = kDefaultNode).
  DxClusterSession(std::string call, std::string node);

  // A new connection: the node will ask for the login again.
  void link_up();

  // Bytes from the node; returns what goes back to it (the login, or "").
  std::string from_node(std::string_view bytes);
  // Bytes the station writes; returns what goes to the node (the
  // operator's lines, or "").
  std::string from_station(std::string_view bytes);

  // What the station receives: node lines in monitor form, prompts, echo.
  std::string take_for_station();
  // One-line notices for the operator, oldest first.
  std::vector<std::string> take_notices();

  // The node's lines delivered to the station so far, on every connection.
  long node_lines() const { return node_lines_; }
  const std::string& own_call() const { return call_; }
  bool logged_in() const { return logged_in_; }

 private:
  std::string login_if_asked();
  void node_line(std::string line);
  std::string station_key(char ch, bool keyed);
  std::string station_line(const std::string& line, bool typed_by_operator);
  void tell(std::string text) { notices_.push_back(std::move(text)); }

  std::string call_;
  bool call_fixed_ = false;  // given in the device text: MYCALL does not change it
  std::string node_;
  // From the node.
  std::string partial_;      // text since the last line end
  bool logged_in_ = false;
  long node_lines_ = 0;
  bool after_cr_ = false;    // a CR ended the last line: an LF right after it is its partner
  int telnet_state_ = 0;     // where a telnet command sequence stands
  bool asked_ = false;         // the node has asked for the login on this connection
  bool told_no_call_ = false;
  // From the station.
  std::string typed_;        // the station's current line
  bool command_mode_ = false;
  bool operator_session_ = false;
  bool line_keyed_ = true;   // every character of the current line came as a key of its own
  bool converse_told_ = false;
  std::string for_station_;
  std::vector<std::string> notices_;
};

}  // namespace platform
