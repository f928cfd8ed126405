/*
 * Runs the device terminal against two scripted serial ports and a scripted keyboard, then checks
 * what each port was sent and what the screen shows. The first key picks the device, the settings
 * decide whether it can be reached, and later keys go to it until the script leaves. Settings and
 * keys must be in place before DeviceTerminal is called, as it uses up the script before it
 * returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kivu/station/terminal_mode.h"
#include "tests/kivu/link/key_script.h"
#include "tests/kivu/link/scripted_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::ScriptedPort;

class DeviceTerminalTest : public testing::StationTest {
 protected:
  DeviceTerminalTest() {
    st().settings.AuxPortName = "COM2:";
    Attach(1, {});
    Attach(2, {{1, "$GPGGA,120000,3944.50,N\r\n"}});
  }
  // Ownership moves to the device list, and ports_ keeps a bare pointer that is good only while
  // that port stays installed. The com number counts from 1, the arrays from 0.
  void Attach(int com, std::vector<ScriptedPort::Chunk> script) {
    auto port = std::make_unique<ScriptedPort>(devices().clock, std::move(script));
    port->set_dtr(true);
    ports_[com - 1] = port.get();
    devices().ports[com - 1] = std::move(port);
  }
  void Keys(const std::string& script, platform::ScriptKeyboard::ShotWriter on_shot = nullptr) {
    testing::UseKeyScript(devices(), script, std::move(on_shot));
  }
  std::string Row(int row) { return screen().text_row(row); }
  ScriptedPort& Port(int com) { return *ports_[com - 1]; }

  ScriptedPort* ports_[2] = {};
};

TEST_F(DeviceTerminalTest, TheGpsOnPort2GetsKeysAndShowsItsSentences) {
  st().settings.AuxGps = true;
  Keys("G{wait 2}ab{Enter}{Esc}");
  DeviceTerminal(st());
  EXPECT_EQ(Port(2).sent, "ab\r\n");
  EXPECT_EQ(Port(1).sent, "");
  EXPECT_EQ(Row(1).substr(0, 27), "Enter next KIVU command... ");
}

TEST_F(DeviceTerminalTest, WhileItRunsTheBannerAndTheDeviceTextShow) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  std::vector<std::string> seen;
  // The rows are copied while the terminal is still running, because leaving it puts the command
  // prompt back on row 1.
  Keys("W{wait 2}x{shot look}{Esc}", [&](const std::string&) { seen = {Row(1), Row(2), Row(25)}; });
  DeviceTerminal(st());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].starts_with("$GPGGA,120000,3944.50,N ")) << seen[0];
  EXPECT_TRUE(seen[1].starts_with("x ")) << seen[1];
  EXPECT_EQ(seen[2].substr(40), std::string("[ ***  Hit ESC to return to KIVU *** ]") + "  ");
  EXPECT_EQ(Port(2).sent, "x");
}

TEST_F(DeviceTerminalTest, ADeviceThatIsNotConfiguredIsNotTalkedTo) {
  struct Case {
    const char* key;
    void (*configure)(Settings&);  // the one device configured
  };
  const Case cases[] = {{"G", [](Settings& s) { s.AuxWx = WxUnit::kUltimeter; }},
                        {"W", [](Settings& s) { s.AuxDf = DfUnit::kPlain; }},
                        {"D", [](Settings& s) { s.AuxGps = true; }}};
  // Each key is tried with a different device configured, which shows that it looks at its own
  // setting. Settings last between passes, so all three are reset first.
  for (const Case& c : cases) {
    st().settings.AuxGps = false;
    st().settings.AuxWx = WxUnit::kNone;
    st().settings.AuxDf = DfUnit::kNone;
    c.configure(st().settings);
    Keys(std::string(c.key) + "x{Esc}");
    DeviceTerminal(st());
    EXPECT_TRUE(Row(25).starts_with(" COMM port not activated for that device...")) << c.key;
    EXPECT_EQ(Port(2).sent, "") << c.key;
  }
}

// The second \x03 starts the commands sent on leaving. The literals are split there because F and
// E are hex digits and would join the escape.
TEST_F(DeviceTerminalTest, TTalksToTheTncInTerminalMode) {
  Keys("T{Esc}");
  DeviceTerminal(st());
  EXPECT_EQ(Port(1).sent, "\x03" "FLOW on\rBK off\rEcho ON\r" "\x03" "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r");
}

// Attach raised DTR, so finding it low shows that the terminal switched the shared port over.
TEST_F(DeviceTerminalTest, GWithASharedPortTalksToItsGpsSide) {
  st().settings.HspMode = true;
  Keys("G{Alt-X}");
  DeviceTerminal(st());
  EXPECT_FALSE(Port(1).dtr());
  EXPECT_EQ(Port(1).sent, "\x03" "FLOW on\rBK off\rEcho ON\r");
}

TEST_F(DeviceTerminalTest, NoAnswerDoesNothing) {
  st().settings.AuxGps = true;
  Keys("{Enter}");
  DeviceTerminal(st());
  EXPECT_EQ(Port(1).sent + Port(2).sent, "");
  EXPECT_FALSE(Row(25).starts_with(" COMM port"));
}

}  // namespace
}  // namespace kivu
