/*
 * Covers the parser that turns script text into steps and the keyboard that plays those steps, one
 * poll of inkey at a time. The tests supply the clock and the callbacks for screenshots, pointer
 * steps and ports, and move time by hand, so nothing has to sleep. Plain waits follow the
 * simulated clock, while waits for a port follow a separate real clock, here a number in the test.
 */
#include <gtest/gtest.h>

#include "shared/platform/clock.h"
#include "shared/platform/keyboard.h"
#include "shared/platform/keys.h"
#include "shared/platform/mouse.h"

namespace platform {
namespace {

// A script that fails to parse is reported here but does not stop the test, so callers that index
// the steps check their count first.
std::vector<ScriptStep> Parse(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(text, &steps, &error)) << error;
  return steps;
}

// A step that is no key becomes "?", so it shows up as a mismatch instead of being lost.
std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  for (const auto& s : Parse(text)) keys.push_back(s.kind == ScriptStep::Kind::kKey ? s.key : "?");
  return keys;
}

TEST(KeyScript, CharactersAreKeysAndLineEndsAreIgnored) {
  EXPECT_EQ(Keys("ab\r\nc\n"), (std::vector<std::string>{"a", "b", "c"}));
  // A doubled opening brace stands for one brace, and a closing brace outside a name is an
  // ordinary key.
  EXPECT_EQ(Keys("{{x}"), (std::vector<std::string>{"{", "x", "}"}));
  // Two UTF-8 bytes make one key of one CP437 byte.
  EXPECT_EQ(Keys("\xC2\xB0"), (std::vector<std::string>{"\xF8"}));  // a degree sign is CP437 248
}

TEST(KeyScript, SpecialKeys) {
  using namespace keys;
  struct Case {
    const char* name;
    std::string code;
  };
  // Function keys run in sequence, F1 to F10 as 59 to 68 and with Shift as 84 to 93. Ctrl with a
  // letter gives its place in the alphabet, Z being 26 or 0x1a, whereas Alt codes follow the place
  // on the keyboard: Q is 16, A 30 and X 45.
  const Case cases[] = {
      {"Enter", "\r"},         {"Esc", "\x1b"},
      {"Space", " "},          {"Tab", "\t"},
      {"Backspace", "\b"},     {"Ins", Extended(kIns)},
      {"Del", Extended(kDel)}, {"Home", Extended(kHome)},
      {"End", Extended(kEnd)}, {"PgUp", Extended(kPgUp)},
      {"PgDn", Extended(kPgDn)}, {"Up", Extended(kUp)},
      {"Down", Extended(kDown)}, {"Left", Extended(kLeft)},
      {"Right", Extended(kRight)}, {"F1", Extended(59)},
      {"F10", Extended(68)},   {"Shift-F1", Extended(84)},
      {"Shift-F10", Extended(93)}, {"Ctrl-PgUp", Extended(132)},
      {"Ctrl-PgDn", Extended(118)}, {"Ctrl-Enter", "\n"},
      {"Ctrl-A", "\x01"},      {"Ctrl-C", "\x03"},
      {"Ctrl-Z", "\x1a"},      {"Alt-A", Extended(30)},
      {"Alt-X", Extended(45)}, {"Alt-Q", Extended(16)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Keys(std::string("{") + c.name + "}"), std::vector<std::string>{c.code}) << c.name;
  }
}

TEST(KeyScript, WaitAndShot) {
  // The file name runs to the closing brace, spaces included.
  const auto steps = Parse("a{wait 2.5}{shot out/s 1.png}");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[1].kind, ScriptStep::Kind::kWait);
  EXPECT_DOUBLE_EQ(steps[1].seconds, 2.5);
  EXPECT_EQ(steps[2].kind, ScriptStep::Kind::kShot);
  EXPECT_EQ(steps[2].file, "out/s 1.png");
}

TEST(KeyScript, RefusesUnknownNamesWithLineAndColumn) {
  struct Case {
    const char* text;
    const char* where;
  };
  // The place reported is that of the opening brace, counted from 1 and afresh on each line, even
  // when the fault lies further on. A name may not run over a line end. Pointer positions stop at
  // 639 and 349, the corner that MouseClicksAndMoves accepts, so 640 and 350 are refused.
  const Case cases[] = {
      {"ab{Nonsense}", "line 1, column 3"},
      {"x\nyz{F11}", "line 2, column 3"},
      {"\n\n{wait soon}", "line 3, column 1"},
      {"abc{Enter", "line 1, column 4"},
      {"{Enter\n}", "line 1, column 1"},
      {"{click 10 20}", "line 1, column 1"},
      {"a{click 640 20 LEFT}", "line 1, column 2"},
      {"{click 10 350 RIGHT}", "line 1, column 1"},
      {"{click -1 20 LEFT}", "line 1, column 1"},
      {"{click 10 20 THUMB}", "line 1, column 1"},
      {"{move 10 20 LEFT}", "line 1, column 1"},
      {"{move ten 20}", "line 1, column 1"},
      {"{await COM5 3}", "line 1, column 1"},
      {"a{await COM1}", "line 1, column 2"},
      {"{await COM1 0}", "line 1, column 1"},
      {"{await COM1 3 0}", "line 1, column 1"},
      {"{await COM1 many}", "line 1, column 1"},
      {"{await COM1 3 4 5}", "line 1, column 1"},
      {"{await tcp 3}", "line 1, column 1"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.text, &steps, &error)) << c.text;
    // With a start position of 0, rfind finds the text only at the very beginning, so this asks
    // whether the message starts with the place.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " → " << error;
  }
}

TEST(ScriptKeyboard, WaitHoldsKeysUntilSimulatedTimePasses) {
  Clock clock = Clock::Simulated(0);
  std::vector<std::string> shots;
  ScriptKeyboard kb(Parse("a{wait 1}b{shot s.png}"), clock, [&](const std::string& f) { shots.push_back(f); });
  EXPECT_EQ(kb.inkey(), "a");
  EXPECT_EQ(kb.inkey(), "");
  // Two halves add up to exactly 1 in binary, so the wait must end right at its limit and not a
  // poll later.
  clock.advance(0.5);
  EXPECT_EQ(kb.inkey(), "");
  EXPECT_FALSE(kb.finished());
  clock.advance(0.5);
  EXPECT_EQ(kb.inkey(), "b");
  EXPECT_TRUE(shots.empty());
  EXPECT_FALSE(kb.finished());
  EXPECT_EQ(kb.inkey(), "");  // the shot is taken when the program next asks for a key
  EXPECT_EQ(shots, std::vector<std::string>{"s.png"});
  EXPECT_TRUE(kb.finished());
}

TEST(ScriptKeyboard, AScriptEndingInAWaitFinishesWhenTheWaitIsOver) {
  Clock clock = Clock::Simulated(0);
  ScriptKeyboard kb(Parse("{wait 3}"), clock, nullptr);
  EXPECT_EQ(kb.inkey(), "");
  EXPECT_FALSE(kb.finished());
  // The end of the wait is noticed by finished itself; no further inkey is needed.
  clock.advance(3);
  EXPECT_TRUE(kb.finished());
}

TEST(KeyScript, MouseClicksAndMoves) {
  const auto steps = Parse("{click 10 20 LEFT}{Click 639 349 right}{click 0 0 MIDDLE}{move 320 175}");
  ASSERT_EQ(steps.size(), 4u);
  struct Want {
    int x, y, buttons;
  };
  // Buttons are bits: 1 left, 2 right, 4 middle, and 0 for a plain move. The script above also
  // mixes upper and lower case, which must not matter.
  const Want want[] = {{10, 20, 1}, {639, 349, 2}, {0, 0, 4}, {320, 175, 0}};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].kind, ScriptStep::Kind::kPointer);
    EXPECT_EQ(steps[i].x_px, want[i].x) << i;
    EXPECT_EQ(steps[i].y_px, want[i].y) << i;
    EXPECT_EQ(steps[i].buttons, want[i].buttons) << i;
  }
  EXPECT_TRUE(HasPointerSteps(steps));
  EXPECT_FALSE(HasPointerSteps(Parse("ab{wait 1}")));
}

// A click reaches the mouse before the key after it, is seen pressed by one
// read and let go by the next.
TEST(ScriptKeyboard, AClickIsReadByTheMouseBeforeTheNextKey) {
  Clock clock = Clock::Simulated(0);
  ScriptMouse mouse(true);
  ScriptKeyboard kb(Parse("{click 100 50 RIGHT}a"), clock, nullptr,
                    [&](const ScriptStep& step) { mouse.move(step.x_px, step.y_px, step.buttons); });
  // The click uses up this poll, so the program gets a chance to read the mouse before 'a'
  // arrives.
  EXPECT_EQ(kb.inkey(), "");
  const MouseState pressed = mouse.mouse_read();
  EXPECT_EQ(pressed.x_px, 100);
  EXPECT_EQ(pressed.y_px, 50);
  EXPECT_EQ(pressed.buttons, 2);
  // The first read consumed the press, so the second sees the button released without any further
  // step.
  EXPECT_EQ(mouse.mouse_read().buttons, 0);
  EXPECT_FALSE(kb.finished());
  clock.advance(1.0 / Clock::kTicksPerSecond);
  EXPECT_EQ(kb.inkey(), "a");
  EXPECT_TRUE(mouse.mouse_reset());
  EXPECT_FALSE(ScriptMouse(false).mouse_reset());
}

TEST(KeyScript, AwaitNamesAPortItsLinesAndItsQuiet) {
  const auto steps = Parse("{await COM1 16}{Await com4 2 0.5}");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::kAwait);
  EXPECT_EQ(steps[0].port, 1);
  EXPECT_EQ(steps[0].lines, 16);
  // Without a third value the port may stay quiet for 5 seconds; the second step sets 0.5 itself.
  EXPECT_DOUBLE_EQ(steps[0].seconds, 5);
  EXPECT_EQ(steps[1].port, 4);
  EXPECT_EQ(steps[1].lines, 2);
  EXPECT_DOUBLE_EQ(steps[1].seconds, 0.5);
}

// A port and a real clock the test moves by hand.
struct Watched {
  long lines = 0;  // -1: the port is absent
  // Starts well above zero, so that a quiet time measured from 0 instead of from the start of the
  // wait would give up at once and fail the tests.
  double now_s = 100;
  std::vector<std::string> notes;
  // The callbacks hold a pointer to this object, so it must outlive the keyboard. Changes to lines
  // and now_s are seen at the next poll, and a port other than the given one reads as absent.
  ScriptKeyboard::PortWatch watch(int port) {
    return {[this, port](int n) { return n == port ? lines : -1; }, [this] { return now_s; },
            [this](const std::string& text) { notes.push_back(text); }};
  }
};

// The count is of the lines the port has received in all, so that a line
// that came before the step was reached counts as well.
TEST(ScriptKeyboard, AwaitHoldsKeysUntilThePortHasReceivedItsLines) {
  Clock clock = Clock::Simulated(0);
  Watched com1;
  com1.lines = 7;
  ScriptKeyboard kb(Parse("a{await COM1 10 2}b{await COM1 10}c"), clock, nullptr);
  kb.watch_ports(com1.watch(1));
  EXPECT_EQ(kb.inkey(), "a");
  EXPECT_FALSE(kb.awaiting_ports());
  for (const long lines : {7L, 8L, 9L}) {
    com1.lines = lines;
    com1.now_s += 1.5;  // a line now and then keeps the wait going
    EXPECT_EQ(kb.inkey(), "") << lines;
    EXPECT_TRUE(kb.awaiting_ports());
    EXPECT_FALSE(kb.finished());
  }
  com1.lines = 10;
  EXPECT_EQ(kb.inkey(), "b");
  EXPECT_FALSE(kb.awaiting_ports());
  EXPECT_EQ(kb.inkey(), "c");  // already there: no wait at all
  EXPECT_TRUE(com1.notes.empty());
  EXPECT_TRUE(kb.finished());
}

TEST(ScriptKeyboard, AwaitGivesUpOnAQuietPortAndSaysSo) {
  Clock clock = Clock::Simulated(0);
  Watched com2;
  ScriptKeyboard kb(Parse("{await COM2 5 2}b"), clock, nullptr);
  kb.watch_ports(com2.watch(2));
  EXPECT_EQ(kb.inkey(), "");
  com2.lines = 1;
  com2.now_s += 1.9;
  EXPECT_EQ(kb.inkey(), "");
  // The line was seen at 101.9 and the clock now reads 103.8, so the limit of 2 s is not reached;
  // the next 0.2 s makes it 2.1 and ends the wait.
  com2.now_s += 1.9;  // 1.9 s since the line
  EXPECT_EQ(kb.inkey(), "");
  com2.now_s += 0.2;
  EXPECT_EQ(kb.inkey(), "b");
  ASSERT_EQ(com2.notes.size(), 1u);
  EXPECT_EQ(com2.notes[0], "key script: {await COM2} gave up at 1 of 5 lines, the port quiet for 2 s");
}

TEST(ScriptKeyboard, AwaitOfAPortNotOpenIsPassedOverWithANote) {
  Clock clock = Clock::Simulated(0);
  Watched com1;
  ScriptKeyboard kb(Parse("{await COM3 5}b"), clock, nullptr);
  // Only port 1 is watched, so port 3 reads -1 and the key comes on the first poll, with no quiet
  // time to sit out.
  kb.watch_ports(com1.watch(1));
  EXPECT_EQ(kb.inkey(), "b");
  ASSERT_EQ(com1.notes.size(), 1u);
  EXPECT_EQ(com1.notes[0], "key script: {await COM3} passed over: the port is not open");
  // Without watch_ports there is nothing to ask, and the step must not block the script for good.
  ScriptKeyboard unwatched(Parse("{await COM1 5}c"), clock, nullptr);
  EXPECT_EQ(unwatched.inkey(), "c");
}

}  // namespace
}  // namespace platform
