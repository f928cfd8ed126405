#include "kivu/station/space_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kivu/station/decode_line.h"
#include "kivu/station/tx_cycle.h"
#include "tests/kivu/recording_port.h"
#include "tests/kivu/tx/tnc_station.h"

namespace kivu {
namespace {

using testing::RecordingPort;

constexpr float kUntouched_s = 99999;  // a due time no rule here would set
constexpr float kDefaultStatusPeriod_s = 300;

class SpaceModeTest : public testing::StationTest {
 protected:
  SpaceModeTest() {
    st().settings.SpaceMode = true;
    st().settings.SpaceAuto = true;
    st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W-KIVU demo station");
    st().tables.LatestList[0].assign("N0CALL    221200 >221900zIn orbit tonight");
    st().tx.NextStatusTime = kUntouched_s;
    st().tx.NextPositTime = kUntouched_s;
  }
  float Now() { return devices().clock.timer(); }
  void Advance(float seconds) { devices().clock.advance(seconds); }
  void HearFirstDigi() { st().decode.FirstDigiHeardTime = Now(); }
  bool StatusHurried() { return st().tx.StatusPeriod == 4 && st().tx.NextStatusTime != kUntouched_s; }
  void Untouch() {
    st().tx.StatusPeriod = kDefaultStatusPeriod_s;
    st().tx.NextStatusTime = kUntouched_s;
  }
  RecordingPort& AttachRecorder() {
    auto port = std::make_unique<RecordingPort>(devices().clock);
    RecordingPort& recorder = *port;
    devices().ports[0] = std::move(port);
    return recorder;
  }
};

// When the fast-status rule fires, by how long ago the first digipeater was
// heard and what else holds.
struct FastStatusCase {
  const char* name;
  float heard_ago_s;  // < 0: never heard
  bool success;
  int space_auto;
  bool hurried;
};

class FastStatusTest : public SpaceModeTest, public ::testing::WithParamInterface<FastStatusCase> {};

TEST_P(FastStatusTest, StatusPeriodAndDueTime) {
  const FastStatusCase& c = GetParam();
  st().settings.SpaceAuto = c.space_auto;
  st().tx.SpaceSuccess = c.success;
  st().decode.SpaceSuccessTime = Now();
  Advance(100);
  if (c.heard_ago_s >= 0) {
    HearFirstDigi();
    Advance(c.heard_ago_s);
  }
  SpaceAutoStep(st());
  if (c.hurried) {
    EXPECT_EQ(st().tx.StatusPeriod, 4);
    EXPECT_GE(st().tx.NextStatusTime, Now());
    EXPECT_LT(st().tx.NextStatusTime, Now() + 15);
  } else {
    EXPECT_EQ(st().tx.StatusPeriod, kDefaultStatusPeriod_s);
    EXPECT_EQ(st().tx.NextStatusTime, kUntouched_s);
  }
  EXPECT_EQ(st().tx.NextPositTime, kUntouched_s);  // the position beacon keeps its time
}

INSTANTIATE_TEST_SUITE_P(
    SpaceAuto, FastStatusTest,
    ::testing::Values(FastStatusCase{"HeardJustNow", 0, false, -1, true},
                      FastStatusCase{"HeardFourSecondsAgo", 4, false, -1, true},
                      FastStatusCase{"HeardEightAndAHalfSecondsAgo", 8.5f, false, -1, true},
                      FastStatusCase{"HeardNineAndAHalfSecondsAgo", 9.5f, false, -1, false},
                      FastStatusCase{"NeverHeard", -1, false, -1, false},
                      FastStatusCase{"SuccessAlreadyRecorded", 2, true, -1, false},
                      FastStatusCase{"SpaceAutoOff", 2, false, 0, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Passes come every 4.5 s or so, two of them inside the 9 s; the second must
// not push the hurried status further away.  A new hearing hurries it again.
TEST_F(SpaceModeTest, OneHearingHurriesTheStatusOnce) {
  Advance(50);
  HearFirstDigi();
  Advance(1);
  SpaceAutoStep(st());
  ASSERT_TRUE(StatusHurried());
  Untouch();
  Advance(4.6f);
  SpaceAutoStep(st());
  EXPECT_FALSE(StatusHurried()) << "the same hearing acted on twice";
  HearFirstDigi();
  Advance(0.5f);
  SpaceAutoStep(st());
  EXPECT_TRUE(StatusHurried()) << "a new hearing was ignored";
}

struct ExpiryCase {
  const char* name;
  float age_s;
  int space_auto;
  bool still_success;
};

class SuccessExpiryTest : public SpaceModeTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(SuccessExpiryTest, SuccessLapses) {
  const ExpiryCase& c = GetParam();
  st().settings.SpaceAuto = c.space_auto;
  Advance(200);
  st().tx.SpaceSuccess = true;
  st().decode.SpaceSuccessTime = Now();
  Advance(c.age_s);
  SpaceAutoStep(st());
  EXPECT_EQ(st().tx.SpaceSuccess, c.still_success);
}

INSTANTIATE_TEST_SUITE_P(SpaceAuto, SuccessExpiryTest,
                         ::testing::Values(ExpiryCase{"FreshSuccess", 10, -1, true},
                                           ExpiryCase{"JustUnderSixHundredSeconds", 599.5f, -1, true},
                                           ExpiryCase{"JustOverSixHundredSeconds", 600.5f, -1, false},
                                           ExpiryCase{"SpaceAutoOffKeepsIt", 5000, 0, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The success recorded across midnight still lapses 600 s later, and after it
// lapses the next pass of the space station hurries the status again.
TEST_F(SpaceModeTest, AfterTheSuccessLapsesTheNextPassCounts) {
  ASSERT_TRUE(devices().clock.set_time("23:55:00"));
  st().tx.SpaceSuccess = true;
  st().decode.SpaceSuccessTime = Now();
  Advance(599);
  SpaceAutoStep(st());
  ASSERT_TRUE(st().tx.SpaceSuccess);
  Advance(2);
  HearFirstDigi();
  SpaceAutoStep(st());
  EXPECT_FALSE(st().tx.SpaceSuccess);
  EXPECT_TRUE(StatusHurried());
}

// Through the transmit cycle: the hurried status reaches the TNC, in the
// space form, within 15 s of the hearing.
TEST_F(SpaceModeTest, TheHurriedStatusGoesOutWithinFifteenSeconds) {
  RecordingPort& port = AttachRecorder();
  Advance(30);
  HearFirstDigi();
  const double heard_s = devices().clock.elapsed();
  SpaceAutoStep(st());
  for (int second = 0; second < 16 && port.writes.empty(); ++second) {
    TxCycle(st());
    Advance(1);
  }
  ASSERT_FALSE(port.writes.empty());
  EXPECT_EQ(port.writes[0].text, "]-[In orbit tonight");
  EXPECT_LE(port.writes[0].at_s - heard_s, 15.0);
  EXPECT_EQ(st().tx.StatusPeriod, 10);  // the interval law goes on from 4 s
}

// Whether a ping goes out, and the note on the bottom row.
struct PingCase {
  const char* name;
  std::function<void(Station&, platform::Clock&)> before;
  bool sent;
  const char* bottom;  // start of the bottom row
};

class PingTest : public SpaceModeTest, public ::testing::WithParamInterface<PingCase> {};

TEST_P(PingTest, SentOrRefused) {
  const PingCase& c = GetParam();
  RecordingPort& port = AttachRecorder();
  Advance(60);
  c.before(st(), devices().clock);
  port.writes.clear();
  SendPing(st());
  EXPECT_EQ(port.sent(), c.sent ? "Ping! de N0CALL\r" : "");
  const std::string bottom = c.bottom;
  EXPECT_EQ(screen().text_at(st().screen.Lines, 1, static_cast<int>(bottom.size())), bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, PingTest,
    ::testing::Values(
        PingCase{"OnTheAir", [](Station&, platform::Clock&) {}, true, "Ping!    "},
        PingCase{"TransmissionOff", [](Station& s, platform::Clock&) { s.XmtEnabled = false; }, true, "Ping!    "},
        PingCase{"Qrt", [](Station& s, platform::Clock&) { s.Qrt = true; }, false, " QRT!  No Ping sent."},
        PingCase{"AgainWithinTenSeconds",
                 [](Station& s, platform::Clock& c) {
                   SendPing(s);
                   c.advance(9);
                 },
                 false, " Ping! sent less than 10 secs ago."},
        PingCase{"AgainAfterTenSeconds",
                 [](Station& s, platform::Clock& c) {
                   SendPing(s);
                   c.advance(10);
                 },
                 true, "Ping!    "}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The ping as the TNC emulator transmits it, and what a station hearing it does.
class PingOnAirTest : public testing::TncStationTest {};

TEST_F(PingOnAirTest, ThePingOnTheAirSoundsTheHearersAlert) {
  SendPing(st());
  const std::vector<std::string> sent = Sent();
  const std::string packet = "N0CALL>KIVU,RELAY,WIDE:Ping! de N0CALL";
  ASSERT_NE(std::find(sent.begin(), sent.end(), packet), sent.end()) << Transcript();

  const std::string heard = "N0CALL>KIVU,RELAY*,WIDE:Ping! de N0CALL";
  st().tables.PosList[0].assign("W1HEAR    @221200z3944.50N/10459.20W-");  // now another station hears it
  tones().tones.clear();
  DecodeLine(st(), heard);
  bool alert = false;
  for (const auto& tone : tones().tones) alert = alert || tone.frequency_hz == 2500;  // alert sound 5
  EXPECT_TRUE(alert) << heard;
}

}  // namespace
}  // namespace kivu
