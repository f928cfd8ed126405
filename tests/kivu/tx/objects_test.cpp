/*
 * Exercises the path of a station's own objects from position table to air. Text conversion is
 * tested through ObjectPacket alone; the other tests write records into the tables, run TxCycle,
 * SendAllObjects or a menu on a simulated clock, then compare the tables with the packets sent.
 * The mark in column 11 decides whether and how a record is sent. Keys are pushed before the menu
 * call that reads them, and the clock is moved before the pass that should find an object due.
 */
#include "kivu/station/objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kivu/app/menus.h"
#include "kivu/model/station.h"
#include "kivu/station/tx_cycle.h"
#include "kivu/ui/xmt_menu.h"
#include "tests/kivu/tx/tnc_station.h"

namespace kivu {
namespace {

// Six letters and five blanks leave column 11 empty; Put writes the mark there.
constexpr const char* kObject = "MEETPT     221200z3944.50N/10459.20W/object";
constexpr const char* kOnAir = "N0CALL>KIVU,RELAY,WIDE:";

struct PacketCase {
  std::string record;
  std::string packet;
};

class ObjectPacketTest : public ::testing::TestWithParam<PacketCase> {};

// Column 10 is dropped, so the mark follows the nine-column name directly. A '+' goes out as '*',
// while '_' and '*' go out unchanged.
TEST_P(ObjectPacketTest, NameMarkAndTheRestWithoutTrailingBlanks) {
  EXPECT_EQ(ObjectPacket(Line80(GetParam().record)), GetParam().packet);
}

// The '%' in column 10 and the blanks at the end of the first record must both vanish. The STORM
// record is 79 characters long, 37 up to the '@' and 42 after it, and must keep its last letters.
INSTANTIATE_TEST_SUITE_P(
    Objects, ObjectPacketTest,
    ::testing::Values(
        PacketCase{"MEETPT   %+221200z3944.50N/10459.20W/object   ", "MEETPT   *221200z3944.50N/10459.20W/object"},
        PacketCase{"MEETPT    _221200z3944.50N/10459.20W/object", "MEETPT   _221200z3944.50N/10459.20W/object"},
        PacketCase{"W1AW-9    *221200z4140.00N/07240.00W>090/045/mobile",
                   "W1AW-9   *221200z4140.00N/07240.00W>090/045/mobile"},
        PacketCase{"STORM     +221200z2500.00N/08000.00W@" + std::string(40, 'x') + "yz",
                   "STORM    *221200z2500.00N/08000.00W@" + std::string(40, 'x') + "yz"}));

// Only objects go on the air here.
class ObjectsTest : public testing::TncStationTest {
 protected:
  // PosCount grows to the highest slot used and is not lowered, so slots can be filled in any
  // order.
  void Put(int slot, const std::string& record, char kind, int level, float due_s) {
    const auto i = static_cast<std::size_t>(slot);
    st().tables.PosList[i].assign(record);
    st().tables.PosList[i].setCol(11, kind);
    st().tables.PosTxLevel[i] = static_cast<std::int16_t>(level);
    st().tables.PosNextTx[i] = due_s;
    st().tables.PosCount = std::max(st().tables.PosCount, slot);
  }
  void AdvanceTo(float time_s) {
    if (time_s > now()) devices().clock.advance(time_s - now());
  }
  // The information fields of the packets sent.
  std::vector<std::string> Sent() {
    std::vector<std::string> fields;
    // A packet with a different header is kept whole, so a wrong path shows up as a mismatch.
    for (const std::string& packet : TncStationTest::Sent())
      fields.push_back(packet.starts_with(kOnAir) ? packet.substr(std::string(kOnAir).size()) : packet);
    return fields;
  }
};

TEST_F(ObjectsTest, ANewObjectRepeatsOnGrowingIntervalsUpToTheLimit) {
  Put(1, kObject, '+', 8, now());
  // Each interval is the stored level times 1.6 plus 2, at most 1200 s, and the level is that
  // interval rounded. From 8 comes 14.8, stored as 15; from 15 comes 26; from 26 comes 43.6,
  // stored as 44. From 783 the law gives 1254.8, which the limit cuts to 1200.
  const struct {
    float period_s;
    int level;
  } steps[] = {{14.8f, 15}, {26, 26},     {43.6f, 44},  {72.4f, 72},  {117.2f, 117}, {189.2f, 189},
               {304.4f, 304}, {488.4f, 488}, {782.8f, 783}, {1200, 1200}, {1200, 1200}};
  int sends = 0;
  for (const auto& step : steps) {
    const float due_s = st().tables.PosNextTx[1];
    const int level_before = st().tables.PosTxLevel[1];
    if (due_s - 0.5f > now()) {  // the first send goes at once
      AdvanceTo(due_s - 0.5f);
      TxCycle(st());
      EXPECT_EQ(st().tables.PosTxLevel[1], level_before) << "not due yet";
      EXPECT_FLOAT_EQ(st().tables.PosNextTx[1], due_s) << "not due yet";
    }
    AdvanceTo(due_s + 0.1f);  // the clock moves in ticks
    // Read before the pass because sending itself moves the clock. The summary due time lies at
    // most 600 s after this moment: with the next send 1200 s away it is pass_s + 600, not the
    // object's own due time.
    const float pass_s = now();
    TxCycle(st());
    ++sends;
    EXPECT_EQ(st().tables.PosTxLevel[1], step.level) << step.period_s;
    EXPECT_NEAR(st().tables.PosNextTx[1] - now(), step.period_s, 0.01) << step.period_s;
    EXPECT_TRUE(st().tx.ObjectsExist);
    EXPECT_FLOAT_EQ(st().tx.ObjectsDueTime, std::min(st().tables.PosNextTx[1], pass_s + 600));
  }
  EXPECT_EQ(Sent(), std::vector<std::string>(static_cast<std::size_t>(sends), "MEETPT   *221200z3944.50N/10459.20W/object"));
}

struct SwitchCase {
  const char* name;
  bool uplinks_on;
  bool xmt_enabled;
  bool forced;
  bool sent;
};

// The parameter interface is added separately because ObjectsTest already brings the googletest
// fixture base; TestWithParam would bring a second one.
class ObjectSwitchTest : public ObjectsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ObjectSwitchTest, UplinksOffSendsNothingAndTransmitOffOnlyWhenForced) {
  const SwitchCase& c = GetParam();
  Put(1, kObject, '+', 8, now());
  st().UplinksOn = c.uplinks_on;
  st().XmtEnabled = c.xmt_enabled;
  if (c.forced) st().tx.ForceXmt = "X";
  SendAllObjects(st());
  EXPECT_EQ(!Sent().empty(), c.sent) << c.name;
  // The flag follows the uplink switch alone, so objects still count as existing when transmitting
  // is off and nothing was sent.
  EXPECT_EQ(st().tx.ObjectsExist, c.uplinks_on) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Objects, ObjectSwitchTest,
                         ::testing::Values(SwitchCase{"all on", true, true, false, true},
                                           SwitchCase{"uplinks off", false, true, false, false},
                                           SwitchCase{"uplinks off, forced", false, true, true, false},
                                           SwitchCase{"transmit off", true, false, false, false},
                                           SwitchCase{"transmit off, forced", true, false, true, true}));

TEST_F(ObjectsTest, XmtObjectsForcesEveryObjectWithoutTouchingTheInterval) {
  Put(1, kObject, '+', 44, now() + 30);
  Put(2, "GONE       221200z3900.00N/10400.00W/object", '_', 117, now() + 90);
  // A '*' marks an entry heard from another station, so it stays silent although its due time has
  // come.
  Put(3, "HEARD      221200z3900.00N/10400.00W>", '*', 8, now());
  keyboard().push("O");
  XmtMenu(st());
  EXPECT_EQ(Sent(), (std::vector<std::string>{"MEETPT   *221200z3944.50N/10459.20W/object",
                                              "GONE     _221200z3900.00N/10400.00W/object"}));
  EXPECT_EQ(st().tables.PosTxLevel[1], 44);
  EXPECT_EQ(st().tables.PosTxLevel[2], 117);
  EXPECT_NEAR(st().tables.PosNextTx[1] - now(), 30, 1.5);  // only the key-up waits have passed
}

TEST_F(ObjectsTest, UplinkingAHeardEntryTwiceSendsItOnceAndThenStops) {
  Put(1, "W1AW-9     221200z4140.00N/07240.00W>090/045/mobile", '*', 0, 0);
  st().CurPos = 1;
  keyboard().push("U");
  CmdsMenu(st());
  EXPECT_EQ(st().tables.PosList[1].col(11), '+');
  // Uplinking starts the interval law at level 8, due at once, so the next pass sends it.
  EXPECT_EQ(st().tables.PosTxLevel[1], 8);
  TxCycle(st());
  keyboard().push("U");
  CmdsMenu(st());
  EXPECT_EQ(st().tables.PosList[1].col(11), '*');
  // After one send the next would be due in about 15 s, so passes 100 s apart would repeat the
  // object if the second "U" had not turned it back into a heard entry.
  for (int pass = 0; pass < 5; ++pass) {
    devices().clock.advance(100);
    TxCycle(st());
  }
  EXPECT_EQ(Sent(), std::vector<std::string>{"W1AW-9   *221200z4140.00N/07240.00W>090/045/mobile"});
  EXPECT_FALSE(st().tx.ObjectsExist);
}

TEST_F(ObjectsTest, UplinkWithObjectsOffMakesItOwnButLeavesItsTiming) {
  Put(1, kObject, '*', 304, 500);
  st().UplinksOn = false;
  // With uplinks off the mark still changes, but level 304 and due time 500 stay; with uplinks on
  // the level would start again at 8.
  UplinkEntry(st(), 1);
  EXPECT_EQ(st().tables.PosList[1].col(11), '+');
  EXPECT_EQ(st().tables.PosTxLevel[1], 304);
  EXPECT_FLOAT_EQ(st().tables.PosNextTx[1], 500);
  UplinkEntry(st(), 0);
  EXPECT_EQ(st().tables.PosList[0].col(11), '@') << "the own position is no object";
}

struct OwnObjectKillCase {
  const char* name;
  int slot;
  std::string answer;
  bool kept;
};

class ObjectKillTest : public ObjectsTest, public ::testing::WithParamInterface<OwnObjectKillCase> {};

TEST_P(ObjectKillTest, DeletingAnOwnObjectOffersAKillSentWithTheUnderscore) {
  const OwnObjectKillCase& c = GetParam();
  // Both objects are due only in 1000 s, so a packet in the single pass below can come only from
  // the kill resetting the timing.
  Put(1, "FIRST      221200z3900.00N/10400.00W/object", '+', 783, now() + 1000);
  Put(2, kObject, '+', 783, now() + 1000);
  st().CurPos = c.slot;
  keyboard().push("D");
  keyboard().push(c.answer);
  CmdsMenu(st());
  TxCycle(st());
  const std::vector<std::string> sent = Sent();
  if (c.kept) {
    EXPECT_EQ(st().tables.PosCount, 2) << c.name;
    EXPECT_EQ(st().tables.PosList[static_cast<std::size_t>(c.slot)].col(11), '_') << c.name;
    // The kill restarts the interval at 8, and its first send turns that into 14.8, stored as 15.
    EXPECT_EQ(st().tables.PosTxLevel[static_cast<std::size_t>(c.slot)], 15) << "sent at once, then repeated";
    EXPECT_EQ(sent, std::vector<std::string>{"MEETPT   _221200z3944.50N/10459.20W/object"}) << c.name;
  } else {
    EXPECT_EQ(st().tables.PosCount, 1) << c.name;
    EXPECT_TRUE(sent.empty()) << c.name;
  }
}

// The expected packet names MEETPT, so a case that keeps its object has to use slot 2. In slot 1
// the entry is deleted outright even though "Y" is waiting in the keyboard.
INSTANTIATE_TEST_SUITE_P(Objects, ObjectKillTest,
                         ::testing::Values(OwnObjectKillCase{"kill", 2, "Y", true},
                                           OwnObjectKillCase{"no kill", 2, "N", false},
                                           OwnObjectKillCase{"slot 1 is not offered", 1, "Y", false}));

}  // namespace
}  // namespace kivu
