/*
 * Runs the one-key prompt and the line prompt against scripted keys and checks the answer, the
 * screen and the time taken. UseScript turns a script into a WatchedKeyboard, which copies the
 * prompt rows into the fixture at every look for a key. A test can therefore check after the call
 * what stood on the screen during the wait, while direct reads of the screen show what was left
 * behind. Time comes from the devices' clock, which the scripts move on with their waits.
 */
#include "kivu/ui/prompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "shared/platform/keys.h"
#include "shared/text/basic.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using platform::keys::Extended;
using testing::StationTest;
using textutil::Space;

// Keys from a key script; on every look at the keyboard the rows a prompt
// uses are read back, so that a test sees the screen while the prompt waits.
class WatchedKeyboard : public platform::Keyboard {
 public:
  WatchedKeyboard(std::vector<platform::ScriptStep> steps, const platform::Clock& clock,
                  std::function<void()> watch)
      : keys_(std::move(steps), clock, nullptr), watch_(std::move(watch)) {}
  std::string inkey() override {
    // The copy is made before the key is taken, so the last one shows the prompt as it stood when
    // the final key arrived.
    watch_();
    return keys_.inkey();
  }
  bool finished() const override { return keys_.finished(); }

 private:
  platform::ScriptKeyboard keys_;
  std::function<void()> watch_;
};

// A weather station that sends a report at every poll.
class ChattyPort : public platform::SerialPort {
 public:
  ChattyPort() : SerialPort("wx") {}
  void write(std::string_view) override {}
  int polls = 0;

 protected:
  void poll() override {
    // Counts how often the port was looked at. Every look also brings in a full report, so input
    // that nobody takes away piles up.
    ++polls;
    receive("!!0000004A02FB--------0000---------00000000\r\n");
  }
};

class PromptsTest : public StationTest {
 protected:
  void UseScript(const std::string& script) {
    std::vector<platform::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(platform::ParseKeyScript(script, &steps, &error)) << error;
    // Each call puts in a new keyboard, so a test may run many scripts, but the clock is not set
    // back between them.
    devices().keyboard = std::make_unique<WatchedKeyboard>(std::move(steps), devices().clock, [this] {
      prompt_row_ = screen().text_row(st().screen.Lines);
      line_row_ = screen().text_row(st().screen.Lines - 2);
      prompt_box_ = screen().point(0, 336);
      line_box_ = screen().point(0, 308);
    });
  }
  double now_s() { return devices().clock.elapsed(); }

  std::string prompt_row_, line_row_;  // as last seen while waiting
  int prompt_box_ = -1, line_box_ = -1;
};

TEST_F(PromptsTest, AskKeyAnswersUpperCasedOrEmpty) {
  const struct {
    const char* keys;
    std::string answer;
  } cases[] = {
      {"y", "Y"},
      {"Q", "Q"},
      {"{Enter}", ""},
      {"7", "7"},
      {"{F1}", Extended(59)},
      {"{Alt-H}", Extended(35)},
      {"{Ctrl-PgUp}", Extended(132)},  // scan 132 is not "lower case"
  };
  for (const auto& c : cases) {
    UseScript(c.keys);
    EXPECT_EQ(AskKey(st(), "MENU"), c.answer) << c.keys;
    // The last key follows the answer in every case, so Enter empties it too.
    EXPECT_EQ(st().keys.LastKey, c.answer) << c.keys;
  }
}

TEST_F(PromptsTest, AskKeyShowsTheYellowPromptWhileWaitingAndClearsItAfter) {
  UseScript("{wait 2}x");
  EXPECT_EQ(AskKey(st(), "CW COMMANDS:  Enable,  Disable"), "X");
  EXPECT_EQ(prompt_row_, textutil::Left(" CW COMMANDS:  Enable,  Disable ? _" + Space(80), 80));
  EXPECT_EQ(prompt_box_, 14);
  EXPECT_EQ(screen().text_row(25), Space(80));
  EXPECT_EQ(screen().point(0, 336), 0);
  // The far corner is checked as well, to show that the box was cleared over the whole row.
  EXPECT_EQ(screen().point(639, 349), 0);
}

TEST_F(PromptsTest, AskKeyHStandsForHitAnyKey) {
  UseScript("{Space}");
  EXPECT_EQ(AskKey(st(), "H"), " ");
  EXPECT_EQ(textutil::Rtrim(prompt_row_), " Hit any key to continue... ? _");
}

TEST_F(PromptsTest, ThirtySecondsOfSilenceGiveAnEmptyAnswer) {
  UseScript("");
  // A key left from before must not survive the time-out and pass for an answer.
  st().keys.LastKey = "P";
  EXPECT_EQ(AskKey(st(), "MENU"), "");
  EXPECT_EQ(st().keys.LastKey, "");
  EXPECT_GE(now_s(), kPromptLimit_s);
  EXPECT_LT(now_s(), kPromptLimit_s + 0.1);
}

TEST_F(PromptsTest, AKeyAfterTwentyNineSecondsStillCounts) {
  UseScript("{wait 29.5}d");
  EXPECT_EQ(AskKey(st(), "MENU"), "D");
}

TEST_F(PromptsTest, WeatherInputIsDroppedWhileWaitingAndTheTncLeftAlone) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  st().settings.AuxPortName = "COM2:";
  auto weather = std::make_unique<ChattyPort>();
  auto tnc = std::make_unique<ChattyPort>();
  // The devices take over the ports, so plain pointers are kept to read the counters afterwards.
  ChattyPort* wx = weather.get();
  ChattyPort* com1 = tnc.get();
  devices().ports[1] = std::move(weather);
  devices().ports[0] = std::move(tnc);
  UseScript("");
  AskKey(st(), "MENU");
  EXPECT_GT(wx->polls, 500) << "read on every step of the 30-s wait";
  EXPECT_EQ(wx->take_error(), 0) << "so its buffer never overflowed";
  EXPECT_EQ(com1->polls, 0) << "packets wait in the TNC port while a prompt is up";
}

TEST_F(PromptsTest, WithoutAWeatherStationTheAuxPortIsNotRead) {
  // A port name is set but no weather unit; the name alone must not cause the port to be read.
  st().settings.AuxPortName = "COM2:";
  auto port = std::make_unique<ChattyPort>();
  ChattyPort* aux = port.get();
  devices().ports[1] = std::move(port);
  UseScript("{wait 1}x");
  AskKey(st(), "MENU");
  EXPECT_EQ(aux->polls, 0);
}

// The number is read from the start of the text and stops at the first character that does not
// fit: -3 WPM gives -3, ABC gives 0 and 12.5E1 gives 125. A value too large for a float becomes
// infinity. Backspace on an empty line does nothing, Esc drops the line, and Tab, function, arrow
// and control keys add nothing.
TEST_F(PromptsTest, AskLineReadsAnEditedLine) {
  const struct {
    const char* keys;
    std::string text;
    float number;
  } cases[] = {
      {"17x{Backspace}{Enter}", "17", 17},
      {"abc{Enter}", "ABC", 0},
      {"{Enter}", "", 0},
      {"12.5e1{Enter}", "12.5E1", 125},
      {"-3 wpm{Enter}", "-3 WPM", -3},
      {"{Backspace}z{Enter}", "Z", 0},
      {"a{Tab}{F1}{Ctrl-A}{Esc}", "", 0},
      {"a{Tab}{F1}{Up}{Ctrl-A}b{Enter}", "AB", 0},
      {"1E300{Enter}", "1E300", std::numeric_limits<float>::infinity()},
      {"", "", 0},  // nothing typed for 30 s
  };
  for (const auto& c : cases) {
    UseScript(c.keys);
    const LineAnswer answer = AskLine(st(), "Speed in WPM");
    EXPECT_EQ(answer.text, c.text) << c.keys;
    EXPECT_EQ(answer.number, c.number) << c.keys;
  }
}

TEST_F(PromptsTest, AskLineShowsThePromptAndTheEchoOnStatusRowA) {
  UseScript("ab{Backspace}c{Enter}");
  AskLine(st(), "Enter CALLSIGN");
  // The echo keeps the case as typed; the answer is what gets upper-cased.
  EXPECT_EQ(textutil::Rtrim(line_row_), " Enter CALLSIGN? ac_");
  EXPECT_EQ(line_box_, 14);
  EXPECT_EQ(screen().text_row(23), Space(80));
  EXPECT_EQ(screen().point(0, 308), st().screen.FrameColour) << "the row goes back to the frame colour";
  EXPECT_EQ(screen().point(639, 322), st().screen.FrameColour);
}

TEST_F(PromptsTest, AskLineUsesRowFortyOneOfFortyThree) {
  ASSERT_TRUE(screen().set_text_lines(43));
  st().screen.Lines = 43;
  st().screen.RowPixels = 8;
  UseScript("{wait 1}k{Enter}");
  EXPECT_EQ(AskLine(st(), "Call").text, "K");
  EXPECT_EQ(textutil::Rtrim(screen().text_row(41)), "");
  EXPECT_EQ(screen().point(0, 8 * 40), st().screen.FrameColour);
  EXPECT_EQ(screen().point(0, 8 * 41), st().screen.FrameColour);
}

TEST_F(PromptsTest, AskLineKeepsTheLineToTheRow) {
  UseScript(std::string(100, 'x') + "{Enter}");
  const LineAnswer answer = AskLine(st(), "Speed in WPM");
  // The prompt with its blank, question mark and second blank takes 15 columns, so 65 of the 100
  // letters are kept and the rest are dropped.
  EXPECT_EQ(answer.text, std::string(80 - 15, 'X'));
  EXPECT_EQ(textutil::Left(line_row_, 15), " Speed in WPM? ");
}

TEST_F(PromptsTest, AskLineWaitsThirtySecondsFromTheLastKeyStroke) {
  UseScript("a{wait 20}b{wait 25}c{Enter}");
  EXPECT_EQ(AskLine(st(), "Call").text, "ABC");
  // The 45 seconds exceed the limit as a whole, but neither gap does, so every key must start the
  // wait again.
  EXPECT_GE(now_s(), 45);
}

TEST_F(PromptsTest, TheNoteFormShowsThePromptAndReadsNothing) {
  UseScript("q");
  const LineAnswer answer = AskLine(st(), "Saving configuration", LineInput::kNoteOnly);
  EXPECT_EQ(answer.text, "");
  EXPECT_EQ(now_s(), 0);
  EXPECT_EQ(textutil::Rtrim(screen().text_row(23)), " Saving configuration");
  // Unlike a prompt that was answered, the note keeps its yellow row after the call returns.
  EXPECT_EQ(screen().point(0, 308), 14);
  EXPECT_EQ(devices().keyboard->inkey(), "q") << "the key is left for the next command";
}

TEST_F(PromptsTest, ABellInANoteBeepsInsteadOfPrinting) {
  AskLine(st(), "STATION W0XYZ NOT FOUND!\a", LineInput::kNoteOnly);
  EXPECT_EQ(textutil::Rtrim(screen().text_row(23)), " STATION W0XYZ NOT FOUND!");
  // The bell is taken out of the text and sounds one tone.
  EXPECT_EQ(tones().tones.size(), 1u);
}

}  // namespace
}  // namespace kivu
