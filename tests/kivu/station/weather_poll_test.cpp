// One poll of the weather station on port 2, with a Davis or an Ultimeter
// from the simulator's station models behind the port.
#include "kivu/station/weather_poll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "shared/text/basic.h"
#include "tests/kivu/station_fixture.h"
#include "tools/wxsim/stations.h"
#include "tools/wxsim/weather_script.h"

namespace kivu {
namespace {

// Columns count from 1: the call fills 1 to 10, "@" is 11, the time 12 to 18, the position 19 to
// 36, the symbol 37, and the comment follows. The tests cut the record at these columns.
constexpr const char* kOwn = "N0CALL    @221200z3944.50N/10459.20W-KIVU demo station";

// Port 2: a Davis answering "LOOP", or lines an Ultimeter sent.
class WxPort : public platform::SerialPort {
 public:
  // davis_ must be given the member script_ and not the parameter: Port() passes a temporary that
  // is gone once the port is made. script_ also has to stay declared ahead of davis_, since
  // members are built in that order.
  WxPort(const wxsim::WeatherScript& script, wxsim::StationSetup setup)
      : SerialPort("wx"), script_(script), davis_(script_, setup) {}
  // The answer is received inside the write, so it is already waiting when the poll comes to read
  // and no clock has to advance. Time 0 keeps to the start of the script.
  void write(std::string_view text) override { receive(davis_.input(text, 0)); }
  void send(std::string_view text) { receive(text); }

 protected:
  void poll() override {}

 private:
  wxsim::WeatherScript script_;  // the station reads it by reference
  wxsim::DavisStation davis_;
};

wxsim::Weather Example() {
  // The barometer goes out in tenths of a millibar, last four digits: 1013.2 is 10132 and gives
  // "b0132".
  wxsim::Weather w;
  w.direction_deg = 220;
  w.wind_mph = 4;
  w.temperature_f = 77;
  w.barometer_mb = 1013.2;
  w.humidity_pct = 50;
  return w;
}

class PortTwoPollTest : public testing::StationTest {
 protected:
  PortTwoPollTest() {
    st().tables.PosList[0].assign(kOwn);
    st().settings.AuxPortName = "COM2:";
    st().settings.RainGaugeRes = 0;
  }
  // The device table owns the port and port_ merely points at it. A second call replaces the first
  // port, so a reference from an earlier call must not be used again.
  WxPort& Port(wxsim::StationSetup setup = {}) {
    auto port = std::make_unique<WxPort>(wxsim::WeatherScript::Steady(Example()), setup);
    port_ = port.get();
    devices().ports[1] = std::move(port);
    return *port_;
  }
  std::string Report() { return st().tables.PosList[0].cols(37, 80); }
  WxPort* port_ = nullptr;
};

TEST_F(PortTwoPollTest, ADavisRecordBecomesTheOwnReportAndItsTime) {
  st().settings.AuxWx = WxUnit::kDavisBarometer;
  Port();
  st().wx.WindSmooth = 4;
  st().wx.WindGust = 6;
  PollWeatherStation(st());
  EXPECT_EQ(textutil::Rtrim(Report()), "_220/004/T077/R...p...b0132h50g006dDvs");
  EXPECT_EQ(st().tables.PosList[0].cols(12, 18), st().stamps.ZuluStamp);
  EXPECT_EQ(st().wx.LastWxReport, "_220/004/T077/R...p...b0132h50g006dDvs");
}

TEST_F(PortTwoPollTest, UltimeterLinesGiveTheLastCompleteOne) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  WxPort& port = Port();
  wxsim::Weather cold = Example();
  cold.temperature_f = -5;
  // Two whole lines and the start of a third arrive together. The -5 shows that the second whole
  // line wins over the 77 of the first.
  port.send(wxsim::UltimeterIILine(Example(), {}) + wxsim::UltimeterIILine(cold, {}) + "*A10");
  PollWeatherStation(st());
  EXPECT_NE(Report().find("/T-05"), std::string::npos) << Report();
  EXPECT_NE(Report().find("dUII"), std::string::npos) << Report();
  EXPECT_EQ(st().wx.UltimeterHeld, "\n*A10");  // the line still coming waits for the next poll
}

TEST_F(PortTwoPollTest, NoAnswerHalfRecordsAndBadChecksLeaveTheOwnRecord) {
  st().settings.AuxWx = WxUnit::kDavisBarometer;
  for (const wxsim::Fault fault : {wxsim::Fault::kSilent, wxsim::Fault::kHalfRecord, wxsim::Fault::kBadCheck}) {
    Port({.fault = fault});
    PollWeatherStation(st());
    EXPECT_EQ(st().tables.PosList[0].trimmed(), kOwn) << static_cast<int>(fault);
    EXPECT_EQ(st().wx.LastWxReport, "");
  }
  st().settings.AuxWx = WxUnit::kUltimeter;
  Port().send("\r\n*A1Z!!\r\n");  // neither record length
  PollWeatherStation(st());
  EXPECT_EQ(st().tables.PosList[0].trimmed(), kOwn);
}

TEST_F(PortTwoPollTest, ChangedWeatherBringsTheBeaconForwardAndIsLogged) {
  st().settings.AuxWx = WxUnit::kDavisBarometer;
  st().settings.WxLog = true;
  std::filesystem::create_directories(dir() / "LOGS");
  st().settings.DeviceTxPeriod = 120;
  Port();
  const float now = devices().clock.timer();
  // 600 s away is more than the device period of 120 s, which leaves a changed report room to pull
  // the beacon forward.
  st().tx.NextPositTime = now + 600;
  PollWeatherStation(st());
  EXPECT_LT(st().tx.NextPositTime, now);  // first report: changed
  st().tx.NextPositTime = now + 600;
  PollWeatherStation(st());
  EXPECT_EQ(st().tx.NextPositTime, now + 600);  // the same weather
  std::string log;
  ASSERT_EQ(devices().files->read_file(WxLogName(st().stamps.LocalStampSp), &log), 0);
  // Both polls are logged, the unchanged one too.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_NE(log.find("N0CALL    @"), std::string::npos) << log;
}

}  // namespace
}  // namespace kivu
