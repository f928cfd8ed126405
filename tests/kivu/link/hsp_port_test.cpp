/*
 * Exercises the sharing of one serial port between TNC and GPS, where DTR high means that the TNC
 * has the port and DTR low that the GPS has it. Simulated time drives the switch: HspPoll hands
 * the port over when a refresh period has passed since LastDeviceRead and takes it back after a
 * time-out, while HspToGps and HspToTnc switch at once. The first fixture watches the control
 * lines, the bytes sent and the notice at the top right. The second feeds NMEA sentences through
 * ReceiveTncLines, where a complete fix ends the GPS's turn.
 */
#include "kivu/station/hsp_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kivu/app/main_loop.h"
#include "kivu/decode/gps_output.h"
#include "kivu/model/station.h"
#include "kivu/station/tnc_lines.h"
#include "tests/kivu/link/scripted_port.h"
#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::RecordingPort;

class HspPortTest : public testing::StationTest {
 protected:
  // The station owns the port after the move; port_ only watches it and dangles once ports[0] is
  // reset. LastDeviceRead starts at the current time, so the first toggle is due a full 30 s
  // later.
  HspPortTest() {
    auto port = std::make_unique<RecordingPort>(devices().clock);
    port->set_dtr(true);
    port->set_rts(true);
    port_ = port.get();
    devices().ports[0] = std::move(port);
    st().settings.HspMode = true;
    st().settings.GpsOnTnc = true;
    st().settings.DeviceRefresh = 30;
    st().periodic.LastDeviceRead = devices().clock.timer();
  }
  void Pass(double seconds) {
    devices().clock.advance(seconds);
    HspPoll(st());
  }
  // Twenty cells are read, so a longer notice is compared cut off, as in " Got complete VTG fi".
  std::string TopRight() { return screen().text_at(1, 60, 20); }
  int TopRightFrame() { return screen().point(404, 0); }

  RecordingPort* port_ = nullptr;
};

TEST_F(HspPortTest, EveryRefreshPeriodThePortGoesToTheGps) {
  Pass(29.9);
  EXPECT_TRUE(port_->dtr());
  Pass(0.2);
  EXPECT_FALSE(port_->dtr());
  EXPECT_TRUE(port_->rts());
  EXPECT_EQ(TopRight(), " Toggling for NMEA..");
  EXPECT_EQ(TopRightFrame(), 10);
  EXPECT_FLOAT_EQ(st().serial.HspSince, devices().clock.timer());
  EXPECT_EQ(port_->sent(), "") << "only a PICO TNC is asked for its GPS data";
}

// The 31 s step starts the GPS's turn; 2.1 s into it is too early, 2.3 s is past the limit. RTS is
// lowered by hand so that its return proves the switch raises it.
TEST_F(HspPortTest, AfterTwoPointTwoSecondsOnTheGpsTheTncGetsThePortBack) {
  Pass(31);
  ASSERT_FALSE(port_->dtr());
  port_->set_rts(false);
  Pass(2.1);
  EXPECT_FALSE(port_->dtr());
  Pass(0.2);
  EXPECT_TRUE(port_->dtr());
  EXPECT_TRUE(port_->rts());
  EXPECT_EQ(TopRight(), " HSP PORT TIME OUT..");
  EXPECT_EQ(TopRightFrame(), 14);
  EXPECT_FLOAT_EQ(st().periodic.LastDeviceRead, devices().clock.timer());
  Pass(29);
  EXPECT_TRUE(port_->dtr()) << "the next toggle is a full refresh period later";
}

TEST_F(HspPortTest, APicoTncIsSentCharacter5WhenThePortGoesToTheGps) {
  st().settings.TncType = TncModel::kPico;
  HspToGps(st());
  EXPECT_EQ(port_->sent(), "\x05");
  EXPECT_TRUE(HspOnGps(st()));
}

TEST_F(HspPortTest, ReturningToTheTncRaisesDtrAndRts) {
  HspToGps(st());
  port_->set_rts(false);
  devices().clock.advance(1);
  HspToTnc(st());
  EXPECT_TRUE(port_->dtr());
  EXPECT_TRUE(port_->rts());
  EXPECT_FALSE(HspOnGps(st()));
  EXPECT_EQ(TopRight(), " HSP returned to TNC");
  EXPECT_EQ(TopRightFrame(), 12);
  EXPECT_FLOAT_EQ(st().periodic.LastDeviceRead, devices().clock.timer());
}

// The second pass comes 3 s into the GPS's turn, beyond the 2.2 s time-out, so DTR staying low
// shows that the loop leaves the switch alone while GpsPaused is set.
TEST_F(HspPortTest, TheMainLoopPollsTheSwitchWhenNoGpsIsOnPort2) {
  devices().clock.advance(31);
  MainLoopPass(st());
  EXPECT_FALSE(port_->dtr());
  st().GpsPaused = true;  // a paused GPS is not toggled for
  devices().clock.advance(3);
  MainLoopPass(st());
  EXPECT_FALSE(port_->dtr());
}

// port_ dangles after the reset, so only the screen and HspOnGps may be looked at here.
TEST_F(HspPortTest, WithoutATncPortNothingHappens) {
  devices().ports[0].reset();
  Pass(40);
  EXPECT_EQ(TopRight(), std::string(20, ' '));
  EXPECT_FALSE(HspOnGps(st()));
}

// The GPS talking on the shared port: its fix arrives through the receive
// pass, and once it is complete the port goes back to the TNC.
class HspFixTest : public testing::StationTest {
 protected:
  HspFixTest() {
    st().settings.HspMode = true;
    st().settings.GpsOnTnc = true;
    st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W-KIVU demo station");
    st().stamps.ZuluStamp = "221900z";
  }
  testing::ScriptedPort& Attach(std::vector<testing::ScriptedPort::Chunk> script) {
    auto port = std::make_unique<testing::ScriptedPort>(devices().clock, std::move(script));
    testing::ScriptedPort& ref = *port;
    devices().ports[0] = std::move(port);
    return ref;
  }
  std::string Own() { return st().tables.PosList[0].trimmed(); }
  std::string TopRight() { return screen().text_at(1, 60, 20); }
  int TopRightFrame() { return screen().point(404, 0); }
};

const std::string kGga = NmeaLine("GPGGA,190000.00,3945.4100,N,10459.7900,W,1,08,0.9,37.6,M,0.0,M,,");
const std::string kVtg = NmeaLine("GPVTG,333.4,T,,M,060.0,N,111.1,K,A");
const std::string kRmc = NmeaLine("GPRMC,190001.00,A,3950.0000,N,10500.0000,W,060.0,333.4,221226,,,A");

// At 0.1 s only the three sentences have arrived; the packet is due at 0.5 s, after the flush, and
// is read at 0.6 s. It gets slot 1 because slot 0 is the station itself.
TEST_F(HspFixTest, ACompleteFixSendsThePortBackToTheTncAndFlushesItsInput) {
  testing::ScriptedPort& port = Attach({{0, kGga + kVtg + kRmc}, {0.5, "KB1ABC>KIVU:!4000.00N/10500.00W-\r\n"}});
  port.set_dtr(false);
  devices().clock.advance(0.1);
  const float before = devices().clock.timer();
  ReceiveTncLines(st());
  EXPECT_TRUE(port.dtr());
  EXPECT_TRUE(port.rts());
  EXPECT_EQ(TopRight(), " Got complete VTG fi");
  EXPECT_EQ(TopRightFrame(), 10);
  EXPECT_GE(st().periodic.LastDeviceRead, before) << "the next toggle is DeviceRefresh after the fix";
  EXPECT_EQ(Own(), "N0CALL    @221900z3945.41N/10459.79W-333/060/KIVU/good GGA FIX/A=000123")
      << "the sentences after the complete fix are thrown away";
  EXPECT_TRUE(st().link.RxPending.empty());
  devices().clock.advance(0.5);
  ReceiveTncLines(st());
  EXPECT_EQ(FindPos(st().tables, "KB1ABC"), 1) << "the TNC is heard again";
}

// Offset 36 of the record is the symbol after the longitude, followed by course and speed.
TEST_F(HspFixTest, AFixThatArrivesWhileTheTncHasThePortSwitchesNothing) {
  st().settings.HspMode = false;  // SPM: the TNC passes its GPS data through
  testing::ScriptedPort& port = Attach({{0, kGga + kVtg}});
  port.set_dtr(true);
  ReceiveTncLines(st());
  EXPECT_TRUE(port.dtr());
  EXPECT_EQ(TopRight(), " Got good GGA fix...");
  EXPECT_EQ(Own().substr(36, 8), "-333/060");
}

}  // namespace
}  // namespace kivu
