/*
 * Checks how OpenPorts turns the port settings into opened devices, a patched BIOS address table,
 * a modem control register address and messages on the screen. Each test changes the settings,
 * calls OpenPorts and reads back st().serial, the screen rows and the baud rates that the fake
 * ports recorded. All four COM ports are fakes from the start, so a port that should stay
 * untouched can be checked as well. Settings, screen and recorded rates carry over between calls
 * in one test, so a test that opens the ports twice resets what it compares.
 */
#include "kivu/station/serial_ports.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "kivu/app/key_commands.h"
#include "kivu/station/station_ports.h"
#include "tests/kivu/link/scripted_port.h"
#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::RecordingPort;
using testing::ScriptedPort;

// A port that keeps the baud rates it was given and writes nothing of its own.
class BaudPort : public RecordingPort {
 public:
  BaudPort(const platform::Clock& clock, bool accepts) : RecordingPort(clock), accepts_(accepts) {}
  // The rate is noted even when it is refused, which lets a test tell a port that was tried from
  // one that was never opened.
  bool set_baud(int baud) override {
    bauds.push_back(baud);
    return accepts_;
  }
  std::vector<int> bauds;

 private:
  bool accepts_ = true;
};

class SerialPortsTest : public testing::StationTest {
 protected:
  SerialPortsTest() {
    // Slot 0 holds the station's own record, from which the TNC set-up takes its call.
    st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W-");
    for (int n = 0; n < 4; ++n) Attach(n, true);
  }
  // Swaps the port and the pointer to it together. devices() owns the port and ports_ only watches
  // it, so a port replaced in any other way leaves Port() pointing at a destroyed object. The
  // index counts from 0 but Port() takes the COM number: Attach(0, false) changes Port(1).
  void Attach(int index, bool accepts) {
    auto port = std::make_unique<BaudPort>(devices().clock, accepts);
    ports_[index] = port.get();
    devices().ports[index] = std::move(port);
  }
  BaudPort& Port(int com) { return *ports_[com - 1]; }
  std::string Row(int row) { return screen().text_row(row); }

  std::array<BaudPort*, 4> ports_{};
};

struct PortCase {
  std::string name;
  // The port's base address plus 4, for example 0x3E8 + 4 = 0x3EC for COM3.
  int mcr;
  // COM3 is opened under the name COM1 with BIOS word 0 changed to 0x3E8, and COM4 under the name
  // COM2 with word 1 changed to 0x2E8.
  std::string device_name;   // the COM device as opened
  std::array<int, 2> bios;   // BIOS words 0 and 1 after opening
  int device_com;            // the --comN device that gets the baud rate
};

class SerialPortsTableTest : public SerialPortsTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(SerialPortsTableTest, TheTncPortIsOpenedThroughItsDriver) {
  const PortCase& c = GetParam();
  st().settings.TncPortName = c.name;
  st().settings.TncBaud = "1200";
  OpenPorts(st());
  EXPECT_EQ(st().serial.McrAddress, c.mcr);
  EXPECT_EQ(st().serial.TncDeviceName, c.device_name);
  EXPECT_EQ(st().serial.BiosComBase[0], c.bios[0]);
  EXPECT_EQ(st().serial.BiosComBase[1], c.bios[1]);
  // All four ports are compared because the device name can mislead: for COM3 it says COM1, yet
  // only port 3 may receive the 1200.
  for (int com = 1; com <= 4; ++com)
    EXPECT_EQ(Port(com).bauds, com == c.device_com ? std::vector<int>{1200} : std::vector<int>{}) << com;
  EXPECT_EQ(TncPort(st()), &Port(c.device_com));
  RestoreBiosComBase(st());
  EXPECT_EQ(st().serial.BiosComBase, kStandardComBase);
}

INSTANTIATE_TEST_SUITE_P(
    SerialPorts, SerialPortsTableTest,
    ::testing::Values(PortCase{"COM1:", 0x3FC, "COM1:1200,N,8,1,CS0,DS0,CD0", {0x3F8, 0x2F8}, 1},
                      PortCase{"COM2:", 0x2FC, "COM2:1200,N,8,1,CS0,DS0,CD0", {0x3F8, 0x2F8}, 2},
                      PortCase{"COM3:", 0x3EC, "COM1:1200,N,8,1,CS0,DS0,CD0", {0x3E8, 0x2F8}, 3},
                      PortCase{"COM4:", 0x2EC, "COM2:1200,N,8,1,CS0,DS0,CD0", {0x3F8, 0x2E8}, 4}));

TEST(SerialPortsNames, DeviceNamesAndModemControlRegisters) {
  EXPECT_EQ(SerialDeviceName("COM1:", "4800"), "COM1:4800,N,8,1,CS0,DS0,CD0");
  EXPECT_EQ(McrAddressOf("COM1:"), 0x3FC);
  // The colon after the port name is optional.
  EXPECT_EQ(McrAddressOf("COM4"), 0x2EC);
  EXPECT_EQ(McrAddressOf("NONE"), 0);
  EXPECT_EQ(McrAddressOf("COM5:"), 0);
  EXPECT_EQ(McrAddressOf(""), 0);
}

TEST(SerialPortsNames, PortsThatShareAnInterrupt) {
  struct Case {
    const char* tnc;
    const char* aux;
    bool conflict;
  };
  // COM1 and COM3 form one pair and COM2 and COM4 the other. Two names conflict when they are
  // equal or in the same pair, in either order, and "NONE" conflicts with nothing.
  const Case cases[] = {
      {"COM1:", "COM1:", true},  {"COM2:", "COM2:", true},  {"COM1:", "COM3:", true},
      {"COM3:", "COM1:", true},  {"COM2:", "COM4:", true},  {"COM4:", "COM2:", true},
      {"COM3:", "COM3:", true},  {"COM1:", "COM2:", false}, {"COM1:", "COM4:", false},
      {"COM3:", "COM4:", false}, {"COM1:", "NONE", false},  {"NONE", "COM1:", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PortsShareInterrupt(c.tnc, c.aux), c.conflict) << c.tnc << " " << c.aux;
}

TEST_F(SerialPortsTest, APort2DeviceOnTheTncInterruptIsRefused) {
  st().settings.TncPortName = "COM1:";
  st().settings.AuxPortName = "COM3:";
  st().settings.AuxGps = true;
  OpenPorts(st());
  EXPECT_TRUE(Row(25).starts_with("*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED! ")) << Row(25);
  // The refusal is written into the settings themselves, so code that reads them later finds no
  // GPS and no second port.
  EXPECT_FALSE(st().settings.AuxGps);
  EXPECT_EQ(st().settings.AuxPortName, "NONE");
  EXPECT_TRUE(Port(3).bauds.empty());
  EXPECT_EQ(st().serial.AuxDeviceName, "");
  EXPECT_EQ(st().serial.BiosComBase, kStandardComBase);  // COM3 was never opened
  // The conflict costs only the second port; the TNC is still opened.
  EXPECT_EQ(Port(1).bauds, std::vector<int>{4800});
}

TEST_F(SerialPortsTest, WithoutATncThereIsNoConflict) {
  st().settings.TncPresent = false;
  st().settings.AuxPortName = "COM1:";
  st().settings.AuxWx = WxUnit::kUltimeter;
  st().settings.AuxBaud = "2400";
  OpenPorts(st());
  EXPECT_EQ(st().settings.AuxWx, WxUnit::kUltimeter);
  EXPECT_EQ(Port(1).bauds, std::vector<int>{2400});
  EXPECT_EQ(st().serial.AuxDeviceName, "COM1:2400,N,8,1,CS0,DS0,CD0");
  // The register address belongs to the TNC port, so it stays 0 although COM1 is open for the
  // weather unit.
  EXPECT_EQ(st().serial.McrAddress, 0);
}

TEST_F(SerialPortsTest, Com3Or4WarnsAboutInterrupts) {
  const std::string warning = " WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!";
  st().settings.AuxPortName = "COM4:";
  st().settings.AuxDf = DfUnit::kDoppler;
  st().settings.AuxBaud = "300";
  OpenPorts(st());
  EXPECT_EQ(Row(24).substr(0, warning.size()), warning);
  EXPECT_EQ(Port(4).bauds, std::vector<int>{300});
  EXPECT_EQ(st().serial.BiosComBase[1], 0x2E8);

  // The old warning has to be wiped first; only then does a blank row 24 show that the second
  // opening printed none.
  screen().cls();
  st().settings.AuxPortName = "COM2:";
  OpenPorts(st());
  EXPECT_EQ(Row(24), std::string(80, ' '));
}

TEST_F(SerialPortsTest, Port2IsOpenedOnlyForAPort2Device) {
  // Naming a port is not enough: with no device configured for it, it must stay closed.
  st().settings.AuxPortName = "COM2:";
  OpenPorts(st());
  EXPECT_TRUE(Port(2).bauds.empty());
  EXPECT_EQ(st().serial.AuxDeviceName, "");
  using Configure = void (*)(Settings&);
  for (const Configure configure : {Configure([](Settings& s) { s.AuxGps = true; }),
                                    Configure([](Settings& s) { s.AuxWx = WxUnit::kUltimeter; }),
                                    Configure([](Settings& s) { s.AuxDf = DfUnit::kPlain; }),
                                    Configure([](Settings& s) { s.AuxOutGga = true; })}) {
    // Rates and settings survive from the round before, so both are reset to leave exactly one
    // device switched on. From the second round on AuxDeviceName is already filled in, and only
    // the fresh rate proves that the port was opened again.
    Port(2).bauds.clear();
    st().settings.AuxGps = st().settings.AuxOutGga = false;
    st().settings.AuxWx = WxUnit::kNone;
    st().settings.AuxDf = DfUnit::kNone;
    configure(st().settings);
    OpenPorts(st());
    EXPECT_EQ(Port(2).bauds, std::vector<int>{4800});
    EXPECT_EQ(st().serial.AuxDeviceName, "COM2:4800,N,8,1,CS0,DS0,CD0");
  }
}

TEST_F(SerialPortsTest, ARateTheDeviceCannotRunAtIsReportedAndTheStationGoesOn) {
  Attach(0, false);
  st().settings.TncBaud = "4801";
  OpenPorts(st());
  EXPECT_EQ(Port(1).bauds, std::vector<int>{4801});
  EXPECT_TRUE(Row(24).starts_with(" COM1: recording cannot run at 4801 baud")) << Row(24);
  // The refused rate still appears in the device name, since the station goes on with its settings
  // unchanged.
  EXPECT_EQ(st().serial.TncDeviceName, "COM1:4801,N,8,1,CS0,DS0,CD0");
}

TEST_F(SerialPortsTest, APortWithoutADeviceIsReported) {
  // This destroys the fake for COM2, so Port(2) must not be used below; the test reads only the
  // screen and the serial state.
  devices().ports[1].reset();
  st().settings.TncPortName = "COM2:";
  OpenPorts(st());
  EXPECT_TRUE(Row(24).starts_with(" COM2: has no device open (--com2 DEVICE); going on without it")) << Row(24);
  EXPECT_EQ(st().serial.McrAddress, 0x2FC);
}

TEST_F(SerialPortsTest, WithoutATncNothingIsReadOrWrittenOnPort1) {
  // TncPresent is a number here, with 0 for absent and -1 for present.
  for (const int present : {0, -1}) {
    // The chunk is due at second 0, so it can be received at once. Each round gets a new port
    // because the script plays only once.
    auto port = std::make_unique<ScriptedPort>(devices().clock, std::vector<ScriptedPort::Chunk>{{0, "cmd:\r\n"}});
    ScriptedPort& tnc = *port;
    devices().ports[0] = std::move(port);
    st().settings.TncPresent = present;
    OpenPorts(st());
    if (present) {
      EXPECT_EQ(tnc.waiting(), 0) << "the TNC's start-up text is flushed";
    } else {
      // "cmd:" and the line end make 6 bytes, all still unread.
      EXPECT_EQ(tnc.waiting(), 6);
      EXPECT_EQ(tnc.sent, "");
    }
  }
}

TEST_F(SerialPortsTest, TheDeviceRefreshClockStartsWhenThePortsOpen) {
  // Moving the clock first makes the lower bound useful: a time taken when the fixture was built
  // would fall below it.
  devices().clock.advance(100);
  const float before = devices().clock.timer();
  OpenPorts(st());
  EXPECT_GE(st().periodic.LastDeviceRead, before);
  EXPECT_LE(st().periodic.LastDeviceRead, devices().clock.timer());
}

TEST_F(SerialPortsTest, QuittingPutsTheBiosTableBack) {
  // COM3 and COM4 do not share an interrupt, so both open and both BIOS words are changed before
  // the quit.
  st().settings.TncPortName = "COM3:";
  st().settings.AuxPortName = "COM4:";
  st().settings.AuxGps = true;
  OpenPorts(st());
  EXPECT_EQ(st().serial.BiosComBase[0], 0x3E8);
  EXPECT_EQ(st().serial.BiosComBase[1], 0x2E8);
  EXPECT_EQ(AuxPort(st()), &Port(4));
  // Both keys are queued ahead of the single DispatchKey call, so the second is there if the quit
  // command reads another key. The table must be restored by that call, as the test never calls
  // RestoreBiosComBase.
  keyboard().push("Q");
  keyboard().push("Q");
  DispatchKey(st());
  ASSERT_TRUE(st().Quitting);
  EXPECT_EQ(st().serial.BiosComBase, kStandardComBase);
}

}  // namespace
}  // namespace kivu
