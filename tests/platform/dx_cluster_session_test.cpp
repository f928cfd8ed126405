// What a dxcluster: port tells the station and the node: the login, the node's
// lines in monitor form, the operator's lines, and what never goes out.
#include "shared/platform/dx_cluster_session.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// The station's TNC set-up as it writes it: Ctrl-C, then each command as a
// text and its CR as a write of its own.
void StationCommand(DxClusterSession& s, const std::string& command, std::string* to_node) {
  *to_node += s.from_station(command);
  *to_node += s.from_station("\r");
}

// What the operator types in terminal mode: one key a write.
std::string Type(DxClusterSession& s, const std::string& keys) {
  std::string to_node;
  for (char key : keys) to_node += s.from_station(std::string(1, key));
  return to_node;
}

TEST(DxClusterSession, LogsInWithTheCallOfTheDeviceText) {
  DxClusterSession s("w1abc", "");
  EXPECT_EQ(s.from_node("Welcome to the test node\r\n"), "");
  EXPECT_EQ(s.from_node("login: "), "W1ABC\r\n");
  EXPECT_TRUE(s.logged_in());
  EXPECT_EQ(s.from_node("login: "), "");  // once a connection
  EXPECT_EQ(s.take_for_station(), "");    // the banner and the question are not delivered
  EXPECT_EQ(s.take_notices(), std::vector<std::string>{"logged in as W1ABC"});
}

TEST(DxClusterSession, LogsInWithTheStationsMycallOnceItIsKnown) {
  DxClusterSession s("", "");
  EXPECT_EQ(s.from_node("Please enter your call: "), "");  // no call yet
  ASSERT_EQ(s.take_notices().size(), 1u);
  std::string to_node = s.from_station("\x03\x03\x03");
  StationCommand(s, "MONITOR ON", &to_node);
  StationCommand(s, "MYCALL K1XYZ-7", &to_node);
  EXPECT_EQ(to_node, "K1XYZ-7\r\n");
  EXPECT_EQ(s.own_call(), "K1XYZ-7");
}

TEST(DxClusterSession, AQuestionOnALineOfItsOwnCounts) {
  DxClusterSession s("W1ABC", "");
  EXPECT_EQ(s.from_node("Please enter your callsign:\r\n"), "W1ABC\r\n");
}

TEST(DxClusterSession, TheDeviceTextsCallIsNotChangedByMycall) {
  DxClusterSession s("W1ABC", "");
  std::string to_node = s.from_station("\x03");
  StationCommand(s, "MYCALL N0CALL", &to_node);
  EXPECT_EQ(s.from_node("login:"), "W1ABC\r\n");
}

TEST(DxClusterSession, NodeLinesArriveAsMonitoredFromTheNode) {
  DxClusterSession s("W1ABC", "GB7DXC");
  s.from_node("login: ");
  s.from_node("Hello W1ABC\r\nDX de W3LPL:     14025.0  JA1XYZ       CQ        1234Z\a\a\r\n");
  s.from_node("WWV de W0MU <18>:   SFI=70\nTo ALL de K1TTT: hi\r\r\n");
  s.from_node("User         : K1");
  EXPECT_EQ(s.take_for_station(),
            "GB7DXC>DX:Hello W1ABC\r\n"
            "GB7DXC>DX:DX de W3LPL:     14025.0  JA1XYZ       CQ        1234Z\a\a\r\n"
            "GB7DXC>DX:WWV de W0MU <18>:   SFI=70\r\n"
            "GB7DXC>DX:To ALL de K1TTT: hi\r\n");
  s.from_node("ABC\r\n");  // a line completed by a later chunk
  EXPECT_EQ(s.take_for_station(), "GB7DXC>DX:User         : K1ABC\r\n");
}

TEST(DxClusterSession, TheDefaultNodeName) {
  DxClusterSession s("W1ABC", "");
  s.from_node("login: ");
  s.from_node("DX de X\r\n");
  EXPECT_EQ(s.take_for_station(), "DXNODE>DX:DX de X\r\n");
}

TEST(DxClusterSession, HostileBytesFromTheNodeAreDropped) {
  DxClusterSession s("W1ABC", "");
  // Telnet negotiation before and after the login, with a subnegotiation.
  EXPECT_EQ(s.from_node("\xff\xfb\x01\xff\xfd\x18login: "), "W1ABC\r\n");
  constexpr char kHostile[] = "DX\x03 de\x00 \x1b[2JX\xff\xfa\x18\x01\xff\xf0Y\r\n";
  s.from_node(std::string(kHostile, sizeof kHostile - 1));
  EXPECT_EQ(s.take_for_station(), "DXNODE>DX:DX de [2JXY\r\n");
  s.from_node("A\x7f\tB\a\r\n");
  EXPECT_EQ(s.take_for_station(), "DXNODE>DX:AB\a\r\n");
  s.from_node(std::string(1000, 'x') + "\r\n");
  EXPECT_EQ(s.take_for_station().size(), std::string("DXNODE>DX:").size() + 250 + 2);
}

TEST(DxClusterSession, TheStationsTncCommandsGetThePromptAndStayHere) {
  DxClusterSession s("W1ABC", "");
  s.from_node("login: ");
  std::string to_node = s.from_station("\x03");
  StationCommand(s, "MONITOR ON", &to_node);
  StationCommand(s, "UN KIVU VIA RELAY", &to_node);
  StationCommand(s, "conv", &to_node);
  EXPECT_EQ(to_node, "");
  EXPECT_EQ(s.take_for_station(), "\r\ncmd:\r\ncmd:\r\ncmd:");
}

TEST(DxClusterSession, PacketsToTransmitNeverReachTheNode) {
  DxClusterSession s("W1ABC", "");
  s.from_node("login: ");
  s.take_notices();
  std::string to_node;
  StationCommand(s, "!4221.00N/07100.00W-beacon", &to_node);  // converse mode: a packet
  StationCommand(s, ":K1ABC    :hello{1", &to_node);
  EXPECT_EQ(to_node, "");
  EXPECT_EQ(s.take_notices(), std::vector<std::string>{"what the station transmits is not sent to the DX-cluster node"});
}

TEST(DxClusterSession, TheOperatorsLinesInTerminalModeGoToTheNode) {
  DxClusterSession s("W1ABC", "");
  s.from_node("login: ");
  std::string to_node = s.from_station("\x03");
  for (const char* command : {"FLOW on", "BK off", "Echo ON"}) StationCommand(s, command, &to_node);
  s.take_for_station();
  EXPECT_EQ(Type(s, "sh/dxx\b\r"), "sh/dx\r\n");
  EXPECT_EQ(s.take_for_station(), "sh/dxx\b\r\n");  // echoed as typed
  EXPECT_EQ(Type(s, "\r"), "");                       // an empty line is nothing
  // Leaving: Ctrl-C ends the operator's lines; the station's commands stay here.
  to_node = s.from_station("\x03");
  for (const char* command : {"Echo OFF", "FLOW off", "MCON off", "D", "CONV"}) StationCommand(s, command, &to_node);
  EXPECT_EQ(to_node, "");
  EXPECT_EQ(Type(s, "bye\r"), "");  // converse again: nothing goes out
}

TEST(DxClusterSession, TheRestoreFilesEchoOnDoesNotSendItsCommands) {
  DxClusterSession s("W1ABC", "");
  s.from_node("login: ");
  std::string to_node = s.from_station("\x03");
  for (const char* command : {"BEACON EVERY 0", "UNPROTO CQ", "ECHO ON", "MONITOR ON"})
    StationCommand(s, command, &to_node);
  EXPECT_EQ(to_node, "");
}

TEST(DxClusterSession, ANewConnectionLogsInAgain) {
  DxClusterSession s("W1ABC", "");
  s.from_node("login: ");
  s.from_node("DX de X\r\nhalf a li");
  s.take_for_station();
  s.link_up();
  EXPECT_FALSE(s.logged_in());
  EXPECT_EQ(s.from_node("ne\r\nlogin: "), "W1ABC\r\n");
  EXPECT_EQ(s.take_for_station(), "");
}

// What a key script's {await} counts on this port: the node's lines handed
// to the station, not the banner before the login, empty lines or the
// "cmd:" prompts the set-up gets.
TEST(DxClusterSession, CountsTheNodesLinesDeliveredOnly) {
  DxClusterSession s("W1ABC", "");
  s.from_node("Welcome\r\nlogin: ");
  std::string to_node;
  StationCommand(s, "MONITOR ON", &to_node);
  s.from_node("Hello W1ABC\r\n\r\nDX de W3LPL:     14025.0  JA1XYZ\r\nTo ALL de K1");
  EXPECT_EQ(s.node_lines(), 2);
  s.from_node("TTT: hi\r\n");
  EXPECT_EQ(s.node_lines(), 3);
  s.link_up();
  s.from_node("login: ");
  s.from_node("Hello again\r\n");
  EXPECT_EQ(s.node_lines(), 4);
}

}  // namespace
}  // namespace platform
