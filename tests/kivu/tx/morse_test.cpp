/*
 * Sends text through the Morse sender, the traffic announcer and the CW menu and checks what
 * reached the recorded tone log. Each entry there has a frequency, a length in clock ticks and a
 * start time, and the fixture condenses them into short strings or a sum that a test can compare.
 * The tests steer the program through the shared station state, and the menu tests also through
 * keys queued beforehand. The log grows until it is cleared, so a test must read it before it
 * calls Sent, which empties it first.
 */
#include "kivu/station/morse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kivu/ui/cw_menu.h"
#include "shared/text/basic.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::StationTest;

constexpr double kTick_s = 1 / platform::Clock::kTicksPerSecond;

class MorseTest : public StationTest {
 protected:
  // The tone log in dots: "T1" an 800 Hz tone of one dot, "R3" three dots of
  // rest (20000 Hz), separated by blanks.
  std::string Heard(double dot_ticks) {
    std::string text;
    for (const auto& t : tones().tones) {
      if (!text.empty()) text += " ";
      text += t.frequency_hz == 800 ? "T" : t.frequency_hz == 20000 ? "R" : "?";
      text += std::to_string(std::lround(t.duration_ticks / dot_ticks));
    }
    return text;
  }
  // Only the sounding elements, as "." and "-".
  std::string Elements() {
    std::string text;
    for (const auto& t : tones().tones) {
      // Two dots lies between the dot of 1 and the dash of 3, so neither needs an exact length.
      if (t.frequency_hz == 800) text += t.duration_ticks > 2 * dot_ticks_ ? "-" : ".";
    }
    return text;
  }
  double SilentDots() {
    double dots = 0;
    for (const auto& t : tones().tones) {
      if (t.frequency_hz == 20000) dots += t.duration_ticks / dot_ticks_;
    }
    return dots;
  }
  std::string Sent(const std::string& text) {
    tones().tones.clear();
    SendMorse(st(), text);
    return Heard(dot_ticks_);
  }
  // A dot lasts 15 / speed ticks: 1 at 15 words per minute, 3 at 5 and 0.5 at 30. Nothing updates
  // this value when a test changes CwSpeed, so such a test looks at duration_ticks itself.
  double dot_ticks_ = 1;  // at 15 words per minute
};

TEST_F(MorseTest, SosAtFifteenWordsPerMinute) {
  // Each element is followed by one dot of rest and each character by three more, the last one
  // too, so four dots part two letters.
  SendMorse(st(), "SOS");
  EXPECT_EQ(Heard(1),
            "T1 R1 T1 R1 T1 R1 R3 "
            "T3 R1 T3 R1 T3 R1 R3 "
            "T1 R1 T1 R1 T1 R1 R3");
  double at_s = 0;
  for (const auto& t : tones().tones) {
    EXPECT_DOUBLE_EQ(std::fmod(t.duration_ticks, 1), 0) << "whole ticks at 15 wpm";
    EXPECT_NEAR(t.at_s, at_s, 1e-9) << "each tone starts when the one before has ended";
    at_s += t.duration_ticks * kTick_s;
  }
  EXPECT_NEAR(devices().clock.elapsed(), at_s, 1e-9) << "SendMorse returns when the last tone has ended";
}

TEST_F(MorseTest, CharactersSoundTheirCodes) {
  const struct {
    const char* text;
    const char* elements;
  } cases[] = {
      {".", ".-.-.-"}, {",", "--..--"}, {"k", "-.-"},   {"K", "-.-"},   {"=", "-...-"},
      {"/", "-..-."},  {"?", "..--.."}, {"0", "-----"}, {"9", "----."}, {"#", ""},
      {"*", ""},       {"-", ""},       {"", ""},       {"e#e", ".."},  {"\x81", ""},
  };
  for (const auto& c : cases) {
    Sent(c.text);
    EXPECT_EQ(Elements(), c.elements) << c.text;
  }
}

TEST_F(MorseTest, UnknownCharactersAddNoPause) {
  EXPECT_EQ(Sent("E#E"), Sent("EE"));
  EXPECT_EQ(Sent("E"), "T1 R1 R3");
}

TEST_F(MorseTest, ABlankIsFifteenDotsOfSilence) {
  // The table holds three blanks for a space, each sounding as three dots of rest plus the usual
  // one, and the character's closing three follow: 3 * (3 + 1) + 3 = 15. In "E E" the four dots
  // after the first E come on top, making 19 between the two tones.
  Sent(" ");
  EXPECT_EQ(Elements(), "");
  EXPECT_EQ(SilentDots(), 15);
  EXPECT_EQ(Sent("E E"), "T1 R1 R3 R3 R1 R3 R1 R3 R1 R3 T1 R1 R3");
}

TEST_F(MorseTest, SpeedBelowFiveIsRaisedAndStored) {
  const struct {
    float speed_wpm;
    float used_wpm;
  } cases[] = {{3, 5}, {0, 5}, {-20, 5}, {5, 5}, {30, 30}, {15, 15}};
  for (const auto& c : cases) {
    st().settings.CwSpeed = c.speed_wpm;
    tones().tones.clear();
    SendMorse(st(), "E");
    EXPECT_EQ(st().settings.CwSpeed, c.used_wpm) << c.speed_wpm;
    ASSERT_FALSE(tones().tones.empty());
    // The first tone of E is a single dot, so its length gives the speed in use: 15 / 5 = 3 ticks
    // for a stored 3, 0 or -20.
    EXPECT_FLOAT_EQ(tones().tones[0].duration_ticks, 15 / c.used_wpm) << c.speed_wpm;
  }
}

TEST_F(MorseTest, TheNoteShowsTopRightEvenForAnEmptyText) {
  SendMorse(st(), "");
  EXPECT_TRUE(tones().tones.empty());
  EXPECT_EQ(screen().text_at(1, 60, 20), " Paused - Sending CW");
  EXPECT_EQ(screen().point(404, 0), 14);
}

TEST_F(MorseTest, TheTableHasAnEntryForEachCharacter) {
  // The table writes a dot as * and a dash as -, unlike Elements, and gives an empty string for a
  // character without a code, the null character included.
  const struct {
    char ch;
    const char* elements;
  } cases[] = {{'A', "*-"}, {'a', "*-"}, {'Z', "--**"}, {'1', "*----"}, {'?', "**--**"},
               {' ', "   "}, {'*', ""},  {'-', ""},     {'#', ""},      {'\0', ""}};
  for (const auto& c : cases) EXPECT_EQ(MorseElements(c.ch), c.elements) << int(c.ch);
}

class MorseAnnounceTest : public MorseTest {
 protected:
  void SetUp() override {
    // Traffic entries count from 1 here, so TrafficCount is also the index of the newest line.
    st().tables.TrafficCount = 2;
    st().tables.TrafficLog[1].assign("K0OLD     221130 >Older line");
    st().tables.TrafficLog[2].assign("W0ABC     221200 >Going to the hamfest   ");
  }
};

TEST_F(MorseAnnounceTest, SoundsTheSenderAndTheTextOfTheNewestLine) {
  st().settings.CwEnabled = true;
  AnnounceTraffic(st());
  // Must be taken before Sent clears the log. The call is sounded with its padding and the text
  // from column 25 on, so "Going" in columns 19 to 23 stays silent, as do the trailing blanks.
  const std::string heard = Heard(1);
  EXPECT_EQ(heard, Sent("de W0ABC    to the hamfest"));
  EXPECT_EQ(screen().text_at(25, 6, 74), textutil::Left(st().tables.TrafficLog[2].text(), 74));
  EXPECT_EQ(screen().text_at(25, 80, 1), " ") << "the echo ends at column 79";
}

TEST_F(MorseAnnounceTest, NothingWhenMorseIsOff) {
  AnnounceTraffic(st());
  EXPECT_TRUE(tones().tones.empty());
  EXPECT_EQ(textutil::Rtrim(screen().text_row(25)), "");
}

TEST_F(MorseAnnounceTest, NoEchoOnTheViewPage) {
  st().settings.CwEnabled = true;
  st().screen.CurrentPage = Page::kView;
  AnnounceTraffic(st());
  EXPECT_FALSE(tones().tones.empty());
  EXPECT_EQ(textutil::Rtrim(screen().text_row(25)), "");
}

TEST_F(MorseAnnounceTest, AnEmptyLogSoundsNothing) {
  st().settings.CwEnabled = true;
  st().tables.TrafficCount = 0;
  AnnounceTraffic(st());
  EXPECT_TRUE(tones().tones.empty());
}

class MorseMenuTest : public MorseTest {
 protected:
  void Choose(const std::string& keys) {
    type(keys);
    CwMenu(st());
  }
};

TEST_F(MorseMenuTest, EnableAndDisable) {
  Choose("e");
  EXPECT_TRUE(st().settings.CwEnabled);
  EXPECT_EQ(st().keys.LastKey, "E");
  Choose("d");
  EXPECT_FALSE(st().settings.CwEnabled);
}

TEST_F(MorseMenuTest, FreqTogglesOnlyInDxClusterMode) {
  const struct {
    bool dx_mode;
    bool before, after;
  } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, false}};
  for (const auto& c : cases) {
    st().settings.DxClusterMode = c.dx_mode;
    st().settings.CwDxFreq = c.before;
    Choose("F");
    EXPECT_EQ(st().settings.CwDxFreq, c.after) << c.dx_mode << " " << c.before;
  }
}

// Status row B shows the Morse field as soon as the menu closes.
TEST_F(MorseMenuTest, TheStatusRowsShowTheChoiceAtOnce) {
  // Screen columns 22 to 26. The steps below build on each other: each choice starts from the
  // settings that the one before left.
  const auto morse_field = [this] { return screen().text_row(st().screen.Lines - 1).substr(21, 5); };
  st().settings.DxClusterMode = true;
  st().settings.CwEnabled = false;
  st().settings.CwDxFreq = false;
  Choose("E");
  EXPECT_EQ(morse_field(), "| CW ");
  Choose("F");
  EXPECT_EQ(morse_field(), "|FREQ");
  Choose("F");
  EXPECT_EQ(morse_field(), "| CW ");
  Choose("D");
  EXPECT_EQ(morse_field(), "| cw ");
  Choose("S22\r");
  EXPECT_NE(screen().text_row(st().screen.Lines - 2).find("| 22 "), std::string::npos)
      << screen().text_row(st().screen.Lines - 2);
}

TEST_F(MorseMenuTest, SetSpeedTakesANumberAndKeepsTheSpeedOtherwise) {
  // Each case starts from 15, so an expected 15 means that the typed speed was refused. 99 is
  // taken and 100 is not; 3 is stored as typed, because the raising to 5 happens in SendMorse.
  const struct {
    const char* keys;
    float speed_wpm;
  } cases[] = {{"S20\r", 20}, {"S\r", 15}, {"Sfast\r", 15}, {"S0\r", 15}, {"S3\r", 3}, {"S12.5\r", 12.5f},
               {"S99\r", 99}, {"S100\r", 15}, {"S1e30\r", 15}, {"S-1e30\r", 15}};
  for (const auto& c : cases) {
    st().settings.CwSpeed = 15;
    Choose(c.keys);
    EXPECT_EQ(st().settings.CwSpeed, c.speed_wpm) << c.keys;
  }
}

TEST_F(MorseMenuTest, ASpeedThatIsNoNumberIsSaidSo) {
  Choose("Sfast\r");
  EXPECT_EQ(textutil::Rtrim(screen().text_row(23)), " Speed unchanged: FAST is not a speed in WPM");
}

TEST_F(MorseMenuTest, TestSendsTheOwnCall) {
  st().tables.PosList[0].assign("N0CALL-9 @221200z3944.50N/10459.20W>");
  Choose("t");
  const std::string heard = Heard(1);
  EXPECT_EQ(heard, Sent("test de N0CALL-9"));
}

TEST_F(MorseMenuTest, OtherKeysAndSilenceDoNothing) {
  const Settings before = st().settings;
  Choose("x");
  CwMenu(st());  // no key: the 30-s limit
  EXPECT_EQ(st().settings.CwEnabled, before.CwEnabled);
  EXPECT_EQ(st().settings.CwSpeed, before.CwSpeed);
  EXPECT_TRUE(tones().tones.empty());
}

}  // namespace
}  // namespace kivu
