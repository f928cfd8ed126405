/*
 * Checks how long TncPause waits and when it sends a carriage return, with the baud rate
 * stretching short pauses. TncBaudFactor gives the multiplier, TncPause waits the stretched time,
 * and TncCommand relies on the pause for the end of its line. The fixture attaches a recording
 * port in its constructor and measures a pause by the simulated time that went by.
 */
#include "kivu/station/tnc_pause.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::RecordingPort;

struct FactorCase {
  std::string baud;
  int factor;
};

class TncPauseBaudFactorTest : public ::testing::TestWithParam<FactorCase> {};

// Compared as text: "300" sorts after "1200" and is not stretched, "110" and
// "" sort before it and are.
TEST_P(TncPauseBaudFactorTest, ComesFromTheBaudTextComparedAsText) {
  EXPECT_EQ(TncBaudFactor(GetParam().baud), GetParam().factor) << "baud \"" << GetParam().baud << "\"";
}

// 2400 and 4800 have to match as whole text, so a trailing blank turns the factor of 4800 from 2
// into 1. Text sorting up to 1200 gets 8, which takes in 1199 but not 12000.
INSTANTIATE_TEST_SUITE_P(TncPauseBauds, TncPauseBaudFactorTest,
                         ::testing::Values(FactorCase{"4800", 2}, FactorCase{"2400", 4}, FactorCase{"1200", 8},
                                           FactorCase{"110", 8}, FactorCase{"1199", 8}, FactorCase{"", 8},
                                           FactorCase{"12000", 1}, FactorCase{"300", 1}, FactorCase{"600", 1},
                                           FactorCase{"9600", 1}, FactorCase{"19200", 1},
                                           FactorCase{"4800 ", 1}, FactorCase{"\xff", 1}));

class TncPauseTest : public testing::StationTest {
 protected:
  TncPauseTest() : StationTest(kNoon) { Attach(); }
  explicit TncPauseTest(std::int64_t start) : StationTest(start) { Attach(); }

  // Seconds the pause took on the simulated clock.
  double Pause(float seconds) {
    const double before = devices().clock.elapsed();
    TncPause(st(), seconds);
    return devices().clock.elapsed() - before;
  }

  RecordingPort* port_ = nullptr;

 private:
  void Attach() {
    auto port = std::make_unique<RecordingPort>(devices().clock);
    port_ = port.get();
    devices().ports[0] = std::move(port);
  }
};

struct PauseCase {
  std::string baud;
  float seconds;
  double waited_s;
  std::string sent;
};

class TncPauseLengthTest : public TncPauseTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(TncPauseLengthTest, IsStretchedBelowATenthAndEndsALineAtExactlyFiveHundredths) {
  const PauseCase& c = GetParam();
  st().settings.TncBaud = c.baud;
  EXPECT_NEAR(Pause(c.seconds), c.waited_s, 1e-6);
  EXPECT_EQ(port_->sent(), c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    TncPauseLengths, TncPauseLengthTest,
    ::testing::Values(PauseCase{"1200", 0.05f, 0.4, "\r"}, PauseCase{"1200", 0.02f, 0.16, ""},
                      PauseCase{"4800", 0.05f, 0.1, "\r"}, PauseCase{"2400", 0.05f, 0.2, "\r"},
                      PauseCase{"9600", 0.05f, 0.05, "\r"}, PauseCase{"2400", 0.1f, 0.1, ""},
                      PauseCase{"1200", 0.09f, 0.72, ""}, PauseCase{"1200", 0.5f, 0.5, ""},
                      PauseCase{"300", 0.01f, 0.01, ""}, PauseCase{"4800", 0.0f, 0.0, ""}));

TEST_F(TncPauseTest, WithoutATncPortStillWaits) {
  devices().ports[0].reset();
  // The fixture's default rate has factor 2, giving 0.05 x 2 = 0.1 s.
  EXPECT_NEAR(Pause(0.05f), 0.1, 1e-6);
}

TEST_F(TncPauseTest, GoesToThePortTheTncIsConfiguredOn) {
  auto com2 = std::make_unique<RecordingPort>(devices().clock);
  RecordingPort* tnc = com2.get();
  devices().ports[1] = std::move(com2);
  st().settings.TncPortName = "COM2:";
  TncPause(st(), 0.05f);
  EXPECT_EQ(tnc->sent(), "\r");
  EXPECT_EQ(port_->sent(), "");
}

TEST_F(TncPauseTest, ACommandLineIsTheTextAndThenTheCarriageReturn) {
  st().settings.TncBaud = "1200";
  TncCommand(st(), "B E 120");
  // The carriage return is a write of its own because it comes from the 0.05 s pause after the
  // text, which at 1200 baud lasts 0.4 s. Another pause length there would leave the command
  // without its line end.
  ASSERT_EQ(port_->writes.size(), 2u);
  EXPECT_EQ(port_->writes[0].text, "B E 120");
  EXPECT_EQ(port_->writes[1].text, "\r");
  EXPECT_NEAR(devices().clock.elapsed(), 0.4, 1e-6);
}

// A clock that reaches midnight during a pause starts the pause again there.
class TncPauseAtMidnightTest : public TncPauseTest {
 protected:
  static constexpr std::int64_t kLastSecond = kNoon + 12 * 3600 - 1;  // 23:59:59
  TncPauseAtMidnightTest() : TncPauseTest(kLastSecond) {}
};

TEST_F(TncPauseAtMidnightTest, StartsAgainWhenTheClockWraps) {
  st().settings.TncBaud = "9600";
  devices().clock.advance(0.9);  // 23:59:59.9
  // The first 0.1 s runs up to midnight; the full 0.5 s is then counted anew, 0.6 s in all.
  EXPECT_NEAR(Pause(0.5f), 0.1 + 0.5, 1e-3);
}

TEST_F(TncPauseAtMidnightTest, BeforeMidnightTakesItsLength) {
  st().settings.TncBaud = "9600";
  EXPECT_NEAR(Pause(0.5f), 0.5, 1e-6);
}

}  // namespace
}  // namespace kivu
