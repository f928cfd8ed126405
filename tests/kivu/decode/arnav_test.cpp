// ARNAV bursts into position reports.
#include "kivu/decode/arnav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivu {
namespace {

// Runs one burst through a new decoder: the first record opens it, the others follow in order, and
// Finish builds the report. The list must not be empty.
ArnavReport Burst(const std::vector<std::string>& records, char symbol = '>') {
  ArnavDecoder decoder;
  decoder.Begin(records.front());
  for (std::size_t i = 1; i < records.size(); ++i) decoder.Record(records[i]);
  return decoder.Finish("221235z", symbol);
}

TEST(Arnav, AFullBurstGivesOneReportWithCourseSpeedAndAltitude) {
  // AN 48 0738 is 48 degrees 07.38 minutes north, and BW 011 3100 is 011 degrees 31.00 minutes
  // west. C gives the course, D the speed, and @b the altitude, widened to six digits.
  const ArnavReport report = Burst({"AN 48 0738", "BW 011 3100", "C054", "D012", "@b 01234"});
  EXPECT_EQ(report.info, "@221235z4807.38N/01131.00W>054/012/A=001234/ARNAV data");
  EXPECT_EQ(report.follow_up, "");
  EXPECT_EQ(report.trace, "Parsing these ARNAV ID's: ABCD@");
}

TEST(Arnav, AWaypointRecordBecomesAFollowUpReportWithSymbolO) {
  // The line ends around the B record must not disturb its reading, and the W records leave the
  // position report as it was.
  const ArnavReport report = Burst({"AN 48 0738", "\nBW 011 3100\r", "C054", "D012", "@b 01234",
                                    "WHOME  N 48 0738 W 011 3100", "WCAMP  S 12 3456 E 123 4501"});
  EXPECT_EQ(report.info, "@221235z4807.38N/01131.00W>054/012/A=001234/ARNAV data");
  EXPECT_EQ(report.follow_up, "CAMP>KIVU:!1234.56S/12345.01EoWayPoint") << "the last waypoint is kept";
}

// A burst and the report text expected for it with an apostrophe as the symbol.
struct PartCase {
  std::vector<std::string> records;
  std::string info;
};
class ArnavPartsTest : public ::testing::TestWithParam<PartCase> {};
TEST_P(ArnavPartsTest, KeepsTheTemplateWhereNothingWasRead) {
  EXPECT_EQ(Burst(GetParam().records, '\'').info, GetParam().info);
}
INSTANTIATE_TEST_SUITE_P(
    Bursts, ArnavPartsTest,
    ::testing::Values(
        // No longitude yet: only the "/" is written and the template's stays.
        PartCase{{"AS 33 5120", "C1-0", "D005"}, "@221235z3351.20S/00000.00W'000/005/ARNAV/ARNAV data"},
        // No course: the fields shift (what the unit's burst gives).
        PartCase{{"AN 48 0738", "D012"}, "@221235z4807.38N/00000.00W'/012000/ARNAV/ARNAV data"},
        // Not an "A" record first: the latitude starts as zero.
        PartCase{{"C090", "D010"}, "@221235z0000.00N/00000.00W'090/010/ARNAV/ARNAV data"},
        // Records whose numbers are not digits are ignored; other letters too.
        PartCase{{"AN 4x 0738", "Z12345", "BE 011 3x00", "Cabc", "D---"},
                 "@221235z0000.00N/00000.00W'/000000/ARNAV/ARNAV data"},
        PartCase{{"A"}, "@221235z0000.00N/00000.00W'/00/000/ARNAV/ARNAV data"}));

TEST(Arnav, TheLongitudeOutlivesItsBurst) {
  ArnavDecoder decoder;
  decoder.Begin("AN 48 0738");
  decoder.Record("BE 011 3100");
  decoder.Finish("221235z", '>');
  decoder.Begin("AN 48 0800");
  // The second burst brings a latitude alone, so the longitude still comes from the first, while
  // course and speed are back at the template.
  EXPECT_EQ(decoder.Finish("221236z", '>').info, "@221236z4808.00N/01131.00E>/00/000/ARNAV/ARNAV data");
}

TEST(Arnav, AWaypointNameCannotForgeAHeader) {
  // The characters that delimit a packet header are dropped from the name and the rest is put in
  // capitals, so >:,a* becomes A.
  const ArnavReport report = Burst({"W>:,a* N 48 0738 W 011 3100"});
  EXPECT_EQ(report.follow_up, "A>KIVU:!4807.38N/01131.00WoWayPoint");
  // A blank name is replaced by WAYPT, so the follow-up still has a sender.
  EXPECT_EQ(Burst({"W      N 48 0738 W 011 3100"}).follow_up, "WAYPT>KIVU:!4807.38N/01131.00WoWayPoint");
  EXPECT_EQ(Burst({"WSHORT N 48 0738"}).follow_up, "") << "25 characters or fewer: not a waypoint";
}

TEST(Arnav, TheSymbolIsTheStationsOrAnApostrophe) {
  EXPECT_EQ(ArnavSymbol("//"), '\'');
  EXPECT_EQ(ArnavSymbol("/>"), '>');
  EXPECT_EQ(ArnavSymbol(""), '\'');
}

TEST(Arnav, RecordsOfAnyBytesBreakNothing) {
  ArnavDecoder decoder;
  std::string bytes;
  // 53 is odd, so the first 256 steps run through each byte value once, zero and control
  // characters included.
  for (int i = 0; i < 600; ++i) bytes += static_cast<char>((i * 53 + 7) & 0xff);
  decoder.Begin(bytes);
  // A valid first letter takes the odd bytes into the reading of each record kind.
  for (const char* letter : {"A", "B", "C", "D", "@b", "W"}) decoder.Record(letter + bytes);
  const ArnavReport report = decoder.Finish("", '\'');
  // The empty stamp is expected to come out as seven zeros after the @.
  EXPECT_TRUE(report.info.starts_with("@0000000")) << report.info;
  EXPECT_TRUE(report.info.ends_with("/ARNAV data"));
}

}  // namespace
}  // namespace kivu
