/*
 * Drives the weather menu by typing the answers first and then running the W key, and checks the
 * settings, station tables and transmit timers it leaves. The keyboard carries a callback that
 * records the bottom screen rows, so prompts that are gone when the command returns can still be
 * looked for. Later tests type a whole weather report into the station's own record, and the last
 * one checks the wind flow calculation by itself, without a station.
 */
#include "kivu/app/wx_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kivu/app/key_commands.h"
#include "kivu/decode/nws_data.h"
#include "kivu/model/weather_record.h"
#include "kivu/ui/wind_flow.h"
#include "tests/kivu/menu_keyboard.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::WatchingKeyboard;

class WxMenuTest : public testing::StationTest {
 protected:
  WxMenuTest() {
    // The devices take ownership of the keyboard, so keys_ keeps a plain pointer for typing more
    // keys later.
    auto keys = std::make_unique<WatchingKeyboard>([this] { Watch(); });
    keys_ = keys.get();
    devices().keyboard = std::move(keys);
    st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W-KIVU demo station");
    st().tables.LatestList[0].assign("N0CALL    221200 >221200zKIVU demo station");
    st().screen.CurrentPage = Page::kMap;
  }
  // Records the three lowest rows, skipping a text equal to the last one recorded. Nothing clears
  // seen_ during a test, so Seen also finds prompts of earlier Wx calls.
  void Watch() {
    for (int row = st().screen.Lines - 2; row <= st().screen.Lines; ++row) {
      const std::string text = screen().text_row(row);
      if (seen_.empty() || seen_.back() != text) seen_.push_back(text);
    }
  }
  bool Seen(const std::string& text) const {
    return std::any_of(seen_.begin(), seen_.end(), [&](const std::string& r) { return r.find(text) != r.npos; });
  }
  // W on the map, then keys.
  void Wx(const std::string& keys) {
    // The keys must be waiting before the command starts, because the dialogue reads them within
    // RunSingleKey.
    keys_->type(keys);
    RunSingleKey(st(), 'W');
  }

  WatchingKeyboard* keys_ = nullptr;
  std::vector<std::string> seen_;
};

TEST_F(WxMenuTest, TheMenuAndItsSwitches) {
  Wx("L");
  EXPECT_TRUE(Seen(" " + std::string(kWxPrompt) + " ? _"));
  EXPECT_TRUE(st().settings.WxLog);
  Wx("L");
  EXPECT_FALSE(st().settings.WxLog);
  Wx("M");
  EXPECT_TRUE(st().settings.MetricUnits);
  Wx("Q");
  EXPECT_EQ(st().tx.QueuedQuery, "?WX?");
  EXPECT_EQ(st().tx.QuerySends, 1);
  Wx("G");  // the NWS import asks for its file
  EXPECT_TRUE(Seen(std::string(dx::kNwsPrompt)));
}

TEST_F(WxMenuTest, DisplaysChooseTheMapLabel) {
  struct Case {
    const char* key;
    int label;
  };
  // C comes last so that its 0 is seen to replace a label chosen before.
  for (const Case& c : {Case{"W", 1}, Case{"T", 9}, Case{"B", 8}, Case{"C", 0}}) {
    Wx(std::string("D") + c.key);
    EXPECT_EQ(st().settings.WxLabel, c.label) << c.key;
  }
  EXPECT_TRUE(Seen(" " + std::string(kWxDisplaysPrompt) + " ? _"));
  Wx("DJ");
  EXPECT_TRUE(st().settings.WxShowAlways);
}

// A hot weather station 30 miles north of the cursor, another 90 miles north.
constexpr const char* kNear = "KC0NR     @221430z4014.50N/10459.20W_220/004/T095/R000p000b0132h50g006dDvs";
// 4114.50N is 41 degrees 14.5 minutes, about 90 minutes of latitude north of the cursor at 39.74,
// and kNear is about 30. A range of 60 therefore falls between them, and both report 95 degrees
// (T095).
constexpr const char* kFar = "KC0FR     @221430z4114.50N/10459.20W_220/004/T095/R000p000b0132h50g006dDvs";

TEST_F(WxMenuTest, AlarmLimitsChangedInTheDialogueRaiseTheAlarmWithinRangeOnly) {
  st().CursorLat = 39.74f;
  st().CursorLon = 104.99f;
  // The third argument comes back unchanged when no alarm is raised, and 12 comes back when one
  // is. So 95 degrees is within the default limits, and exceeds the high limit of 90 set next.
  EXPECT_EQ(WeatherAlarmTest(st(), kNear, 7), 7);  // the default limits
  Wx("AH90\r");
  EXPECT_EQ(st().settings.AlarmHighTemp, 90);
  Wx("AA60\r");  // one degree
  EXPECT_EQ(st().settings.AlarmRange, 60);
  EXPECT_NE(screen().text_row(st().screen.Lines).find(" WEATHER ALARMS:  90 -99  99  99  60"), std::string::npos)
      << screen().text_row(st().screen.Lines);
  EXPECT_EQ(WeatherAlarmTest(st(), kNear, 7), 12);
  EXPECT_EQ(WeatherAlarmTest(st(), kFar, 7), 7);
  Wx("AL-20\r");
  Wx("AR5\r");
  Wx("AW30\r");
  EXPECT_EQ(st().settings.AlarmLowTemp, -20);
  EXPECT_EQ(st().settings.AlarmRain, 5);
  EXPECT_EQ(st().settings.AlarmWind, 30);
}

// AZ changes the count but must leave the alarm station alone; AC sets it to -1, meaning none.
TEST_F(WxMenuTest, ZeroRainRestartsTheHistoryAndAnyOtherKeyClearsTheAlarm) {
  st().tables.WxCounts[7] = 3;
  st().periodic.AlarmStation = 4;
  Wx("AZ");
  EXPECT_EQ(st().tables.WxCounts[7], 9);
  EXPECT_EQ(st().periodic.AlarmStation, 4);
  Wx("AC");
  EXPECT_EQ(st().periodic.AlarmStation, -1);
}

TEST_F(WxMenuTest, TypedWeatherGoesIntoTheOwnRecordAndStatusDueAtOnce) {
  Wx("E220\r4\r77\r50\r12\r10132\rLIGHT SNOW\r");
  const std::string own = st().tables.PosList[0].text();
  EXPECT_EQ(own.substr(10, 1), "@");
  // Column 36 holds the symbol, which changes from '-' to '_' for weather; direction, speed and
  // temperature follow it, padded to fixed widths.
  EXPECT_EQ(own.substr(36, 13), "_220/004/t 77");
  // The answers are not stored in the order typed: 50 becomes "D 50", then 10132 keeps its last
  // four digits as "b0132", and 12 becomes "R012" after it.
  EXPECT_EQ(own.substr(49, 24), "/D 50b0132/R012/WX rept ");
  EXPECT_NE(st().tables.LatestList[0].text().find(">" + st().stamps.ZuluStamp + "LIGHT SNOW"), std::string::npos);
  // Both times must already have passed, so that the new position and status go out without
  // waiting for the period.
  const float now = devices().clock.timer();
  EXPECT_LE(st().tx.NextPositTime, now);
  EXPECT_LE(st().tx.NextStatusTime, now);
  EXPECT_EQ(st().tx.PositPeriod, 15);
  EXPECT_EQ(st().tx.StatusPeriod, 15);
  EXPECT_GT(st().tx.TempWxSymbolTime, 0);  // the own symbol was not a weather symbol
}

TEST_F(WxMenuTest, TypedWeatherInMetricUnitsWithSnowAndNoDewPointAboveTheTemperature) {
  st().settings.MetricUnits = true;
  // Speed and temperature are converted: 10 km/h is stored as 006 mph and 25 C as 77 F. Direction
  // 400 is stored as 000, the dew point of 30 is dropped for exceeding 25, and the S turns 12 into
  // the snow field "s012". Empty answers add no field.
  Wx("E400\r10\r25\r30\r12S\r\r\r");
  const std::string own = st().tables.PosList[0].text();
  EXPECT_EQ(own.substr(36, 13), "_000/006/t 77");
  EXPECT_EQ(own.substr(49, 13), "s012/WX rept ");
}

TEST_F(WxMenuTest, TypedWeatherIsRefusedWhileInputIsLocked) {
  st().settings.InputLock = true;
  const std::string before = st().tables.PosList[0].text();
  // The answers are those of a full report, which would change the record if the lock were
  // ignored.
  Wx("E220\r4\r77\r\r\r\r\r");
  EXPECT_EQ(st().tables.PosList[0].text(), before);
}

TEST(WindFlowTest, GridPointsTakeTheNearerStationsWindPointingWhereItComesFrom) {
  // North wind at 10 mph at (100, 100), none at (300, 100).
  const std::vector<WindVector> winds = {{100, 100, 0, -9 * std::log(12.0f)}, {300, 100, 0, 0}};
  const auto on_station = WindFlowAt(winds, 100, 100);
  ASSERT_TRUE(on_station);
  // The result is the arrow's end point: y = 100 - 22.36 = 77.64, and a smaller y is further up
  // the screen, to the north.
  EXPECT_NEAR(on_station->second, 100 - 9 * std::log(12.0f), 1e-3);
  const auto near_first = WindFlowAt(winds, 110, 100);
  const auto midway = WindFlowAt(winds, 200, 100);
  ASSERT_TRUE(near_first && midway);
  EXPECT_LT(near_first->second, midway->second);  // the nearer station weighs more
  // Both stations are 100 away and weigh the same, so the arrow is half as long: 22.36 / 2 =
  // 11.18.
  EXPECT_NEAR(midway->second, 100 - 9 * std::log(12.0f) / 2, 1e-3);
  // With no winds there is nothing to average, and the result is empty.
  EXPECT_FALSE(WindFlowAt({}, 20, 16));
}

}  // namespace
}  // namespace kivu
