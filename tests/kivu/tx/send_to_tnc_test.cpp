/*
 * Checks what SendToTnc writes to the TNC port and how ChooseTxPath picks and sets the digipeater
 * path. A recording port keeps the text and time of each write, so tests can compare exact bytes
 * as well as pauses on the simulated clock. PathWarning is tested first as a plain function of
 * path and band, then through a beacon that shows its text on the screen. The path tests share the
 * configured path, the alternates with their percentages, and the link's record of the path in
 * force.
 */
#include "kivu/station/send_to_tnc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::RecordingPort;

class SendToTncTest : public testing::StationTest {
 protected:
  SendToTncTest() {
    // The device table takes ownership of the port; the raw pointer kept beside it is valid only
    // as long as ports[0] is not replaced.
    auto port = std::make_unique<RecordingPort>(devices().clock);
    port_ = port.get();
    devices().ports[0] = std::move(port);
  }
  RecordingPort& port() { return *port_; }
  bool Toned(double frequency_hz) {
    for (const auto& tone : tones().tones)
      if (tone.frequency_hz == frequency_hz) return true;
    return false;
  }

 private:
  RecordingPort* port_ = nullptr;
};

TEST_F(SendToTncTest, ASingleSendWithItsNoticeAndTone) {
  devices().clock.advance(7);
  SendToTnc(st(), SendKind::kSingle, ">On the air   ");
  // Trailing blanks are cut and a carriage return is added, which makes the TNC send the line.
  EXPECT_EQ(port().sent(), ">On the air\r");
  EXPECT_EQ(screen().text_at(1, 60, 20), " Sending to TNC     ");
  EXPECT_TRUE(Toned(3000));
  EXPECT_FLOAT_EQ(st().tx.LastTxTime, devices().clock.timer());
}

TEST_F(SendToTncTest, NothingShowsOrSoundsWhileDozing) {
  // Dozing suppresses the notice and the tone, but the packet itself still goes out.
  st().screen.Dozing = true;
  SendToTnc(st(), SendKind::kBeacon, ">dozing");
  EXPECT_EQ(port().sent(), ">dozing\r");
  EXPECT_TRUE(tones().tones.empty());
  EXPECT_EQ(screen().text_at(1, 60, 20), std::string(20, ' '));
}

// Stored text from other stations reaches the TNC only in converse: every
// control character, and every 8-bit byte a 7-bit TNC reads as one (0x83 is
// Ctrl-C there), goes out as a blank; CP437 letters above 159 stay.
TEST_F(SendToTncTest, NoByteReachesTheTncsCommandInterpreter) {
  st().settings.TwoPortTnc = true;
  SendToTnc(st(), SendKind::kAck, "EVIL     *-nice\x03MYCALL EVIL\x83x\x7f\x1b\x18\x16\x13\x11\x0a\x0d\xffy\xe9\xf8\x03\x03");
  // The nine bytes from 0x7f to 0xff become nine blanks; 0xff counts because without its top bit
  // it is 0x7f. The two Ctrl-C at the end turn into trailing blanks and are cut. Both copies for
  // the two-port TNC must be cleaned, while the port switches around the second copy stay as they
  // are.
  EXPECT_EQ(port().sent(), "EVIL     *-nice MYCALL EVIL x         y\xe9\xf8\r"
                           "~aEVIL     *-nice MYCALL EVIL x         y\xe9\xf8\r|A");
}

struct WarningCase {
  std::string path;
  bool hf;
  bool dual;
  std::string first_line;  // "" for no warning
};

class PathWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(PathWarningTest, WastefulPathsAreNamed) {
  const WarningCase& c = GetParam();
  const std::vector<std::string> lines = PathWarning(c.path, c.hf, c.dual);
  // Just the first line is compared, so with both ECHO and GATE in an HF path the ECHO warning has
  // to come first.
  EXPECT_EQ(lines.empty() ? "" : lines[0], c.first_line) << c.path;
}

constexpr const char* kEcho = " You have ECHO in your HF path!  Every packet from ";
constexpr const char* kHfDigi = " Do you really need to digipeat on HF?.  This cuts ";
constexpr const char* kVhfGate = " You have GATE in your VHF path!  This is bad!  HF ";
constexpr const char* kWww = " Please do not do W,W,W  unless it is very urgent! ";

// Positions count from 1 with the leading blank included. In " VIA WIDE,GATE,X" GATE starts at 11,
// too early for a dual-band warning; behind RELAY, WIDE and WIDE2 it starts at 23 and is named.
// The triple WIDE matters on VHF only.
INSTANTIATE_TEST_SUITE_P(
    SendToTnc, PathWarningTest,
    ::testing::Values(WarningCase{" VIA ECHO", true, false, kEcho},
                      WarningCase{" VIA ECHO,GATE,WIDE", true, false, kEcho},
                      WarningCase{" VIA GATE,WIDE", true, false, ""},          // GATE, at 6
                      WarningCase{" VIA W1AW,GATE,WIDE", true, false, kHfDigi},  // GATE, at 11
                      WarningCase{" VIA ECHO", false, false, ""},
                      WarningCase{" VIA WIDE,GATE,X", false, false, kVhfGate},
                      WarningCase{" VIA WIDE,GATE,X", false, true, ""},  // dual band: from 23 on
                      WarningCase{" VIA RELAY,WIDE,WIDE2,GATE,X", false, true, kVhfGate},
                      WarningCase{" VIA WIDE,WIDE,WIDE", false, false, kWww},
                      WarningCase{" VIA WIDE,WIDE,WIDE", true, false, ""},
                      WarningCase{" VIA RELAY,WIDE", false, false, ""}, WarningCase{"", false, false, ""}));

TEST_F(SendToTncTest, ABeaconWithAWastefulPathShowsTheWarningAndIsSentAnyway) {
  st().settings.TxPath = " VIA WIDE,WIDE,WIDE";
  SendToTnc(st(), SendKind::kBeacon, ">beacon");
  EXPECT_EQ(screen().text_at(7, 17, 51), kWww);
  EXPECT_EQ(screen().text_at(9, 17, 51), " of 27 TIMES! If there are 3 or more W digis here. ");
  EXPECT_TRUE(Toned(700));  // alert sound 2
  EXPECT_EQ(port().sent(), ">beacon\r");
  EXPECT_GE(port().writes[0].at_s, 0.2);  // after the warning's pause
}

TEST_F(SendToTncTest, OnlyBeaconsAreChecked) {
  st().settings.TxPath = " VIA WIDE,WIDE,WIDE";
  // The path is the same wasteful one as in the beacon test, so the kind of send alone keeps the
  // warning away.
  SendToTnc(st(), SendKind::kAck, ":N0AB     :ack1");
  EXPECT_EQ(screen().text_at(7, 17, 51), std::string(51, ' '));
  EXPECT_FALSE(Toned(700));
}

struct TwoPortCase {
  SendKind kind;
  int hf_band;
  int dual_port;
  std::string sent;
};

class SendToTncTwoPortTest : public SendToTncTest, public ::testing::WithParamInterface<TwoPortCase> {};

// The text goes out once, then a switch to the other port, the text again, and a switch back.
TEST_P(SendToTncTwoPortTest, TheSecondSendGoesOutOnTheOtherPort) {
  const TwoPortCase& c = GetParam();
  st().settings.TwoPortTnc = true;
  st().settings.HfBand = c.hf_band;
  st().settings.DualPortTnc = *FromFileNumber<DualPortModel>(c.dual_port);
  // An empty path keeps the beacon case free of a path warning.
  st().settings.TxPath = "";
  SendToTnc(st(), c.kind, "ack1 ");
  EXPECT_EQ(port().sent(), c.sent);
}

// HfBand -1 and 0 swap the order of the two switches, and model 2 uses "|0" where model 1 uses
// "~a". A single send is written once, without any switch.
INSTANTIATE_TEST_SUITE_P(SendToTnc, SendToTncTwoPortTest,
                         ::testing::Values(TwoPortCase{SendKind::kAck, -1, 1, "ack1\r|Aack1\r~a"},
                                           TwoPortCase{SendKind::kAck, 0, 1, "ack1\r~aack1\r|A"},
                                           TwoPortCase{SendKind::kAck, -1, 2, "ack1\r|Aack1\r|0"},
                                           TwoPortCase{SendKind::kAck, 0, 2, "ack1\r|0ack1\r|A"},
                                           TwoPortCase{SendKind::kBeacon, 0, 2, "ack1\r|0ack1\r|A"},
                                           TwoPortCase{SendKind::kSingle, 0, 2, "ack1\r"}));

class ChooseTxPathTest : public SendToTncTest {
 protected:
  // The names refer to saved paths: WW stands for " VIA WIDE,WIDE" and NO for " VIA NONE". Each
  // test sets its own percentages.
  ChooseTxPathTest() {
    st().settings.AltPaths[1] = "WW";
    st().settings.AltPaths[2] = "NO";
  }
};

TEST_F(ChooseTxPathTest, TheSamePathChangesNothing) {
  ChooseTxPath(st(), true);
  EXPECT_EQ(st().link.TxPath, " VIA RELAY,WIDE");
  // The path is already in force, so the TNC is not taken out of converse mode.
  EXPECT_EQ(port().sent(), "");
}

TEST_F(ChooseTxPathTest, LaterAlternatesWinAndTheTncGetsThePath) {
  st().settings.AltPathPct[1] = 100;
  ChooseTxPath(st(), true);
  EXPECT_EQ(st().link.TxPath, " VIA WIDE,WIDE");
  EXPECT_EQ(st().link.PathInForce, " VIA WIDE,WIDE");
  // Ctrl-C brings the TNC to command mode, UN sets destination and path, and conv returns it to
  // converse; without the last step later packets would be read as commands.
  EXPECT_EQ(port().sent(), "\x03UN KIVU VIA WIDE,WIDE\rconv\r");
  st().settings.AltPathPct[2] = 100;
  ChooseTxPath(st(), true);
  // Both alternates are now certain to be drawn, and the later entry replaces the earlier one.
  EXPECT_EQ(st().link.TxPath, " VIA NONE");
}

// Alternates drawn with the seeded random numbers: 30 % and 20 % of the
// packets, the rest on the configured path.
TEST_F(ChooseTxPathTest, AlternatesAreDrawnWithTheirPercentages) {
  st().settings.AltPathPct[1] = 30;
  st().settings.AltPathPct[2] = 20;
  // The fixed seed makes the draws repeatable, so the tolerances below cannot fail by chance from
  // run to run.
  st().platform.random.randomize(12345);
  int wide = 0;
  int none = 0;
  constexpr int kDraws = 400;
  for (int i = 0; i < kDraws; ++i) {
    ChooseTxPath(st(), true);
    wide += st().link.TxPath == " VIA WIDE,WIDE";
    none += st().link.TxPath == " VIA NONE";
  }
  // NO replaces WW when both are drawn: 20 % NO, 30 % x 80 % = 24 % WW.
  EXPECT_NEAR(none, kDraws * 0.20, kDraws * 0.06);
  EXPECT_NEAR(wide, kDraws * 0.24, kDraws * 0.06);
}

TEST_F(ChooseTxPathTest, AChangeWaitsUntilFiveSecondsAfterTheLastSend) {
  devices().clock.advance(10);
  SendToTnc(st(), SendKind::kSingle, ">x");
  // Saved before the record is cleared, so that writes[0] below is the first byte of the path
  // change.
  const double sent_s = port().writes.back().at_s;
  devices().clock.advance(2);
  port().writes.clear();
  // The new path is set by hand and the call is told with false not to draw one. Two seconds have
  // passed since the send, so about three more must go by before Ctrl-C.
  st().link.TxPath = " VIA WIDE";
  ChooseTxPath(st(), false);
  EXPECT_EQ(screen().text_at(1, 60, 20), "Pause, changing DIGI");
  ASSERT_FALSE(port().writes.empty());
  EXPECT_EQ(port().writes[0].text, "\x03");
  EXPECT_GE(port().writes[0].at_s, sent_s + 4.9);
  EXPECT_LT(port().writes[0].at_s, sent_s + 5.3);
  EXPECT_EQ(st().link.PathInForce, " VIA WIDE");
}

TEST_F(ChooseTxPathTest, UnknownNamesAreSkipped) {
  // Although drawn every time, a name without a saved path leaves the configured path in place.
  st().settings.AltPaths[1] = "ZZ";
  st().settings.AltPathPct[1] = 100;
  ChooseTxPath(st(), true);
  EXPECT_EQ(st().link.TxPath, " VIA RELAY,WIDE");
  std::string path;
  EXPECT_TRUE(NamedPathText(st(), "RW", &path));
  EXPECT_EQ(path, " VIA RELAY,WIDE");
  EXPECT_FALSE(NamedPathText(st(), "*", &path));
}

}  // namespace
}  // namespace kivu
