// The line server of tncsim --lines alone: its greeting, the replay timed
// from the client's login, and the transcript telling packets from other lines.
#include "shared/platform/line_server_simulator.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using platform::LineServerSimulator;

// Two clocks start at different moments: transcript times count from linked() at 10, replay times
// from the login at 12. So the login is logged as @2.0, while the replay line marked @1 is due at
// 13.
TEST(LineServerSimulatorTest, GreetsThenReplaysFromTheLogin) {
  std::ostringstream transcript;
  LineServerSimulator server(platform::TncEmulator::ParseReplay("@1 A>B:one\n@2 A>B:two\n"), &transcript);
  EXPECT_EQ(server.output(5), "") << "no client yet";
  server.linked(10);
  EXPECT_EQ(server.output(10), LineServerSimulator::kGreeting);
  EXPECT_EQ(server.output(12), "") << "waiting for the login";
  server.input("user N0CALL pass -1\r\n", 12);
  EXPECT_EQ(server.output(12.9), "");
  EXPECT_EQ(server.output(13), "A>B:one\r\n");
  // One input may hold several lines, ended either by CR LF or by a bare LF.
  server.input("#keepalive\r\nN0CALL>KIVU,WIDE:>hi\n", 14);
  EXPECT_EQ(server.output(14), "A>B:two\r\n");
  EXPECT_EQ(transcript.str(), "@2.0 LINE user N0CALL pass -1\n@4.0 LINE #keepalive\n@4.0 TX N0CALL>KIVU,WIDE:>hi\n");
}

// Without a login the replay clock starts kLoginWait_s after linked(), so the line marked @1 is
// due one second later still.
TEST(LineServerSimulatorTest, AClientThatNeverLogsInGetsTheLinesAfterAWhile) {
  LineServerSimulator server(platform::TncEmulator::ParseReplay("@1 A>B:one\n"), nullptr);
  server.linked(0);
  server.output(0);
  EXPECT_EQ(server.output(LineServerSimulator::kLoginWait_s), "");
  EXPECT_EQ(server.output(LineServerSimulator::kLoginWait_s + 1), "A>B:one\r\n");
}

}  // namespace
