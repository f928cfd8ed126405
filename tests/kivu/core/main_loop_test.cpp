/*
 * Runs the station's main loop on a simulated clock and checks what ends it: a finished keyboard,
 * the linger time, the quit command or a stop signal. A test first puts its keyboard, and where
 * needed a frontend or a port, into devices(), then calls MainLoop and reads the outcome from the
 * station and the clock. Long waits in a script cost no real time; they keep the keyboard
 * unfinished, so that an early end must have another cause. The last test makes the passes itself
 * to count periodic work.
 */
#include "kivu/app/main_loop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "kivu/station/error_handler.h"
#include "tests/kivu/recording_port.h"
#include "shared/platform/frontend.h"
#include "shared/platform/keyboard.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::StationTest;

class MainLoopTest : public StationTest {
 protected:
  // The keyboard gets the devices' clock, so {wait} and the loop measure the same time. A failed
  // ASSERT returns from this helper alone: the test goes on with the keyboard it had.
  void script(const std::string& text) {
    std::vector<platform::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(platform::ParseKeyScript(text, &steps, &error)) << error;
    devices().keyboard = std::make_unique<platform::ScriptKeyboard>(steps, devices().clock, nullptr);
  }
};

// A keyboard that raises an error on its first read, then types.
class FaultyKeyboard : public platform::QueueKeyboard {
 public:
  // The throw comes before the queue is touched, so a key pushed beforehand is still there to
  // answer the error's question.
  std::string inkey() override {
    if (!raised_) {
      raised_ = true;
      throw StationError(11);
    }
    return QueueKeyboard::inkey();
  }
  // Waiting for the throw as well as for an empty queue keeps the loop from ending before the
  // error was raised.
  bool finished() const override { return raised_ && empty(); }

 private:
  bool raised_ = false;
};

TEST_F(MainLoopTest, EachPassCostsOneTickOnTheSimulatedClock) {
  script("{wait 10}");
  MainLoop(st(), {});
  EXPECT_NEAR(devices().clock.elapsed(), 10, 0.1);
}

TEST_F(MainLoopTest, AFinishedScriptLingersThenEnds) {
  // An empty script is finished at once, so all of the 60 seconds are linger time.
  script("");
  MainLoop(st(), {.linger_s = 60});
  EXPECT_NEAR(devices().clock.elapsed(), 60, 0.1);
}

TEST_F(MainLoopTest, TheQuitCommandEndsTheLoop) {
  // The long wait keeps the script unfinished, so an end within 60 seconds must come from the
  // quit.
  script("QQ{Enter}{Enter}{wait 600}");
  MainLoop(st(), {});
  EXPECT_TRUE(st().Quitting);
  EXPECT_LT(devices().clock.elapsed(), 60);
}

// A stop signal (the operator's Ctrl-C, or a shutdown) ends a headless run
// as closing the window does: the station data is saved first.
TEST_F(MainLoopTest, AStopSignalSavesTheStationDataAndEnds) {
  script("{wait 600}");
  // This frontend must exist before the signal is raised; otherwise SIGTERM would end the test
  // process.
  devices().frontend = std::make_unique<platform::HeadlessFrontend>(/*stop_on_signals=*/true);
  std::filesystem::create_directories(dir() / "BAKS");
  st().tables.PosCount = 1;
  st().tables.PosList[1].assign("KB0AAA    @221200z3945.10N/10513.20W-Home");
  std::raise(SIGTERM);  // held for the frontend, not delivered
  MainLoop(st(), {});
  EXPECT_LT(devices().clock.elapsed(), 1) << "the loop went on after the signal";
  EXPECT_TRUE(std::filesystem::exists(dir() / "BAKS" / "BACKUP.BK"));
}

// ...and the TNC is handed back as the quit does, without its questions:
// command mode, its own beacon every 20 minutes, the restore file, AUTOLF.
TEST_F(MainLoopTest, AStopSignalHandsTheTncBackAsQuitDoes) {
  script("{wait 600}");
  devices().frontend = std::make_unique<platform::HeadlessFrontend>(/*stop_on_signals=*/true);
  std::filesystem::create_directories(dir() / "SYSTEM");
  std::ofstream(dir() / "SYSTEM" / "RESTORE.TNC") << "* put back what the set-up changed\r\nECHO ON\r\nFLOW ON\r\n";
  auto tnc = std::make_unique<testing::RecordingPort>(devices().clock);
  // The port moves into devices() below; this reference stays good as long as ports[0] keeps it.
  const testing::RecordingPort& sent = *tnc;
  devices().ports[0] = std::move(tnc);
  std::raise(SIGTERM);
  MainLoop(st(), {});
  const std::string all = sent.sent();
  EXPECT_TRUE(all.starts_with("\x03")) << all;
  std::size_t at = 0;
  for (const char* line : {"B E 120\r", "ECHO ON\r", "FLOW ON\r", "AUTOLF ON\r"}) {
    // Each search starts where the last line was found, so the order is checked and not just the
    // presence.
    const std::size_t found = all.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after position " << at << " in " << all;
    at = found;
  }
  EXPECT_EQ(all.find("put back"), std::string::npos) << "comment lines are not sent";
}

TEST_F(MainLoopTest, AnUnexpectedErrorAnsweredWithEnterGoesOnWithTablesIntact) {
  auto keys = std::make_unique<FaultyKeyboard>();
  // This Enter answers the error's question. Once it is read the keyboard is finished, which ends
  // the loop.
  keys->push("\r");
  devices().keyboard = std::move(keys);
  st().tables.PosCount = 1;
  st().tables.PosList[1].assign("W0ABC     @221200z3944.50N/10459.20W-");
  MainLoop(st(), {});
  EXPECT_EQ(st().errors.ErrorCode, 0);
  EXPECT_EQ(st().errors.ErrorCount, 1);
  EXPECT_EQ(st().tables.PosCount, 1);
  EXPECT_EQ(st().tables.PosList[1].cols(1, 5), "W0ABC");
  EXPECT_FALSE(st().Quitting);
}

TEST_F(MainLoopTest, RunsThePeriodicPassEveryFewSeconds) {
  script("{wait 30}");
  int passes = 0;
  float last = -1;
  while (!devices().keyboard->finished()) {
    MainLoopPass(st());
    // A changed NextPeriodic means that a periodic pass ran. Starting from -1 counts the first
    // value too, so 5 to 7 changes in 30 seconds mean one about every five seconds.
    if (st().periodic.NextPeriodic != last) ++passes, last = st().periodic.NextPeriodic;
    // Idling is what moves the clock on; without it the script's wait would not end.
    devices().idle();
  }
  EXPECT_GE(passes, 5);
  EXPECT_LE(passes, 7);
}

}  // namespace
}  // namespace kivu
