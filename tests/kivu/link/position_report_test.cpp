/*
 * Checks how a received position report becomes a fixed-column plot record, a station table entry
 * and a status line. Some tests call DecodePosition directly through Position() and look at the
 * DecoderResult; others send the line through Decode(), which also runs the steps after the
 * decoder, and then read the recorded routes and LatestList. The station tables last for a whole
 * test, so the order of lines in it matters: a station added by one line is already known to the
 * next.
 */
#include "kivu/station/position_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivu/model/station.h"
#include "shared/text/basic.h"
#include "tests/kivu/link/decode_harness.h"

namespace kivu {
namespace {

using textutil::Mid;

class PositionTest : public testing::DecodeStationTest {
 protected:
  // The decoder on a monitor line, as the dispatch calls it.
  DecoderResult Position(const std::string& line) {
    // Columns count from 1, and the searches start at 7 for ":" and at 4 for ">". In "KB7DE>KIVU:"
    // the colon is found at 11 and the call is columns 1 to 5.
    const int info_pos = textutil::Instr(7, line, ":");
    const std::string src = Mid(line, 1, textutil::Instr(4, line, ">") - 1);
    DecoderResult result;
    // The call goes in padded to the nine columns it fills in the records, so "KB7DE" gets four
    // blanks.
    DecodePosition(st(), line, info_pos, textutil::Left(src + "         ", 9), &result);
    return result;
  }
  // The record the last line handed to the plot step ("" none).
  std::string Plotted() {
    // The first plot entry wins, so a test that decodes several lines has to clear routes before
    // asking about a later one.
    for (const std::string& route : routes) {
      if (route.rfind("PlotLine ", 0) == 0) return route.substr(9);
    }
    return "";
  }
  std::string Latest(const std::string& call) {
    const int slot = FindLatest(st().tables, call);
    return slot < 0 ? "" : st().tables.LatestList[static_cast<std::size_t>(slot)].trimmed();
  }
};

struct StampCase {
  std::string line;
  std::string columns_11_to_18;  // "" when the report must not decode
};

class TimeStampTest : public PositionTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(TimeStampTest, InsertsTheZuluStampOnlyWhereTheReportMarksIt) {
  const DecoderResult result = Position(GetParam().line);
  if (GetParam().columns_11_to_18.empty()) {
    EXPECT_EQ(result.PlotLine, "");
    EXPECT_TRUE(result.StoreStatus) << "a report that fits no form survives as status text";
    return;
  }
  EXPECT_EQ(Mid(result.PlotLine, 11, 8), GetParam().columns_11_to_18);
  // The position sits in columns 19 to 36 whether the time was sent or inserted, and the row sent
  // with a small n and w must come out in capitals.
  EXPECT_EQ(Mid(result.PlotLine, 19, 18), "4230.00N/07115.00W");
  EXPECT_TRUE(result.PlotRequest);
  EXPECT_EQ(result.BottomLabel, "Pos:");
}

INSTANTIATE_TEST_SUITE_P(
    Position, TimeStampTest,
    ::testing::Values(
        // "!" right after the header ":" at line position 18.
        StampCase{"KB1ABC>KIVU,WIDE:!4230.00N/07115.00W-mobile", "!221200z"},
        // "!" behind a longer header (line position 24) and a shorter one (12).
        StampCase{"KB1ABC>KIVU,RELAY,WIDE:!4230.00N/07115.00W-mobile", "!221200z"},
        StampCase{"KB7DE>KIVU:!4230.00N/07115.00W-mobile", "!221200z"},
        // A "!" late in other text is no position report.
        StampCase{"KB7DE>KIVU:>status text first !4230.00N/07115.00W-", ""},
        // "=" is always stamped, and stays the kind.
        StampCase{"KB7DE>KIVU:=4230.00N/07115.00W-mobile", "=221200z"},
        StampCase{"KB1ABC>KIVU,RELAY,WIDE,WIDE:=4230.00N/07115.00W-", "=221200z"},
        // Reports with their own time; the letters are compared upper-cased.
        StampCase{"KB7DE>KIVU:@221130z4230.00n/07115.00w>", "@221130z"},
        StampCase{"KB7DE>KIVU:/221130/4230.00N/07115.00W>", "/221130/"},
        StampCase{"KB7DE>KIVU:*221130h4230.00N/07115.00W>", "*221130h"},
        // Neither a fixed-column kind nor a grid square.
        StampCase{"KB7DE>KIVU:x221130z4230.00N/07115.00W>", ""},
        StampCase{"KB7DE>KIVU:@221130x4230.00N/07115.00W>", ""}));

TEST_F(PositionTest, EveryTruncationOfAReportIsSafeAndOnlyCompleteOnesDecode) {
  const std::string full = "KB1ABC>KIVU,WIDE:@221200z4230.00N/07115.00W>090/045 on the road";
  for (std::size_t length = 0; length <= full.size(); ++length) {
    const DecoderResult result = Position(full.substr(0, length));
    // The header is 17 characters, kind and time take 8 and the position 18, so the "W" is
    // character 43. The symbol after it is not required.
    const bool reaches_east_west = length >= 17 + 26;
    EXPECT_EQ(!result.PlotLine.empty(), reaches_east_west) << length;
    EXPECT_LE(result.PlotLine.size(), 80u);
  }
  // Each length from 43 on decodes for the same call against the same tables, so the longer ones
  // must find the entry that length 43 added.
  EXPECT_EQ(st().tables.PosCount, 1) << "one station, added once";
}

TEST_F(PositionTest, CourseAndSpeedMoveTheCommentToPosition36) {
  Decode("KB1ABC>KIVU,WIDE:@221200z4230.00N/07115.00W>090/045 on the road");
  EXPECT_EQ(Plotted(), "KB1ABC    @221200z4230.00N/07115.00W>090/045 on the road");
  // Counted from the "@", the symbol is character 27, "090/045" fills 28 to 34 and the text starts
  // at 36. Without course and speed it starts at 28, as for KB2DEF below.
  EXPECT_EQ(Latest("KB1ABC"), "KB1ABC    221200 @221200zon the road");
  routes.clear();
  Decode("KB2DEF>KIVU,WIDE:@221200z4230.00N/07115.00W>a plain comment");
  EXPECT_EQ(Latest("KB2DEF"), "KB2DEF    221200 @221200za plain comment");
}

TEST_F(PositionTest, OnlyTheFirstReportBecomesTheStatusLine) {
  Decode("KB1ABC>KIVU,WIDE:!4230.00N/07115.00W-first words");
  ASSERT_EQ(Latest("KB1ABC"), "KB1ABC    221200 !221200zfirst words");
  // Without this, Plotted() would return the first report's record and the last check would prove
  // nothing about the second.
  routes.clear();
  Decode("KB1ABC>KIVU,WIDE:!4231.00N/07115.00W-other words");
  EXPECT_EQ(Latest("KB1ABC"), "KB1ABC    221200 !221200zfirst words");
  EXPECT_FALSE(Plotted().empty()) << "the position is still plotted";
}

TEST_F(PositionTest, AReportRepeatingTheStoredTextRefreshesItsTime) {
  Decode("KB1ABC>KIVU,WIDE:>net at eight");
  Decode("KB1ABC>KIVU,WIDE:!4230.00N/07115.00W-net at eight");
  // The row keeps the ">" of the status and takes no "!221200z" from the report, unlike a row that
  // a report creates itself.
  EXPECT_EQ(Latest("KB1ABC"), "KB1ABC    221200z>net at eight");
}

TEST_F(PositionTest, AKillFromAnAbsentStationIsOnlyLabelled) {
  Decode("KB9GON>KIVU,WIDE:-221200z4230.00N/07115.00W-gone");
  EXPECT_EQ(Label(), "Kll:");
  EXPECT_EQ(FindPos(st().tables, "KB9GON"), -1);
  EXPECT_TRUE(Plotted().empty());
}

TEST_F(PositionTest, AKillFromAKnownStationIsPlotted) {
  // The entry has to exist beforehand, because a kill does not add its station.
  AddPos(st().tables, "KB9GON", st().PendingSlot, st().Hooked);
  const DecoderResult result = Position("KB9GON>KIVU,WIDE:-221200z4230.00N/07115.00W-gone");
  EXPECT_EQ(Mid(result.PlotLine, 11, 1), "-");
  EXPECT_EQ(result.CurPos, 1);
}

TEST_F(PositionTest, AKnownWeatherStationKeepsItsStoredWeatherColumns) {
  const std::string report = "KC1WX>KIVU,WIDE:@221200z4230.00N/07115.00W_220/004g005t077r000p000h50b10150";
  const DecoderResult first = Position(report);
  EXPECT_EQ(Mid(first.PlotLine, 37, 11), "_220/004g00") << "a new station gives all its values";
  // The first call added KC1WX, so the same report now gives a record that ends with the symbol in
  // column 37.
  const DecoderResult again = Position(report);
  EXPECT_EQ(again.PlotLine, "KC1WX     @221200z4230.00N/07115.00W_");
  const DecoderResult tagged =
      Position("KC1WX>KIVU,WIDE:@221200z4230.00N/07115.00W_220/004/T tagged report with values");
  EXPECT_EQ(Mid(tagged.PlotLine, 45, 6), "/T tag") << "\"/T\" at columns 45-46 is never cut";
}

TEST_F(PositionTest, AnAbsentStationIsAddedAndItsSlotHandedOn) {
  const DecoderResult result = Position("KB1ABC>KIVU,WIDE:!4230.00N/07115.00W-mobile");
  ASSERT_EQ(result.CurPos, 1);
  // The new entry holds only placeholders at this point; the reported position travels in the plot
  // record.
  EXPECT_EQ(st().tables.PosList[1].trimmed(), "KB1ABC    @******/0000.00N/00000.00W/000/000");
  EXPECT_FALSE(result.StoreStatus) << "no LatestList slot: nothing for the status store";
}

}  // namespace
}  // namespace kivu
