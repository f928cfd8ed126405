/*
 * Checks when the station's own status and position beacons go out and what they say. The interval
 * law is tried first on its own, through NextTime with plain numbers. The other tests run a whole
 * station: they move the simulated clock, call TxCycle, one beacon or the XMT menu, then compare
 * the frames from the TNC emulator's transcript and the periods and due times kept in st().tx. The
 * clock has to be moved past a due time before the call, because a beacon that is not yet due is
 * passed over.
 */
#include "kivu/station/beacons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivu/station/tx_cycle.h"
#include "kivu/ui/status_entry.h"
#include "kivu/ui/xmt_menu.h"
#include "tests/kivu/tx/tnc_station.h"

namespace kivu {
namespace {

// start_s is the period before the first call; periods_s are the results expected from successive
// calls.
struct SequenceCase {
  float start_s;
  std::vector<float> periods_s;
};

class NextTimeSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(NextTimeSequenceTest, IntervalsDoubleUpToTheLimitOfTheDefaultPath) {
  float period_s = GetParam().start_s;
  for (float expected_s : GetParam().periods_s) {
    // Each result is fed back in, and the law is twice the period plus 2: 8 gives 18, then 38, and
    // so on to 638. The next would be 1278, but two path items allow 2 * 600 = 1200, where it
    // stays. The last argument is the current time, so the due time is 100 plus the new period.
    const NextDue next = NextTime(period_s, 2, 1, true, " VIA RELAY,WIDE", 1800, 100);
    EXPECT_FLOAT_EQ(next.period_s, expected_s);
    EXPECT_FLOAT_EQ(next.due_s, 100 + expected_s);
    period_s = next.period_s;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Beacons, NextTimeSequenceTest,
    ::testing::Values(SequenceCase{8, {18, 38, 78, 158, 318, 638, 1200, 1200}},      // status
                      SequenceCase{4, {10, 22, 46, 94, 190, 382, 766, 1200, 1200}}));  // position

struct LimitCase {
  std::string path;
  float max_secs;
  float limit_s;
};

class NextTimeLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(NextTimeLimitTest, TheLimitIs600SecondsAPathItemAtMostMaxSecs) {
  const LimitCase& c = GetParam();
  // Starting at 5000 takes the law far past each limit, so the result is the limit itself. Four
  // items would allow 2400 and are held to 1800; an empty path counts as one item. With the flag
  // false no limit applies: 2 * 5000 + 2 = 10002.
  EXPECT_FLOAT_EQ(NextTime(5000, 2, 1, true, c.path, c.max_secs, 0).period_s, c.limit_s) << c.path;
  EXPECT_FLOAT_EQ(NextTime(5000, 2, 1, false, c.path, c.max_secs, 0).period_s, 10002) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Beacons, NextTimeLimitTest,
                         ::testing::Values(LimitCase{" VIA RELAY,WIDE", 1800, 1200},
                                           LimitCase{" VIA WIDE", 1800, 600},
                                           LimitCase{"", 1800, 600},
                                           LimitCase{" VIA RELAY,WIDE", 300, 300},
                                           LimitCase{" VIA A,B/C,D,E", 1800, 1200},  // commas after "/" do not count
                                           LimitCase{" VIA A,B,C,D", 1800, 1800}));

// A station on the TNC emulator: its transcript shows what went on the air.
class BeaconTest : public testing::TncStationTest {
 protected:
  explicit BeaconTest(std::int64_t start = kNoon) : TncStationTest(start) { StartTxClocks(st()); }
  bool BottomShows(const std::string& text) {
    return screen().text_row(st().screen.Lines).find(text) != std::string::npos;
  }
};

TEST_F(BeaconTest, TheFirstPositionGoesAfterTwoSecondsAndTheStatusAfterEight) {
  // At 3 s the position is due and the status is not. That first position sets a period of 10 s,
  // so at 9 s just the status is due and two frames are sent in all.
  devices().clock.advance(3);
  TxCycle(st());
  devices().clock.advance(6);
  TxCycle(st());
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u) << Transcript();
  EXPECT_EQ(sent[0], "N0CALL>KIVU,RELAY,WIDE:@221200z3944.50N/10459.20W>Home QTH");
  EXPECT_EQ(sent[1], "N0CALL>KIVU,RELAY,WIDE:>221200zOn the air");
}

TEST_F(BeaconTest, TheStatusBeaconHandsTheTncItsCallPathAndPendingCommand) {
  st().link.PendingTncCmd = "BT !3944.50N/10459.20W>KIVU QRT @221200z";
  devices().clock.advance(9);
  StatusBeacon(st());
  const std::string transcript = Transcript();
  std::size_t at = 0;
  for (const char* step : {"CMD MYCALL N0CALL", "CMD BT !3944.50N/10459.20W>KIVU QRT @221200z",
                           "CMD UN KIVU VIA RELAY,WIDE", "CMD conv", "TX N0CALL>KIVU,RELAY,WIDE:>221200zOn the air"}) {
    // Each search starts where the previous step was found, so a step that came too early is
    // reported as missing.
    at = transcript.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << " missing in order:\n" << transcript;
  }
  EXPECT_TRUE(st().link.PendingTncCmd.empty());
  EXPECT_FLOAT_EQ(st().tx.StatusPeriod, 602);  // 300 doubled and 2, under the 1200 s limit
  EXPECT_FLOAT_EQ(st().tx.NextStatusTime, now() + 602);
}

TEST_F(BeaconTest, ANewStatusGoesAtOnceThenAfter18And38Seconds) {
  // The answer is typed before the call, since the test keyboard counts as finished once it is
  // empty.
  type("QRV 146.52\r");
  EnterStatus(st());
  EXPECT_EQ(st().tables.LatestList[0].trimmed(), "N0CALL    000000 >221200zQRV 146.52");
  // Entering a status leaves the period at 8 and the beacon due at once, so this pass sends it and
  // sets 2 * 8 + 2 = 18.
  TxCycle(st());
  EXPECT_FLOAT_EQ(st().tx.StatusPeriod, 18);
  devices().clock.advance(17);
  TxCycle(st());  // not due yet
  EXPECT_FLOAT_EQ(st().tx.StatusPeriod, 18);
  devices().clock.advance(2);
  TxCycle(st());
  EXPECT_FLOAT_EQ(st().tx.StatusPeriod, 38);
  std::vector<std::string> status;
  // Position beacons fall due in these 19 s as well; ":>" picks out the status frames.
  for (const std::string& p : Sent())
    if (p.find(":>") != std::string::npos) status.push_back(p);
  EXPECT_EQ(status, std::vector<std::string>(2, "N0CALL>KIVU,RELAY,WIDE:>221200zQRV 146.52"));
}

TEST_F(BeaconTest, NoneGivesABlankStatus) {
  type("none\r");
  EnterStatus(st());
  EXPECT_EQ(st().tables.LatestList[0].cols(18, 27), ">221200z  ");
  EXPECT_FLOAT_EQ(st().tx.StatusPeriod, 8);
}

TEST_F(BeaconTest, AChangedCommentRestartsThePositionIntervalAndQueuesTheTncBeacon) {
  devices().clock.advance(3);
  PositionBeacon(st());  // the first text is a change from nothing
  EXPECT_FLOAT_EQ(st().tx.PositPeriod, 10);
  EXPECT_EQ(st().link.PendingTncCmd, "BT !3944.50N/10459.20W>KIVU QRT @221200z");
  st().link.PendingTncCmd.clear();
  // 11 s here and 23 s below are each one second past the period just set, so the beacon is due
  // both times.
  devices().clock.advance(11);
  PositionBeacon(st());  // unchanged: the interval grows
  EXPECT_FLOAT_EQ(st().tx.PositPeriod, 22);
  EXPECT_TRUE(st().link.PendingTncCmd.empty());
  // Column 48 lies in the comment, behind the symbol in 37. The change restarts the interval from
  // 4, giving 10 again, while the queued command stays the same because it carries no comment.
  st().tables.PosList[0].setCols(48, "Mobile");
  devices().clock.advance(23);
  PositionBeacon(st());
  EXPECT_FLOAT_EQ(st().tx.PositPeriod, 10);
  EXPECT_FLOAT_EQ(st().tx.NextPositTime, now() + 10);
  EXPECT_EQ(st().link.PendingTncCmd, "BT !3944.50N/10459.20W>KIVU QRT @221200z");
}

TEST_F(BeaconTest, WithAGpsAttachedAChangeRestartsAtHalfTheDevicePeriod) {
  st().settings.AuxGps = 1;
  st().settings.DeviceTxPeriod = 100;
  devices().clock.advance(3);
  PositionBeacon(st());
  EXPECT_FLOAT_EQ(st().tx.PositPeriod, 102);  // 50 doubled and 2
}

TEST_F(BeaconTest, AnUnknownOwnPositionIsNotSentButItsTimerRuns) {
  // Zeroing the latitude is enough to make the position unknown; the longitude is left as it was.
  st().tables.PosList[0].setCols(19, "0000.00");
  devices().clock.advance(3);
  PositionBeacon(st());
  EXPECT_TRUE(Sent().empty());
  EXPECT_GT(st().tx.NextPositTime, now());
  EXPECT_TRUE(st().link.PendingTncCmd.empty());
}

TEST_F(BeaconTest, ASlaveStationSendsNothing) {
  st().settings.NetRole = NetPart::kSlave;
  devices().clock.advance(9);
  TxCycle(st());
  st().tx.ForceXmt = "X";
  TxCycle(st());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(BeaconTest, TransmissionOffSendsNothingButTheXmtMenuForcesIt) {
  st().XmtEnabled = false;
  devices().clock.advance(9);
  TxCycle(st());  // neither beacon goes
  type("S");
  XmtMenu(st());
  EXPECT_EQ(Sent(), std::vector<std::string>{"N0CALL>KIVU,RELAY,WIDE:>221200zOn the air"});
}

TEST_F(BeaconTest, TheSpaceFormCarriesTheSymbolAndStatusText) {
  st().settings.SpaceMode = 1;
  devices().clock.advance(9);
  StatusBeacon(st());
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // In this form the symbol stands between the brackets and there is no time stamp.
  EXPECT_TRUE(sent[0].ends_with(":]>[On the air")) << sent[0];
}

TEST_F(BeaconTest, TheTemporaryWeatherSymbolReturnsToSlashAfterHalfAnHour) {
  st().tables.PosList[0].setCol(37, '_');
  st().tx.TempWxSymbolTime = now();
  // 1000 s is short of the 1800 s limit and the second step, to 2000 s, is past it. The symbol is
  // put back by the position beacon itself.
  devices().clock.advance(1000);
  PositionBeacon(st());
  EXPECT_EQ(st().tables.PosList[0].col(37), '_');
  devices().clock.advance(1000);
  PositionBeacon(st());
  EXPECT_EQ(st().tables.PosList[0].col(37), '/');
}

TEST_F(BeaconTest, TwoXmtCommandsFiveSecondsApartRefuseTheSecond) {
  type("S");
  XmtMenu(st());
  devices().clock.advance(5);
  type("S");
  XmtMenu(st());
  // The wait shown is what remains of 8 s since the last command: 8 - 5 = 3.
  EXPECT_TRUE(BottomShows(" XMT aborted.  You are transmitting too rapidly.  (Wait 3 secs)..."))
      << screen().text_row(st().screen.Lines);
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(BeaconTest, AnXmtAfterNineSecondsIsTaken) {
  type("P");
  XmtMenu(st());
  devices().clock.advance(9);
  type("P");
  XmtMenu(st());
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_TRUE(st().tx.ForceXmt.empty());
}

class MidnightTest : public BeaconTest {
 protected:
  // The clock starts ten seconds before midnight, at second 86390 of the day.
  MidnightTest() : BeaconTest(kNoon + 12 * 3600 - 10) {}
};

TEST_F(MidnightTest, DueTimesBecomeTimesOfTheNewDay) {
  st().XmtEnabled = false;
  st().tables.OutMsgPeriod[1] = 30;
  // The clock counts seconds of the day and starts again at 0, so a due time such as 86395 left as
  // it is would hold its item back for almost a day. After midnight the message is due at 30, its
  // period, and the position at 8, its PosTxLevel.
  st().tables.OutMsgNextTx[1] = 86395;
  st().tables.PosCount = 1;
  st().tables.PosTxLevel[1] = 8;
  st().tables.PosNextTx[1] = 86399;
  // This pass belongs to the old day; the one after the clock has moved on meets the smaller time
  // and rebases the due times.
  TxCycle(st());
  EXPECT_FLOAT_EQ(st().tx.NextStatusTime, now() + 8);
  devices().clock.advance(15);
  ASSERT_LT(now(), 60);
  TxCycle(st());
  EXPECT_FLOAT_EQ(st().tx.NextStatusTime, 300);
  EXPECT_FLOAT_EQ(st().tx.NextPositTime, 30);
  EXPECT_FLOAT_EQ(st().tables.OutMsgNextTx[1], 30);
  EXPECT_FLOAT_EQ(st().tables.PosNextTx[1], 8);
}

}  // namespace
}  // namespace kivu
