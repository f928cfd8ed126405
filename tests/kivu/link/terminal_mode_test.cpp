/*
 * Runs whole terminal-mode sessions against a simulated TNC and checks the bytes sent, their
 * timing, the DTR line and the screen left behind. A test attaches a port to slot 0, queues
 * keystrokes and then calls TerminalMode, which returns when a key or the idle limit ends the
 * session. Attach has to come first, because port_ is null until then. Time comes from the
 * simulated clock, so waits of several minutes can be checked to within a second.
 */
#include "kivu/station/terminal_mode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/kivu/link/key_script.h"
#include "tests/kivu/link/scripted_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::ScriptedPort;

// A TNC in terminal mode as the operator meets it: what is written is kept
// with its time, and echoed as TAPR TNCs echo with Echo ON (a back-space as
// a backslash, a carriage return as CR LF); lines may also arrive on their
// own at a time.
class TerminalPort : public ScriptedPort {
 public:
  TerminalPort(const platform::Clock& clock, std::vector<Chunk> script)
      : ScriptedPort(clock, std::move(script)), clock_(clock) {}
  // Text goes out one character at a time so that times gains one entry per character and times[i]
  // is the moment of sent[i]; time_of depends on the two staying in step. The echo is queued right
  // after its character, before the next one is written.
  void write(std::string_view text) override {
    for (const char c : text) {
      ScriptedPort::write(std::string_view(&c, 1));
      times.push_back(clock_.elapsed());
      if (echo) receive(Echo(c));
    }
  }
  // The time of the first character of text in what was sent; -1 when not sent.
  double time_of(const std::string& text) const {
    const std::size_t at = sent.find(text);
    return at == std::string::npos ? -1 : times[at];
  }

  bool echo = false;
  std::vector<double> times;

 private:
  static std::string Echo(char c) {
    if (c == '\b') return "\\";
    if (c == '\r') return "\r\n";
    return static_cast<unsigned char>(c) >= ' ' ? std::string(1, c) : "";
  }
  const platform::Clock& clock_;
};

// The literal is split after \x03 because a hex escape takes in as many hex digits as follow, and
// the F of FLOW is one; the E of Echo below has the same effect.
const std::string kPrepared = "\x03" "FLOW on\rBK off\rEcho ON\r";
const std::string kRestored = "\x03" "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r";

class TerminalModeTest : public testing::StationTest {
 protected:
  void Attach(std::vector<TerminalPort::Chunk> script = {}) {
    auto port = std::make_unique<TerminalPort>(devices().clock, std::move(script));
    // DTR starts raised, so a test that finds it low afterwards knows the session dropped it.
    port->set_dtr(true);
    port_ = port.get();
    devices().ports[0] = std::move(port);
  }
  void Keys(const std::string& script) { testing::UseKeyScript(devices(), script); }
  std::string Row(int row) { return screen().text_row(row); }
  bool Played(double frequency_hz) {
    for (const auto& tone : tones().tones)
      if (tone.frequency_hz == frequency_hz) return true;
    return false;
  }

  TerminalPort* port_ = nullptr;
};

TEST_F(TerminalModeTest, AConnectNoticePreparesTheTncAndEscRestoresIt) {
  Attach();
  Keys("hi{Enter}{Esc}");
  TerminalMode(st(), 'T', "*** CONNECTED to W1AW");
  EXPECT_EQ(port_->sent, kPrepared + "K\r" + "hi\r" + kRestored);
  EXPECT_TRUE(Played(200)) << "tone 9";
  EXPECT_GE(port_->time_of("FLOW on") - port_->time_of("\x03"), 0.1 - 1e-6);
  EXPECT_GE(port_->time_of("K\r") - port_->time_of("Echo ON"), 0.2 + 0.1 - 1e-6);
  // The restoring sequence is found by its Ctrl-C followed by Echo, since the first Ctrl-C sent is
  // followed by FLOW.
  EXPECT_GE(port_->time_of("Echo OFF") - port_->time_of("\x03" "Echo"), 0.1 - 1e-6);
  EXPECT_EQ(Row(1), std::string(80, ' ')) << "the screen is cleared on leaving";
}

TEST_F(TerminalModeTest, TheOperatorsCommandPreparesWithoutConverseOrTone) {
  Attach();
  Keys("{Esc}");
  TerminalMode(st(), 'T', "Entering CMD: mode...");
  EXPECT_EQ(port_->sent, kPrepared + kRestored);
  EXPECT_TRUE(tones().tones.empty());
}

TEST_F(TerminalModeTest, OtherConnectNoticesGoStraightToTheTerminal) {
  Attach();
  Keys("{Esc}");
  TerminalMode(st(), 'T', "*** CONFERENCE open");  // not "*** CONN": no preparation
  EXPECT_EQ(port_->sent, kRestored);
}

TEST_F(TerminalModeTest, AltXLeavesAtOnceWithTheScreenAndTncAsTheyAre) {
  Attach({{5, "Hello from W1AW\r\n"}});
  Keys("{wait 6}{Alt-X}");
  TerminalMode(st(), 'T', "*** CONNECTED to W1AW");
  EXPECT_EQ(port_->sent, kPrepared + "K\r");
  EXPECT_TRUE(Row(1).starts_with("*** CONNECTED to W1AW"));
  EXPECT_TRUE(Row(2).starts_with("Hello from W1AW"));
  EXPECT_EQ(Row(25), std::string(kSuspendedNotice).substr(0, 80));  // the bottom row is 80 wide
  EXPECT_EQ(screen().point(0, 24 * 14), 7) << "the notice is framed in colour 7";
}

TEST_F(TerminalModeTest, BackSpaceStepsBackAndOnlyThenIsABackslashShown) {
  Attach({{1, "C:\\DOS\r\n"}});
  Keys("{wait 2}xy{Backspace}{wait 1}{Alt-X}");
  port_->echo = true;
  TerminalMode(st(), 'T', "Entering CMD: mode...");
  EXPECT_TRUE(port_->sent.ends_with("xy\b"));
  EXPECT_TRUE(Row(2).starts_with("C:DOS ")) << Row(2);
  EXPECT_TRUE(Row(3).starts_with("x\\ ")) << Row(3);
}

TEST_F(TerminalModeTest, TheStepBackPrintsCharacter22WhereTheLastCharacterWas) {
  Attach({{1, "abc"}});
  Keys("{wait 2}{Backspace}{Alt-X}");
  TerminalMode(st(), 'T', "Entering CMD: mode...");
  // After abc the cursor stands in column 4. The step back puts character 22 over the c in column
  // 3 and leaves the cursor there, ready for an echo to overwrite it; echo is off here, so the
  // character stays.
  EXPECT_EQ(Row(2).substr(0, 4), "ab\x16 ");
  EXPECT_EQ(screen().cursor_col(), 3);
}

TEST_F(TerminalModeTest, FourMinutesWithoutAKeyLeaveAsEscDoes) {
  Attach();
  // The b comes 239 s after the a, just inside the 240 s limit, and starts the count again;
  // otherwise the session would end 1 s after it.
  Keys("a{wait 239}b");
  TerminalMode(st(), 'T', "Entering CMD: mode...");
  EXPECT_EQ(port_->sent, kPrepared + "ab" + kRestored);
  const double idle_s = port_->time_of(kRestored) - port_->time_of("b");
  EXPECT_GE(idle_s, 240);
  EXPECT_LT(idle_s, 241);
}

TEST_F(TerminalModeTest, OnHfTheIdleLimitIsSixMinutes) {
  Attach();
  st().settings.HfBand = true;
  Keys("a");
  TerminalMode(st(), 'T', "Entering CMD: mode...");
  const double idle_s = port_->time_of(kRestored) - port_->time_of("a");
  EXPECT_GE(idle_s, 360);
  EXPECT_LT(idle_s, 361);
}

TEST_F(TerminalModeTest, KindGLeavesTheSharedPortWithTheTnc) {
  Attach();
  st().settings.HspMode = true;
  Keys("{Esc}");
  TerminalMode(st(), 'G', "Entering HSP: mode...");
  EXPECT_TRUE(port_->dtr());
  EXPECT_EQ(screen().text_at(1, 60, 20), " HSP returned to TNC");
}

TEST_F(TerminalModeTest, KindGTalksToTheGpsSideAndF8Toggles) {
  Attach();
  st().settings.HspMode = true;
  const struct {
    const char* keys;
    bool dtr;  // after leaving with Alt-X, which leaves the port as it is
  } cases[] = {{"{Alt-X}", false}, {"{F8}{Alt-X}", true}, {"{F8}{F8}{Alt-X}", false}};
  // The sessions share one port, so a session begins with DTR as the last one left it. The third
  // begins with it raised and still ends low after two toggles, which shows that entering kind G
  // lowers the line itself.
  for (const auto& c : cases) {
    Keys(c.keys);
    TerminalMode(st(), 'G', "Entering HSP: mode...");
    EXPECT_EQ(port_->dtr(), c.dtr) << c.keys;
  }
}

TEST_F(TerminalModeTest, WithoutASharedPortF8LeavesDtrAlone) {
  Attach();
  Keys("{F8}{Alt-X}");
  TerminalMode(st(), 'T', "Entering CMD: mode...");
  EXPECT_TRUE(port_->dtr());
  EXPECT_EQ(port_->sent, kPrepared);
}

TEST_F(TerminalModeTest, AnOverflowInTerminalModeIsIgnored) {
  Attach({{1, std::string(3000, 'x')}});
  Keys("{wait 2}{Alt-X}");
  TerminalMode(st(), 'T', "Entering CMD: mode...");
  EXPECT_EQ(port_->take_error(), 0);
  EXPECT_EQ(st().errors.ErrorCount, 0);
}

}  // namespace
}  // namespace kivu
