#include "kivu/station/hsp_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kivu/app/main_loop.h"
#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::RecordingPort;

class HspPortTest : public testing::StationTest {
 protected:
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

TEST_F(HspPortTest, TheMainLoopPollsTheSwitchWhenNoGpsIsOnPort2) {
  devices().clock.advance(31);
  MainLoopPass(st());
  EXPECT_FALSE(port_->dtr());
  st().GpsPaused = true;  // a paused GPS is not toggled for
  devices().clock.advance(3);
  MainLoopPass(st());
  EXPECT_FALSE(port_->dtr());
}

TEST_F(HspPortTest, WithoutATncPortNothingHappens) {
  devices().ports[0].reset();
  Pass(40);
  EXPECT_EQ(TopRight(), std::string(20, ' '));
  EXPECT_FALSE(HspOnGps(st()));
}

}  // namespace
}  // namespace kivu
