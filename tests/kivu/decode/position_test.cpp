// Position reports decoded with no station: the PosList record a report
// gives, the kind, where its comment starts, and the locator keyed in Morse.
#include "kivu/decode/position.h"
#include "kivu/decode/position_tail.h"

#include <gtest/gtest.h>

#include <string>

namespace kivu {
namespace {

PositionContext Context() { return {"221200z", false, false}; }

std::optional<PositionHeard> Heard(const std::string& line, const PositionContext& ctx = Context()) {
  const int info_pos = static_cast<int>(line.find(':')) + 1;
  const std::string src = line.substr(0, line.find('>'));
  return DecodePositionReport(line, info_pos, (src + "         ").substr(0, 9), ctx);
}

TEST(PositionDecode, AFixedColumnReportGetsTheZuluStampAndCapitalHemispheres) {
  const auto heard = Heard("KB1ABC>KIVU,WIDE:!4230.00n/07115.00w-club station");
  ASSERT_TRUE(heard);
  EXPECT_TRUE(heard->fixed_column);
  EXPECT_EQ(heard->kind, '!');
  EXPECT_EQ(heard->plot_line, "KB1ABC    !221200z4230.00N/07115.00W-club station");
  EXPECT_EQ(heard->comment_offset, 28);
  EXPECT_EQ(heard->morse, "");
}

TEST(PositionDecode, CourseAndSpeedMoveTheCommentOn) {
  const auto heard = Heard("KB1ABC>KIVU:@221130z4230.00N/07115.00W>090/045 mobile");
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->plot_line, "KB1ABC    @221130z4230.00N/07115.00W>090/045 mobile");
  EXPECT_EQ(heard->comment_offset, 36);
}

TEST(PositionDecode, AGridSquareGivesItsCentreAndIsKeyedInMorseWhenCwIsOn) {
  PositionContext ctx = Context();
  ctx.cw_enabled = true;
  const auto heard = Heard("KB3GRD>KIVU,WIDE:[FN42ab]on 20 metres", ctx);
  ASSERT_TRUE(heard);
  EXPECT_FALSE(heard->fixed_column);
  EXPECT_EQ(heard->kind, '[');
  EXPECT_EQ(heard->plot_line.substr(0, 37), "KB3GRD    [FN42ab]4203.8 N/07158.2 W/");
  EXPECT_EQ(heard->morse, "FN42");
  EXPECT_EQ(Heard("KB3GRD>KIVU,WIDE:[FN42ab]on 20 metres")->morse, "") << "CW off";
}

TEST(PositionDecode, LinesOfNeitherFormGiveNothing) {
  EXPECT_FALSE(Heard("KB3GRD>KIVU:[FNA2ab]not a locator"));
  EXPECT_FALSE(Heard("KB1ABC>KIVU:>status text"));
  EXPECT_FALSE(Heard("KB1ABC>KIVU:#4230.00N/07115.00W-unknown kind"));
}

// The status a first report leaves is its comment as the report reads it,
// the Zulu stamp put in: before it, after it, or inside it.
TEST(PositionDecode, TheCommentIsReadFromTheLineWithTheStampPutIn) {
  struct Case {
    std::string line;
    bool space;
    std::string status_text;
  };
  const Case cases[] = {
      {"KB1ABC>KIVU:!4500.00N/09300.00W-position with a comment", false, "!221200zposition with a comment"},
      {"KB1ABC>KIVU:=4500.00N/09300.00W-club", false, "=221200zclub"},
      {"KB1ABC>KIVU:@221130z4500.00N/09300.00W>090/045 mobile", false, "@221130zmobile"},
      {"KB1ABC>KIVU:[FN42ab]on 20 metres", false, "on 20 metres"},
      // A locator destination in space mode: the comment is the whole field,
      // with the stamp put in where its "!" was.
      {"KB3GRD>EN34FX:hello!4500.00N/09300.00W-x", true, "hello!221200z4500.00N/09300.00W-x"},
  };
  for (const Case& c : cases) {
    PositionContext ctx = Context();
    ctx.space_or_meteor = c.space;
    const auto heard = Heard(c.line, ctx);
    ASSERT_TRUE(heard) << c.line;
    const int info_pos = static_cast<int>(c.line.find(':')) + 1;
    const std::string latest = c.line.substr(0, c.line.find('>')) + "    221100 NEW";
    const PositionVerdict first = JudgePosition(*heard, c.line, info_pos, ReportingStation{true, true, latest});
    EXPECT_TRUE(first.store_status) << c.line;
    EXPECT_EQ(first.status_text, c.status_text) << c.line;
    // Heard again while the station's latest text ends with the comment: its time is new.
    const std::string comment = c.status_text.substr(heard->fixed_column ? 8 : 0);
    const std::string stored = "KB1ABC    221100 " + comment;
    EXPECT_TRUE(JudgePosition(*heard, c.line, info_pos, ReportingStation{true, true, stored}).refresh_stamp) << c.line;
  }
}

}  // namespace
}  // namespace kivu
