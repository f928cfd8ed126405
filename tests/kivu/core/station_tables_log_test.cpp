/*
 * Checks how the traffic log, the rows of heard counts and the mail ring change as lines come in
 * and hours pass. The cases on bare tables drive them through AddTraffic, AddStatusLine or
 * HourTick and read the slots back by column. The save request, the beam time and the id count are
 * passed in by reference, so a case owns them and can watch them change. The last test goes
 * through RunHourTick instead, where the station fixture supplies the clock and the counters.
 */
#include "kivu/model/station_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/kivu/core/station_tables_fill.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using namespace tables_test;

TEST(StationTablesTraffic, AFullLogDropsItsOldestLineAndAsksForASave) {
  const struct {
    const char* name;
    int marker_line;  // traffic line number the marker holds; 0 none written yet
    bool request;
  } cases[] = {
      {"never written", 0, true},
      {"marker in slot 1", 1, true},
      {"marker in slot 2", 2, true},
      {"marker later", 40, false},
  };
  for (const auto& c : cases) {
    StationTables t;
    bool request = false;
    // Ninety-four lines fill slots 1 to 94 without a drop, so no save may be asked for yet.
    for (int n = 1; n <= 94; ++n) AddTraffic(t, TrafficLine(n), 0, request);
    EXPECT_FALSE(request) << c.name;
    if (c.marker_line > 0) t.LogMarker = TrafficLine(c.marker_line);
    EXPECT_TRUE(AddTraffic(t, TrafficLine(95), 0, request).stored);
    EXPECT_EQ(request, c.request) << c.name;
    EXPECT_EQ(t.TrafficCount, 94) << c.name;
    EXPECT_EQ(t.TrafficLog[1].trimmed(), TrafficLine(2)) << c.name;
    EXPECT_EQ(t.TrafficLog[93].trimmed(), TrafficLine(94)) << c.name;
    EXPECT_EQ(t.TrafficLog[94].trimmed(), TrafficLine(95)) << c.name;
  }
}

TEST(StationTablesTraffic, PrinterLoggingPicksLinesByKind) {
  const struct {
    const char* info;
    int flags;
    bool printed;
  } cases[] = {
      {":W1AW     :hello{12", kPrintMessages, true},
      {":W1AW     :hello{12", kPrintStatus, false},
      {":BLN1     :bulletin text", kPrintMessages, false},
      {">on the air", kPrintStatus, true},
      {"@221200z3944.50N/10459.20W-", kPrintStatus, true},
      {"/221200z3944.50N/10459.20W-", kPrintStatus | kPrintMessages, true},
      {">on the air", kPrintMessages, false},
      {"T#005,199,000,255,073,123,01101001", 0x7f, false},
      {"}DX de W1AW", 0x7f, false},
  };
  // 0x7f sets the low seven flag bits, yet the T# and } lines still give an empty print text.
  for (const auto& c : cases) {
    StationTables t;
    bool request = false;
    // Call and stamp fill columns 1 to 17, so the kind character stands in column 18. The three
    // blanks at the end must be gone from the print text.
    const std::string line = std::string("W1AW      221200 ") + c.info + "   ";
    const TrafficStored stored = AddTraffic(t, line, c.flags, request);
    EXPECT_EQ(stored.print_text, c.printed ? line.substr(0, line.size() - 3) : "") << c.info;
  }
}

TEST(StationTablesTraffic, ARepeatedStatusGivesOneLine) {
  const struct {
    const char* second;
    int lines;
  } cases[] = {
      {"W1AW      221200 >on the air since noon today", 1},
      {"W1AW      221205 >on the air since noon today", 1},           // only the stamp differs
      {"W1AW      221200 >on the air since noon tomorrow x", 1},      // differs past column 42
      {"W1AW      221200 >on the air since NOON today", 2},
      {"W1AW      221200 >gone", 2},
  };
  for (const auto& c : cases) {
    StationTables t;
    bool request = false;
    EXPECT_TRUE(AddStatusLine(t, "W1AW      221200 >on the air since noon today", 0, request).stored);
    AddStatusLine(t, c.second, 0, request);
    EXPECT_EQ(t.TrafficCount, c.lines) << c.second;
  }
}

TEST(StationTablesHourTick, RowsShiftAndTheLabelOfTheNewHourLeads) {
  StationTables t;
  // An hour label is the character 32 plus the hour, newest first: 11 and 10 are stored as + and
  // *.
  t.HeardHours[0].assign(std::string(1, static_cast<char>(32 + 11)) + static_cast<char>(32 + 10));
  t.HeardHours[1].assign("ABCDEFGHIJKLMNOPQRSTUVW");
  // No station was added, yet rows 1 and 97 must shift: the tick does not stop at LatestCount.
  t.HeardHours[97].assign("!");
  float beam_time = 0;
  int ids = 7;
  HourTick(t, {12, "12-22-2026", "12:00:03", 43203}, beam_time, ids);
  EXPECT_EQ(t.HeardHours[0].cols(1, 3), std::string() + char(32 + 12) + char(32 + 11) + char(32 + 10));
  EXPECT_EQ(t.HeardHours[1].text(), " ABCDEFGHIJKLMNOPQRSTUV");  // the oldest hour drops off
  EXPECT_EQ(t.HeardHours[97].cols(1, 2), " !");
  EXPECT_EQ(ids, 0);
}

TEST(StationTablesHourTick, ABeamHeadingIsCancelledAfterThreeHours) {
  const struct {
    float beam_time;
    float now;
    bool cancelled;
  } cases[] = {
      {0, 50000, false},            // no bearing entered
      {1000, 11800, false},         // exactly three hours
      {1000, 11801, true},
      {80000, 7000, true},          // across midnight: 13400 s
      {80000, 1000, false},
  };
  for (const auto& c : cases) {
    StationTables t;
    t.PosList[0].assign("N0CALL    @221200z3944.50N\\10459.20W\\/270/988/DFreport");
    const std::string before = t.PosList[0].text();
    // Both times are seconds since midnight, and 0 means no bearing. From 1000 to 11801 is 10801
    // s, one more than three hours. A now below beam_time has passed midnight, so 80000 to 1000
    // counts as 7400 s.
    float beam_time = c.beam_time;
    int ids = 0;
    HourTick(t, {1, "12-22-2026", "01:00:00", c.now}, beam_time, ids);
    if (c.cancelled) {
      // Call, stamp, position and symbol in columns 1 to 37 survive; the notice starts where the
      // bearing stood.
      EXPECT_EQ(t.PosList[0].cols(1, 37), before.substr(0, 37));
      EXPECT_EQ(t.PosList[0].cols(38, 72), "Beam heading canceled after 3 hours");
      EXPECT_EQ(beam_time, 0);
    } else {
      EXPECT_EQ(t.PosList[0].text(), before) << c.now;
      EXPECT_EQ(beam_time, c.beam_time);
    }
  }
}

TEST(StationTablesHourTick, TwoTicksInARowShareOneMailSlot) {
  StationTables t;
  float beam_time = 0;
  int ids = 0;
  const auto tick = [&](const char* time) { HourTick(t, {1, "12-22-2026", time, 3600}, beam_time, ids); };
  tick("01:00:00");
  EXPECT_EQ(t.MailNext, 1);
  EXPECT_EQ(t.MailRing[1].trimmed(), "TIME * TICK:12-22-2026 01:00:00");
  tick("02:00:00");  // slot 0 is no tick line, so this one still advances
  EXPECT_EQ(t.MailNext, 2);
  tick("03:00:00");  // two tick lines in a row: overwrite
  EXPECT_EQ(t.MailNext, 2);
  EXPECT_EQ(t.MailRing[2].trimmed(), "TIME * TICK:12-22-2026 03:00:00");
  // A message in the current slot breaks the run of tick lines, so the next tick must not
  // overwrite it.
  t.MailNext = 3;
  t.MailRing[3].assign("W1AW     >K2ABC:hello");
  tick("04:00:00");  // traffic came between
  EXPECT_EQ(t.MailNext, 4);
  // Slot 23 is the end of the ring; the next line goes to slot 1, not to slot 0.
  t.MailNext = 23;
  t.MailRing[23].assign("W1AW     >K2ABC:hello");
  tick("05:00:00");
  EXPECT_EQ(t.MailNext, 1);
  EXPECT_EQ(t.MailRing[1].trimmed(), "TIME * TICK:12-22-2026 05:00:00");
}

class StationTablesRunHourTick : public testing::StationTest {};

TEST_F(StationTablesRunHourTick, UsesTheStationClockAndCounters) {
  st().stamps.LocalStamp = "221200";
  st().periodic.IdsThisHour = 5;
  RunHourTick(st());
  EXPECT_EQ(st().tables.HeardHours[0].col(1), static_cast<char>(32 + 12));
  EXPECT_EQ(st().tables.MailRing[1].trimmed(), "TIME * TICK:12-22-2026 12:00:00");
  EXPECT_EQ(st().periodic.IdsThisHour, 0);
}

}  // namespace
}  // namespace kivu
