// The KISS simulator alone: its offer to keep step, the replay as frames at
// the host's times, the transcript of the host's packets and the first
// digipeater's repeat, and the time it keeps for a host that does not step.
#include "shared/platform/kiss_simulator.h"

#include <gtest/gtest.h>

#include <sstream>

#include "shared/platform/ax25.h"

namespace {

using platform::KissSimulator;
namespace ax25 = platform::ax25;
namespace kiss = platform::kiss;

// Builds the wire bytes of a packet from its readable form: monitor line to AX.25 frame to KISS
// data on port 0. The tests use it both for what the host sends and for what it should hear.
std::string Data(const std::string& monitor_line) {
  ax25::UiFrame frame;
  EXPECT_TRUE(ax25::ParseMonitorLine(monitor_line, &frame)) << monitor_line;
  return kiss::Encode({0, kiss::Command::kData, ax25::Encode(frame)});
}
std::string Control(const std::string& text) { return kiss::Encode(kiss::step::Message(text)); }
std::string Step(double t) { return Control(std::string(kiss::step::kStepPrefix) + kiss::step::TimeText(t)); }
std::string Stepped(double t) { return Control(std::string(kiss::step::kSteppedPrefix) + kiss::step::TimeText(t)); }
const std::string kOffer = Control(std::string(kiss::step::kOffer));

struct Sim {
  explicit Sim(const std::string& replay) : sim(platform::TncEmulator::ParseReplay(replay), &transcript, &notes) {}
  // Declared before the simulator, which is given their addresses: members are built in this order
  // and destroyed in reverse, so the streams outlive it.
  std::ostringstream transcript, notes;
  KissSimulator sim;
};

TEST(KissSimulatorTest, OffersToKeepStepOnceLinkedAndUntilAnswered) {
  Sim s("@1 A>B:one\n");
  EXPECT_EQ(s.sim.output(10), "") << "no host yet";
  s.sim.linked(10);
  EXPECT_EQ(s.sim.output(10), kOffer);
  // Offers are a second apart: one at 10, none at 10.5, the next at 11.
  EXPECT_EQ(s.sim.output(10.5), "");
  EXPECT_EQ(s.sim.output(11), kOffer);
  s.sim.input(Step(0), 11.2);
  EXPECT_EQ(s.sim.output(11.2), Stepped(0));
  EXPECT_EQ(s.sim.output(20), "") << "answered: no more offers, and the host's time stands still";
}

TEST(KissSimulatorTest, EachStepSendsWhatIsDueThenSaysItIsThere) {
  Sim s("@1 A>B:one\n@2 p1 A>B:not a frame\n@2 A-1>B,C*:two\n@5 A>B:five\n");
  s.sim.linked(0);
  s.sim.output(0);
  s.sim.input(Step(0.5), 0);
  EXPECT_EQ(s.sim.output(0), Stepped(0.5));
  s.sim.input(Step(2.0), 0.01);
  // Both frames due by 2.0 go out in replay order, and the answer comes last, so a host that has
  // read it has everything up to that time. The frame at 5 stays back.
  EXPECT_EQ(s.sim.output(0.01), Data("A>B:one") + Data("A-1>B,C*:two") + Stepped(2.0));
  EXPECT_EQ(s.notes.str(), "tncsim: not an AX.25 frame, skipped: p1 A>B:not a frame\n");
  EXPECT_TRUE(s.sim.following());
  // While a host steps, the real time passed in has no say.
  EXPECT_EQ(s.sim.time(1000), 2.0);
}

TEST(KissSimulatorTest, TheHostsPacketsAreWrittenDownAndHeardBackThroughTheFirstDigipeater) {
  Sim s("");
  s.sim.linked(0);
  // Takes the first offer out of the way, so that the later comparisons see only the replies.
  s.sim.output(0);
  // Only the first packet has a digipeater still to use. The second has no path, and in the third
  // RELAY is already marked as done, so neither is heard back.
  s.sim.input(Step(10) + Data("N0CALL>KIVU,RELAY,WIDE:>Startup.") + Data("N0CALL>KIVU:>direct") +
                  Data("N0CALL>KIVU,RELAY*,WIDE:>already repeated"),
              0);
  EXPECT_EQ(s.sim.output(0), Stepped(10));
  EXPECT_EQ(s.transcript.str(),
            "@10.0 TX N0CALL>KIVU,RELAY,WIDE:>Startup.\n@10.0 TX N0CALL>KIVU:>direct\n"
            "@10.0 TX N0CALL>KIVU,RELAY*,WIDE:>already repeated\n");
  // The packet went out at 10.0 and its repeat is due 1.5 s later: not yet at 11.4, but at 11.5.
  s.sim.input(Step(11.4), 0);
  EXPECT_EQ(s.sim.output(0), Stepped(11.4));
  s.sim.input(Step(11.5), 0);
  EXPECT_EQ(s.sim.output(0), Data("N0CALL>KIVU,RELAY*,WIDE:>Startup.") + Stepped(11.5));
}

TEST(KissSimulatorTest, AHostOnARealClockGetsRealTimeFromItsAnswer) {
  Sim s("@1 A>B:one\n");
  s.sim.linked(100);
  s.sim.output(100);
  // Replay time starts with this answer at 100.5, not with the link at 100, so the frame at 1 is
  // due at 101.5.
  s.sim.input(Control(std::string(kiss::step::kReal)), 100.5);
  EXPECT_EQ(s.sim.output(101.4), "");
  EXPECT_EQ(s.sim.output(101.5), Data("A>B:one"));
}

TEST(KissSimulatorTest, AHostThatNeverAnswersGetsRealTimeAfterAWhile) {
  Sim s("@1 A>B:one\n");
  s.sim.linked(0);
  s.sim.output(0);
  s.sim.output(1);
  s.sim.output(2);
  // Replay time 0 is this moment, which puts the frame at 1 exactly one second on. Offers go on,
  // so a late host can still answer.
  EXPECT_EQ(s.sim.output(KissSimulator::kAnswerWait_s), kOffer) << "the replay starts now";
  EXPECT_EQ(s.sim.output(KissSimulator::kAnswerWait_s + 1), kOffer + Data("A>B:one"));
}

TEST(KissSimulatorTest, DamagedFramesFromTheHostAreDroppedWithANote) {
  Sim s("");
  s.sim.linked(0);
  // The length is given because the bytes contain zeros. The first frame is sound KISS but holds a
  // single byte, too short for AX.25; the second breaks off after an escape, so the KISS layer
  // itself rejects it.
  s.sim.input(std::string("\xC0\x00\x01\xC0\xC0\x00\xDB\xC0", 8), 0);
  EXPECT_EQ(s.transcript.str(), "");
  EXPECT_NE(s.notes.str().find("dropped a frame from the host: truncated"), std::string::npos) << s.notes.str();
  EXPECT_NE(s.notes.str().find("dropped damaged KISS input"), std::string::npos) << s.notes.str();
}

}  // namespace
