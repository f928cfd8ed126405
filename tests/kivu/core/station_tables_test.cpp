/*
 * Drives the fixed-size station tables through adding, finding, deleting, sorting and clearing,
 * and reads the slots back by column. What belongs to one station sits at the same slot number in
 * parallel lists: LatestList with HeardHours and DigiList, PosList with PosNextTx and PosTxLevel.
 * The filled tables derive these values from the station number, so a row left behind by a move
 * shows up. Slot 0 is kept for the own station or the hour labels, and stations run from slot 1 to
 * the count. In DX cluster mode DigiList is not tied to the stations and must stay put.
 */
#include "kivu/model/station_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kivu/core/station_tables_fill.h"

namespace kivu {
namespace {

using namespace tables_test;

TEST(StationTablesFind, CallsCompareOnTheirFirstNineCharacters) {
  StationTables t;
  t.LatestList[0].assign("N0CALL    221200 >own status");
  t.LatestList[1].assign("ABCDEFGHI 221200 NEW");
  t.LatestList[2].assign("W1AW      221200 NEW");
  t.LatestList[3].assign("W1AW-1    221200 NEW");
  t.LatestList[4].assign("W1AW      221300 second copy");
  // The count is the number of the last used slot, so slots 0 to 4 are searched. In PosList, slot
  // 1 is left as a blank gap that the search has to pass over.
  t.LatestCount = 4;
  t.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W-");
  t.PosList[2].assign("ABCDEFGHI @******/0000.00N/00000.00W/000/000");
  t.PosCount = 2;
  const struct {
    const char* call;
    int latest;
    int pos;
  } cases[] = {
      {"ABCDEFGHIJ", 1, 2},   // a long call matches on its first 9 characters
      {"ABCDEFGHIXYZ", 1, 2},
      {"ABCDEFGH", -1, -1},   // a shorter call is padded, not a prefix
      {"W1AW", 2, -1},        // first match upwards wins
      {"W1AW     ", 2, -1},
      {"W1AW-1", 3, -1},
      {"N0CALL", 0, 0},       // slot 0 is searched too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindLatest(t, c.call), c.latest) << c.call;
    EXPECT_EQ(FindPos(t, c.call), c.pos) << c.call;
  }
}

// Calls that share their first eight characters ("KB1ABCD-1" .. "-9"), in
// every slot of a full table: each is found where it first stands, the
// others' near misses skipped, and a call past the count not at all.
TEST(StationTablesFind, NearMissesAnywhereInAFullTable) {
  for (int place = 0; place < kLListSize; ++place) {
    StationTables t;
    for (int i = 0; i < kLListSize; ++i) t.LatestList[static_cast<std::size_t>(i)].assign("KB1ABCD-1 221200 NEW");
    t.LatestList[static_cast<std::size_t>(place)].assign("KB1ABCD-2 221200 NEW");
    // When place is the last slot this overwrites the marked call, so KB1ABCD-2 then stands
    // nowhere and -1 is expected.
    t.LatestList[static_cast<std::size_t>(kLListSize - 1)].assign("KB1ABCD-3 221200 NEW");
    // The count ends one slot short of the last, which puts KB1ABCD-3 out of reach.
    t.LatestCount = kLListSize - 2;
    EXPECT_EQ(FindLatest(t, "KB1ABCD-2"), place == kLListSize - 1 ? -1 : place) << place;
    // With the marked call in slot 0, the first KB1ABCD-1 is the one in slot 1.
    EXPECT_EQ(FindLatest(t, "KB1ABCD-1"), place == 0 ? 1 : 0) << place;
    EXPECT_EQ(FindLatest(t, "KB1ABCD-3"), -1) << place;  // past the count
    EXPECT_EQ(FindLatest(t, "KB1ABCD"), -1) << place;
  }
}

TEST(StationTablesLatest, NewStationsGoToTheEndWithBlankRows) {
  StationTables t;
  // Text left in an unused row would be taken for the new station's, so adding has to blank both
  // rows.
  t.HeardHours[1].assign("stale");
  t.DigiList[1].assign("stale");
  EXPECT_EQ(AddLatest(t, "W1AW", "NEW", kStampSp, false), 1);
  // The eleven characters of the call are cut to nine; the stamp starts in column 11 and the text
  // in column 18.
  EXPECT_EQ(AddLatest(t, "DL1ABCDEFGH", "DXcluster user", kStampSp, false), 2);
  EXPECT_EQ(t.LatestCount, 2);
  EXPECT_EQ(t.LatestList[1].trimmed(), "W1AW      221200 NEW");
  EXPECT_EQ(t.LatestList[2].trimmed(), "DL1ABCDEF 221200 DXcluster user");
  EXPECT_TRUE(t.HeardHours[1].blank());
  EXPECT_TRUE(t.DigiList[1].blank());
}

TEST(StationTablesLatest, TheNinetyFifthStationDropsSlotOneAndKeepsRowsAligned) {
  for (bool dx_cluster_mode : {false, true}) {
    StationTables t;
    FillLatest(t, 94);
    // Copied before the add, because the expected rows are the old ones, moved down by one slot
    // or, in DX cluster mode, not moved.
    const auto digis_before = t.DigiList;
    EXPECT_EQ(AddLatest(t, "NEWCALL", "NEW", kStampSp, dx_cluster_mode), 94);
    EXPECT_EQ(t.LatestCount, 94);
    for (int slot = 1; slot <= 93; ++slot) {
      const int n = slot + 1;  // K1 has gone
      EXPECT_EQ(t.LatestList[slot].cols(1, 9), textutil::Record<9>(CallNo(n)).text());
      // The count is stored as 32 plus n % 90: K89 shows code 121, K90 a blank and K91 code 33.
      EXPECT_EQ(t.HeardHours[slot].col(1), static_cast<char>(32 + n % 90)) << slot;
      const auto& expected_digi = dx_cluster_mode ? digis_before[slot] : digis_before[slot + 1];
      EXPECT_EQ(t.DigiList[slot], expected_digi) << slot << " dx " << dx_cluster_mode;
    }
    EXPECT_EQ(t.LatestList[94].cols(1, 9), "NEWCALL  ");
    EXPECT_TRUE(t.HeardHours[94].blank());
    // In DX cluster mode slot 94 keeps its old record; otherwise the new station starts with a
    // blank one.
    EXPECT_EQ(t.DigiList[94].blank(), !dx_cluster_mode);
    EXPECT_EQ(FindLatest(t, "K1"), -1);
  }
}

TEST(StationTablesLatest, DeletingAStationClosesTheGapWithItsRows) {
  for (bool dx_cluster_mode : {false, true}) {
    StationTables t;
    FillLatest(t, 5);
    const auto before = t;
    // K2 leaves, so K3 to K5 move down to slots 2 to 4 and slot 5 is blanked.
    EXPECT_TRUE(DeleteLatest(t, 2, dx_cluster_mode));
    EXPECT_EQ(t.LatestCount, 4);
    EXPECT_EQ(t.LatestList[1], before.LatestList[1]);
    for (int slot = 2; slot <= 4; ++slot) {
      EXPECT_EQ(t.LatestList[slot], before.LatestList[slot + 1]) << slot;
      EXPECT_EQ(t.HeardHours[slot], before.HeardHours[slot + 1]) << slot;
      EXPECT_EQ(t.DigiList[slot], dx_cluster_mode ? before.DigiList[slot] : before.DigiList[slot + 1]) << slot;
    }
    EXPECT_TRUE(t.LatestList[5].blank());
    EXPECT_TRUE(t.HeardHours[5].blank());
    EXPECT_EQ(FindLatest(t, "K2"), -1);
    // Slot 5 was in use before the deletion but now lies past the count of 4. Slot 0 is refused
    // although it is inside the table.
    for (int slot : {0, 5, -1, 500}) EXPECT_FALSE(DeleteLatest(t, slot, dx_cluster_mode)) << slot;
    EXPECT_EQ(t.LatestList[0], before.LatestList[0]) << "the own status stays";
  }
}

TEST(StationTablesHeard, CountsStopAtCode127) {
  StationTables t;
  FillLatest(t, 2);
  // The filling has already counted K2 twice; an empty row starts again from a blank, code 32.
  t.HeardHours[2].assign("");
  // From 32 it takes 95 counts to reach 127, and the other 105 must change nothing. One more would
  // no longer fit where char is signed.
  for (int i = 0; i < 200; ++i) CountHeard(t, 2);
  EXPECT_EQ(t.HeardHours[2].col(1), static_cast<char>(127));
  EXPECT_EQ(t.HeardHours[2].cols(2, 23), std::string(22, ' '));
  const HourRow labels = t.HeardHours[0];
  for (int slot : {0, 3, -1, 97, 5000}) CountHeard(t, slot);  // the labels and unused rows stay
  EXPECT_EQ(t.HeardHours[0], labels);
  EXPECT_TRUE(t.HeardHours[3].blank());
}

TEST(StationTablesPos, NewEntriesHoldTheDefaultPosition) {
  StationTables t;
  int pending = -1;
  int hooked = -1;
  EXPECT_EQ(AddPos(t, "W1AW", pending, hooked), 1);
  EXPECT_EQ(t.PosList[1].trimmed(), "W1AW      @******/0000.00N/00000.00W/000/000");
  // The deletion tests write the kind character straight into column 11, so this layout has to
  // hold.
  EXPECT_EQ(t.PosList[1].col(11), '@');
  EXPECT_EQ(t.PosList[1].col(37), '/');
  EXPECT_EQ(t.PosNextTx[1], 0);
  // A new entry starts at level 8; a killed object is set back to the same value.
  EXPECT_EQ(t.PosTxLevel[1], 8);
}

TEST(StationTablesPos, EvictionMovesAnExposedTrackedStationToTheEnd) {
  for (bool tracked : {false, true}) {
    StationTables t;
    FillPos(t, 94);
    // The T in column 10 marks K2 as tracked. Once K1 is dropped, K2 would be the next to go, so
    // it is moved behind K94.
    if (tracked) t.PosList[2].setCol(10, 'T');
    // The pending slot has to follow its station: K50 ends in slot 49, or in slot 48 when K2 has
    // left the front as well.
    int pending = 50;
    int hooked = 2;
    EXPECT_EQ(AddPos(t, "NEWCALL", pending, hooked), 94);
    EXPECT_EQ(t.PosCount, 94);
    // Survivors in order: K2 at the end of the old ones when tracked, else first.
    std::vector<int> order;
    // Untracked leaves K2 to K94, tracked K3 to K94 and then K2: 93 survivors either way.
    for (int n = tracked ? 3 : 2; n <= 94; ++n) order.push_back(n);
    if (tracked) order.push_back(2);
    for (int slot = 1; slot <= 93; ++slot) {
      const int n = order[slot - 1];
      EXPECT_EQ(t.PosList[slot].cols(1, 9), textutil::Record<9>(CallNo(n)).text()) << slot;
      EXPECT_EQ(t.PosNextTx[slot], static_cast<float>(n)) << slot;
      EXPECT_EQ(t.PosTxLevel[slot], n) << slot;
    }
    EXPECT_EQ(t.PosList[93].col(10), tracked ? 'T' : ' ');
    EXPECT_EQ(t.PosList[94].cols(1, 9), "NEWCALL  ");
    EXPECT_EQ(t.PosTxLevel[94], 8);
    // The pending line still points at K50; nothing stays hooked.
    EXPECT_EQ(t.PosList[pending].cols(1, 9), textutil::Record<9>("K50").text());
    EXPECT_EQ(hooked, -1);
    EXPECT_TRUE(t.PosList[95].blank());  // the replay work slot is not touched
  }
}

// One deletion from a table of five stations. The field answer is what the confirm callback
// returns, asked tells whether the callback must have been called, and the pending pair is the
// pending slot before and after.
struct DeleteCase {
  const char* name;
  int slot;
  char kind;
  bool answer;
  DeleteOutcome outcome;
  bool asked;
  int pending_before;
  int pending_after;
};

TEST(StationTablesPos, DeleteClosesTheGapOrKillsAnOwnObject) {
  const DeleteCase cases[] = {
      {"heard station", 3, '@', true, DeleteOutcome::kDeleted, false, 5, 4},
      {"own object kept as killed", 3, '+', true, DeleteOutcome::kKilled, true, 5, 5},
      {"own object refused kill", 3, '+', false, DeleteOutcome::kDeleted, true, 5, 4},
      {"own object in slot 1", 1, '+', true, DeleteOutcome::kDeleted, false, 2, 1},
      {"restored object", 3, '*', true, DeleteOutcome::kDeleted, false, 2, 2},
      {"pending on the deleted slot", 3, '@', true, DeleteOutcome::kDeleted, false, 3, -1},
      {"no pending line", 3, '@', true, DeleteOutcome::kDeleted, false, -1, -1},
      {"slot 0 is the own position", 0, '@', true, DeleteOutcome::kNothing, false, 2, 2},
      {"beyond the count", 6, '@', true, DeleteOutcome::kNothing, false, 2, 2},
  };
  for (const DeleteCase& c : cases) {
    StationTables t;
    FillPos(t, 5);
    // The kind is written into slots 0 and 6 too, so those two are refused for their number and
    // not for their kind.
    t.PosList[c.slot].setCol(11, c.kind);
    int pending = c.pending_before;
    int hooked = 4;
    bool asked = false;
    // The callback is expected for a + in slot 3 but not in slot 1. A yes keeps the object as
    // killed, a no removes it. A pending slot above the deleted one moves down with its row (5 to
    // 4), one below it stays, and one on it becomes -1.
    const auto outcome = DeletePos(t, c.slot, [&] { asked = true; return c.answer; }, 4321.5f,
                                   pending, hooked);
    EXPECT_EQ(outcome, c.outcome) << c.name;
    EXPECT_EQ(asked, c.asked) << c.name;
    EXPECT_EQ(pending, c.pending_after) << c.name;
    if (c.outcome == DeleteOutcome::kKilled) {
      EXPECT_EQ(t.PosCount, 5) << c.name;
      EXPECT_EQ(t.PosList[c.slot].col(11), '_') << c.name;
      // A killed object keeps its slot and gets the time passed in as its next transmission, so
      // the kill can still go out.
      EXPECT_EQ(t.PosTxLevel[c.slot], 8) << c.name;
      EXPECT_EQ(t.PosNextTx[c.slot], 4321.5f) << c.name;
    } else if (c.outcome == DeleteOutcome::kDeleted) {
      EXPECT_EQ(t.PosCount, 4) << c.name;
      // The hooked slot 4 is dropped, not moved down as the pending slot is.
      EXPECT_EQ(hooked, -1) << c.name;
      EXPECT_EQ(FindPos(t, CallNo(c.slot)), -1) << c.name;
      for (int slot = c.slot; slot <= 4; ++slot) {
        EXPECT_EQ(t.PosList[slot].cols(1, 3), textutil::Record<3>(CallNo(slot + 1)).text()) << c.name;
        EXPECT_EQ(t.PosTxLevel[slot], slot + 1) << c.name;
      }
      EXPECT_TRUE(t.PosList[5].blank()) << c.name;
    } else {
      EXPECT_EQ(t.PosCount, 5) << c.name;
      EXPECT_EQ(hooked, 4) << c.name;
    }
  }
}

TEST(StationTablesOrder, OnlyAStrictlySmallerLaterKeySwaps) {
  StationTables t;
  // X and Y share a stamp; the exchange with Z reverses them.
  const char* latest[] = {"X", "221500", "Y", "221500", "Z", "221300"};
  for (int i = 0; i < 3; ++i) {
    // AddLatest takes the stamp together with its trailing blank, so the blank is added here.
    const int slot = AddLatest(t, latest[2 * i], "NEW", std::string(latest[2 * i + 1]) + " ", false);
    // Both rows carry the station's letter, which shows below whether the three lists were swapped
    // together.
    t.HeardHours[slot].assign(latest[2 * i]);
    t.DigiList[slot].assign(latest[2 * i]);
  }
  FillPos(t, 4);
  const char* pos_stamps[] = {"221200", "221100", "221200", "221000"};
  for (int i = 0; i < 4; ++i) t.PosList[i + 1].setCols(12, pos_stamps[i]);
  std::vector<std::string> notes;
  OrderLists(t, false, [&](const std::string& note) { notes.push_back(note); });
  EXPECT_EQ(notes, (std::vector<std::string>{"Ordering LATEST STATUS with latest last.",
                                             "Ordering POSITS list with latest last..."}));
  const char* latest_order[] = {"Z", "Y", "X"};
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(t.LatestList[slot].col(1), latest_order[slot - 1][0]) << slot;
    EXPECT_EQ(t.HeardHours[slot].col(1), latest_order[slot - 1][0]) << slot;
    EXPECT_EQ(t.DigiList[slot].col(1), latest_order[slot - 1][0]) << slot;
  }
  // Worked by hand from the stamps 1200 1100 1200 1000: slot 1 is exchanged with K2 and then K4,
  // giving K4 K1 K3 K2. Slot 2 is then exchanged with K2, giving K4 K2 K3 K1.
  const int pos_order[] = {4, 2, 3, 1};  // K1 and K3 share 221200 and end reversed
  for (int slot = 1; slot <= 4; ++slot) {
    EXPECT_EQ(t.PosList[slot].cols(1, 2), CallNo(pos_order[slot - 1])) << slot;
    EXPECT_EQ(t.PosTxLevel[slot], pos_order[slot - 1]) << slot;
    EXPECT_EQ(t.PosNextTx[slot], static_cast<float>(pos_order[slot - 1])) << slot;
  }
}

TEST(StationTablesOrder, DxClusterModeLeavesTheDxMessages) {
  StationTables t;
  AddLatest(t, "B", "NEW", "221500 ", true);
  AddLatest(t, "A", "NEW", "221400 ", true);
  t.DigiList[1].assign("first dx line");
  t.DigiList[2].assign("second dx line");
  // The note callback may be null. The stations change places while the DX lines stay in their
  // slots.
  OrderLists(t, true, nullptr);
  EXPECT_EQ(t.LatestList[1].col(1), 'A');
  EXPECT_EQ(t.DigiList[1].trimmed(), "first dx line");
}

TEST(StationTablesClear, EmptiesTheListsAndTheRing) {
  StationTables t;
  FillLatest(t, 10);
  FillPos(t, 10);
  bool request = false;
  AddTraffic(t, TrafficLine(1), 0, request);
  // The message sits in the last slot of the ring, so the clearing has to reach the end.
  t.MailRing[23].assign("W1AW     >K2ABC:hello");
  t.MailNext = 23;
  t.PosList[0].assign("N0CALL    own position");
  ClearAll(t);
  EXPECT_EQ(t.LatestCount, 0);
  EXPECT_EQ(t.PosCount, 0);
  EXPECT_EQ(t.TrafficCount, 0);
  EXPECT_EQ(t.MailNext, 0);
  for (int slot = 1; slot <= 10; ++slot) {
    EXPECT_TRUE(t.LatestList[slot].blank() && t.HeardHours[slot].blank() && t.PosList[slot].blank());
  }
  for (int slot = 1; slot <= 23; ++slot) EXPECT_TRUE(t.MailRing[slot].blank());
  EXPECT_EQ(t.PosList[0].trimmed(), "N0CALL    own position");
  EXPECT_EQ(AddLatest(t, "W1AW", "NEW", kStampSp, false), 1);
}

TEST(StationTablesSsidSymbol, TheSsidOrAStatusGivesTheSymbol) {
  const struct {
    const char* call;
    const char* status;  // LatestList information; "" when the station is not there
    const char* symbol;
  } cases[] = {
      {"W1AW", "", "//"},
      {"W1AW-9", "", "/>"},
      {"W1AW-1", "", "/a"},
      {"W1AW-15", "", "/v"},
      {"W1AW-16", "", "/"},   // no character for SSID 16
      {"W1AW-0", "", "//"},
      {"W1AW-", "", "//"},
      {"W1AW-12345", "", "/j"},  // two digits at most
      {"W1AW-9", "{Q}", "/Q"},
      {"W1AW-9", "{\\k}", "\\k"},
      {"W1AW-9", "{abc}", "/>"},
      {"W1AW-9", ">{Q}", "/>"},
  };
  // The SSID counts from 1 into kSymbols: 9 gives > and 15 the last character, v. Of 12345 the
  // first two digits are used, and 12 gives j. A status overrides this when it opens with braces
  // around one symbol character, or around a table character and a symbol.
  for (const auto& c : cases) {
    StationTables t;
    int pending = -1;
    int hooked = -1;
    const int slot = AddPos(t, c.call, pending, hooked);
    if (*c.status) {
      // The extra station puts the call in slot 2 of LatestList but slot 1 of PosList, so the
      // status has to be looked up by call and not by slot number.
      AddLatest(t, "OTHER", "NEW", kStampSp, false);
      const int latest = AddLatest(t, c.call, "", kStampSp, false);
      t.LatestList[latest].setCols(18, c.status);
    }
    EXPECT_EQ(SsidSymbol(t, slot, kSymbols), c.symbol) << c.call << " " << c.status;
  }
}

TEST(StationTablesSsidSymbol, SlotZeroIsTheOwnSymbol) {
  StationTables t;
  // Slot 0 takes its symbol from columns 27 and 37 of the position text, so the -9 in the call
  // does not count.
  t.PosList[0].assign("N0CALL-9  @221200z3944.50N\\10459.20Wk");
  EXPECT_EQ(SsidSymbol(t, 0, kSymbols), "\\k");
  EXPECT_EQ(SsidSymbol(t, -3, kSymbols), "//");
  EXPECT_EQ(SsidSymbol(t, 500, kSymbols), "//");
}

TEST(StationTablesBounds, CountsOutOfRangeNeverWriteOutsideATable) {
  // The last station slot is 94, so 95 is the first count that is too high.
  for (int count : {-7, 95, 96, 97, 1000}) {
    StationTables t;
    t.LatestCount = count;
    t.PosCount = count;
    t.TrafficCount = count;
    t.MailNext = count;
    int pending = -1;
    int hooked = -1;
    bool request = false;
    EXPECT_LE(AddLatest(t, "W1AW", "NEW", kStampSp, false), 94) << count;
    EXPECT_LE(AddPos(t, "W1AW", pending, hooked), 94) << count;
    EXPECT_LE(t.PosCount, 94);
    AddTraffic(t, TrafficLine(1), 0, request);
    EXPECT_LE(t.TrafficCount, 94);
    float beam_time = 0;
    int ids = 0;
    // The hour 99 is out of range as well, and MailNext must still end inside the ring.
    HourTick(t, {99, "12-22-2026", "12:00:00", 0}, beam_time, ids);
    EXPECT_GE(t.MailNext, 1);
    EXPECT_LE(t.MailNext, 23);
    // No result is checked from here on. Both callbacks are null, and DeletePos gets the odd count
    // as its slot.
    OrderLists(t, false, nullptr);
    DeletePos(t, count, nullptr, 0, pending, hooked);
    ClearAll(t);
  }
}

TEST(StationTablesText, VariableTextIsCappedAt255) {
  EXPECT_EQ(CappedText(std::string(300, 'x')).size(), 255u);
  EXPECT_EQ(CappedText("short"), "short");
  EXPECT_EQ(CappedText(""), "");
}

}  // namespace
}  // namespace kivu
