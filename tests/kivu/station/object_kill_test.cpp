// Kills of objects and items heard on the air, and whose they are to kill.
#include "kivu/decode/object_kill.h"

#include <gtest/gtest.h>

#include <string>

#include "kivu/model/station_tables.h"
#include "tests/kivu/link/decode_harness.h"

namespace kivu {
namespace {

// The kill logic is checked in three stages. ReadKill takes the information field of a packet and
// gives the killed name, padded to nine, and whether it was an object or an item. JudgeKill then
// weighs the entry's kind and its placed-by mark against the sender's call. The last test joins
// the two sides: it receives real packets and reads kind and mark back from the stored records, so
// that decoder and judge cannot drift apart on the mark's form or its columns.
struct KillCase {
  const char* name;
  std::string info;
  const char* killed;  // the name (9) killed, "" for no kill
  KilledEntry entry = KilledEntry::kObject;
};

class ReadKillTest : public ::testing::TestWithParam<KillCase> {};

TEST_P(ReadKillTest, FindsTheKilledName) {
  const std::optional<HeardKill> kill = ReadKill(GetParam().info);
  if (std::string(GetParam().killed).empty()) {
    // The name is streamed only when the check fails, which is when there is a value to read.
    EXPECT_FALSE(kill.has_value()) << kill->name;
    return;
  }
  ASSERT_TRUE(kill.has_value());
  EXPECT_EQ(kill->name, GetParam().killed);
  EXPECT_EQ(kill->entry, GetParam().entry);
}

// An object's name has fixed width, so its "_" must be the tenth character after the ";". An
// item's name ends at the first "!" or "_", whichever comes first: ")AID#2!...a_b" is live despite
// its later "_". Item names of 2 and 10 characters are refused, 9 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Infos, ReadKillTest,
    ::testing::Values(
        KillCase{"Object", ";LEADER   _221200z4500.00N/09300.00W>", "LEADER   "},
        KillCase{"ObjectCompressed", ";LEADER   _221200z/5L!!<*e7>   ", "LEADER   "},
        KillCase{"ObjectJustTheMark", ";LEADER   _", "LEADER   "},
        KillCase{"Item", ")AID#2_4500.00N/09300.00W-", "AID#2    ", KilledEntry::kItem},
        // The compressed block may hold "!": the name still ends at the "_".
        KillCase{"ItemCompressed", ")AID#2_A5L!!<*e7>   ", "AID#2    ", KilledEntry::kItem},
        KillCase{"ItemNineCharacters", ")ABCDEFGHI_4500.00N/09300.00W-", "ABCDEFGHI", KilledEntry::kItem},
        KillCase{"LiveObject", ";LEADER   *221200z4500.00N/09300.00W>", ""},
        KillCase{"LiveItem", ")AID#2!4500.00N/09300.00W-", ""},
        KillCase{"LiveItemWithUnderscoreLater", ")AID#2!4500.00N/09300.00W-a_b", ""},
        KillCase{"ItemNameTooShort", ")AB_4500.00N/09300.00W-", ""},
        KillCase{"ItemNameTooLong", ")ABCDEFGHIJ_4500.00N/09300.00W-", ""},
        KillCase{"ItemWithoutMark", ")AID#2 4500.00N/09300.00W-", ""},
        KillCase{"ObjectTooShort", ";LEADER", ""},
        KillCase{"ObjectMarkMisplaced", ";LEADER_   *221200z4500.00N/09300.00W>", ""},
        KillCase{"ControlInObjectName", ";LEA\x03ER   _221200z4500.00N/09300.00W>", ""},
        KillCase{"ControlInItemName", ")AI\nD#2_4500.00N/09300.00W-", ""},
        KillCase{"StationGone", "-4500.00N/09300.00W-", ""}, KillCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<KillCase>& p) { return std::string(p.param.name); });

TEST(JudgeKill, TheStationThatPlacedTheEntryMarksItKilled) {
  // The mark "<OBJ>" fits KB9OBJ, and blanks padding the call make no difference.
  EXPECT_EQ(JudgeKill(KillTarget{'*', "<OBJ>"}, "KB9OBJ   "), KillVerdict::kMarkKilled);
  EXPECT_EQ(JudgeKill(KillTarget{'*', "<OBJ>"}, "KB9OBJ"), KillVerdict::kMarkKilled);
  // Killed already: killed again, nothing more.
  EXPECT_EQ(JudgeKill(KillTarget{kKilledKind, "<OBJ>"}, "KB9OBJ"), KillVerdict::kMarkKilled);
}

TEST(JudgeKill, AnyOtherStationChangesNothing) {
  EXPECT_EQ(JudgeKill(KillTarget{'*', "<OBJ>"}, "KB9XYZ"), KillVerdict::kNotTheOwner);
  EXPECT_EQ(JudgeKill(KillTarget{'*', "     "}, "KB9OBJ"), KillVerdict::kNotTheOwner);  // no mark: not a heard object
  // A station's record has ordinary comment text where an object has its mark, so the kind has to
  // be checked too.
  EXPECT_EQ(JudgeKill(KillTarget{'@', "comme"}, "KB9OBJ"), KillVerdict::kNotTheOwner);  // a station of that name
}

TEST(JudgeKill, OurOwnObjectsAreOursToKill) {
  // The mark would fit the sender, yet the kind alone refuses: a packet from the air cannot kill
  // an object of our own.
  EXPECT_EQ(JudgeKill(KillTarget{'+', "<OBJ>"}, "KB9OBJ"), KillVerdict::kNotTheOwner);
  EXPECT_EQ(JudgeKill(KillTarget{'_', "<OBJ>"}, "KB9OBJ"), KillVerdict::kNotTheOwner);
}

TEST(JudgeKill, AnEntryWeDoNotHaveIsAnUnknownObject) {
  // Having no entry gets a verdict of its own, so a caller can tell it from a refused kill.
  EXPECT_EQ(JudgeKill(std::nullopt, "KB9OBJ"), KillVerdict::kUnknown);
}

// The mark compared is the one the object decoder writes into the record.
class PlacedByTest : public testing::DecodeStationTest {};

TEST_F(PlacedByTest, IsTheMarkAHeardObjectsRecordCarries) {
  Receive("KB9OBJ>KIVU:;LEADER   *221200z4500.00N/09300.00W>Race leader");
  Receive("KB9OBJ>KIVU:)AID#2!4500.00N/09300.00W-First aid");
  const StationTables& t = st().tables;
  for (const char* name : {"LEADER   ", "AID#2    "}) {
    const int slot = FindPos(t, name);
    // Slot 0 is the own station, so a received entry has to be at 1 or above.
    ASSERT_GE(slot, 1) << name;
    const Line80& record = t.PosList[static_cast<std::size_t>(slot)];
    // col() counts from 1 and substr() from 0: the kind is column 11, the mark columns 76 to 80.
    const KillTarget target{record.col(11), record.view().substr(75, 5)};
    EXPECT_EQ(target.placed_by, PlacedByMark("KB9OBJ   ")) << record.view();
    EXPECT_EQ(JudgeKill(target, "KB9OBJ   "), KillVerdict::kMarkKilled);
    EXPECT_EQ(JudgeKill(target, "KB9XYZ   "), KillVerdict::kNotTheOwner);
  }
}

}  // namespace
}  // namespace kivu
