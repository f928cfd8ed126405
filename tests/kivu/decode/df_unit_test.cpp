// DF units' readings averaged into a fix, true bearings, the DF report's
// columns, fade-point names.
#include "kivu/decode/df_unit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace kivu {
namespace {

// Covers direction-finding readings from raw text to the finished report: characters and lines
// become bearings, sums of bearings become a fix, and a fix with heading and range is written into
// fixed columns of a station record. Most tests are tables of inputs and results. This helper runs
// the first half, adding readings and averaging them; it dereferences the result unchecked, so it
// must be given at least one reading.
DfFix Average(std::initializer_list<double> readings, float refresh = 10) {
  DfSums sums;
  for (double b : readings) sums.add_bearing(b);
  return *AverageDfReadings(sums, DfHitRate::kLines, refresh);
}

// Bearings must be averaged as directions, not as numbers: the plain mean of 350 and 10 is 180,
// the exact opposite of the right answer.
TEST(DfAverageTest, ReadingsEitherSideOfNorthAverageToNorth) {
  EXPECT_EQ(Average({350, 10}).relative_deg, 0);
  EXPECT_EQ(Average({355, 5, 350, 10}).relative_deg, 0);
  EXPECT_EQ(Average({340, 0}).relative_deg, 350);
  // As a report: straight ahead with the vehicle heading north is 360, never 180.
  const DfReport report = UnitDfReport(Average({350, 10}), 360, 8, kDfTagUnit);
  EXPECT_EQ(report.true_bearing, 360);
}

// The expected values fit eight times the squared length of the mean vector, cut to a whole
// number. For 0 and 90 the length is 0.707, its square 0.5, and the quality 4; for 80 and 100 it
// comes to 7.76, hence 7.
TEST(DfAverageTest, QualityTellsHowWellTheReadingsAgree) {
  struct Case {
    std::initializer_list<double> readings;
    int relative, quality;
  };
  const Case cases[] = {
      {{90, 90, 90, 90}, 90, 8}, {{0, 180}, 0, 0}, {{45, 45, 45, 45, 45, 45}, 45, 8},
      {{80, 100}, 90, 7},        {{0, 90}, 45, 4}, {{200, 220, 210}, 210, 7},
  };
  for (const Case& c : cases) {
    const DfFix fix = Average(c.readings);
    // Opposite readings cancel out and leave no direction, so the bearing of a fix with quality 0
    // is not checked.
    if (c.quality > 0) {
      EXPECT_EQ(fix.relative_deg, c.relative);
    }
    EXPECT_EQ(fix.quality, c.quality) << c.relative;
  }
}

TEST(DfAverageTest, HitsFromTheCountAndTheRefreshCappedAt8) {
  DfSums sums;
  for (int i = 0; i < 5; ++i) sums.add_bearing(30);
  EXPECT_EQ(AverageDfReadings(sums, DfHitRate::kLines, 10)->hits, 2);       // INT(4 x 5 / 10)
  EXPECT_EQ(AverageDfReadings(sums, DfHitRate::kCharacters, 2)->hits, 2);   // INT(5 / 2)
  EXPECT_EQ(AverageDfReadings(sums, DfHitRate::kLines, 1)->hits, 8);        // 20, capped
  EXPECT_EQ(AverageDfReadings(sums, DfHitRate::kLines, 0)->hits, 8);        // no division by 0
  EXPECT_FALSE(AverageDfReadings(DfSums{}, DfHitRate::kLines, 10));         // no readings: no fix
}

// Without a percent sign the number is read from the start of the line. Reading stops at the first
// character that is not part of it, and values outside 0 to 360 give no bearing.
TEST(DfUnitLinesTest, TheNumberAfterThePercentSign) {
  struct Case {
    const char* line;
    std::optional<double> bearing;
  };
  const Case cases[] = {
      {"%045/7", 45},   {"045", 45},     {"DF %270", 270}, {"%360", 360}, {"%361", std::nullopt},
      {"%999", std::nullopt}, {"%-5", std::nullopt}, {"%ABC", std::nullopt}, {"", std::nullopt}, {"  12", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(DfLineBearing(c.line), c.bearing) << c.line;
}

// A partial line stays in the reader: "%05" waits until "5/7" and the line end arrive, and the two
// are handed out joined as "%055/7".
TEST(DfUnitLinesTest, LinesAreReadWhileSixCharactersWait) {
  DfLineReader reader;
  reader.take("%045/7\r\n%050/7\r\n%05");
  EXPECT_EQ(reader.next_line(), "%045/7");
  EXPECT_EQ(reader.next_line(), "%050/7");
  EXPECT_EQ(reader.next_line(), std::nullopt);  // "%05" is 3 characters
  reader.take("5/7\r\n");
  EXPECT_EQ(reader.next_line(), "%055/7");
}

// Blocks of 80 are dropped while more than 253 characters wait. From 2048 that takes 23 blocks,
// 1840 characters, leaving 208; after 22 there would still be 288.
TEST(DfUnitLinesTest, AFloodIsDrained80AtATime) {
  EXPECT_EQ(DfDrainCount(100), 0);
  EXPECT_EQ(DfDrainCount(253), 0);
  EXPECT_EQ(DfDrainCount(254), 80);
  EXPECT_EQ(DfDrainCount(334), 160);  // 254 left after the first 80
  EXPECT_EQ(DfDrainCount(2048), 1840);
}

// The percent sign must be the first or second character and the line shorter than 12. A bearing
// of 360 becomes 0, a quality above 8 is held at 8, and one that is not a digit counts as 0.
TEST(DfUnitLinesTest, DfjrLinesAmongTheTncsOutput) {
  struct Case {
    const char* line;
    std::optional<int> bearing;
    int quality;
  };
  const Case cases[] = {
      {"%123 Q=7", 123, 7}, {" %045 Q=9", 45, 8}, {"%360 Q=5", 0, 5}, {"%090", 90, 0},
      {"%090 Q=X", 90, 0},  {"%999 Q=7", std::nullopt, 0}, {"%ABC Q=7", std::nullopt, 0},
      {"  %123 Q=7", std::nullopt, 0},  // "%" at position 3
      {"%123 Q=7 and more", std::nullopt, 0},  // 12 characters or more
      {"N0CALL>KIVU:%123", std::nullopt, 0}, {"", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const std::optional<DfFix> fix = TncDfjrLine(c.line);
    // Must stop the test on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(fix.has_value(), c.bearing.has_value()) << c.line;
    if (!fix) continue;
    EXPECT_EQ(fix->relative_deg, *c.bearing) << c.line;
    EXPECT_EQ(fix->hits, 1) << c.line;
    EXPECT_EQ(fix->quality, c.quality) << c.line;
  }
  // As the report: hits 1, the TNC port's tag.
  textutil::Record<80> own("KI0OWN    @221200z4500.00N/09300.00W>090/035");
  WriteDfReport(&own, UnitDfReport(*TncDfjrLine("%123 Q=7"), 300, 64, kDfTagTncDfjr));
  // 123 relative plus heading 300 is 423, so 063 true. The digits 167 are one hit, range 64 as
  // 2^6, and quality 7.
  EXPECT_EQ(own.cols(45, 57), "/063/167/DFjr");
}

// Sixteen codes step clockwise by 22.5 degrees from "@", with fractions cut: "A" is 22 and "O"
// 337. The lower-case set runs the other way round from "`", so "o" is 22 and "a" 337.
TEST(TorveTest, SixteenPointCodes) {
  struct Case {
    char code;
    int relative;
  };
  const Case cases[] = {
      {'@', 0},   {'A', 22},  {'D', 90},  {'H', 180}, {'L', 270}, {'O', 337},
      {'`', 0},   {'o', 22},  {'l', 90},  {'h', 180}, {'d', 270}, {'a', 337},
  };
  for (const Case& c : cases) {
    DfSums sums;
    sums.add_torve(std::string(1, c.code));
    ASSERT_EQ(sums.count, 1) << c.code;
    EXPECT_EQ(AverageDfReadings(sums, DfHitRate::kCharacters, 10)->relative_deg, c.relative) << c.code;
  }
  DfSums sums;
  sums.add_torve("DD?PpQq\r\nDl");  // four readings of 90; the rest are not codes
  EXPECT_EQ(sums.count, 4);
  const DfFix fix = *AverageDfReadings(sums, DfHitRate::kCharacters, 2);
  EXPECT_EQ(fix.relative_deg, 90);
  EXPECT_EQ(fix.quality, 8);
  EXPECT_EQ(fix.hits, 2);
}

// R adds the vehicle heading and M the magnetic variation, while a bare number is already true.
// North is written 360, which leaves 000 free to mean no bearing. A heading of 0 counts as missing
// for R, and only that case raises the flag.
TEST(TrueBearingTest, RelativeMagneticAndTrue) {
  struct Case {
    const char* typed;
    float heading, mag_var;
    const char* digits;
    bool heading_missing;
  };
  const Case cases[] = {
      {"120R", 300, 0, "060", false}, {"90R", 300, 0, "030", false}, {"45M", 0, -10, "035", false},
      {"5M", 0, -10, "355", false},   {"10M", 0, -10, "360", false}, {"355M", 0, 10, "005", false},
      {"270", 300, -10, "270", false}, {"360", 0, 0, "360", false},  {"120R", 0, 0, "000", true},
      {"999", 0, 0, "000", false},    {"-5", 0, 0, "000", false},    {"NE", 0, 0, "000", false},
      {"", 0, 0, "000", false},       {"60r", 300, 0, "360", false},
  };
  for (const Case& c : cases) {
    const TypedBearing b = TrueBearing(c.typed, c.heading, c.mag_var);
    EXPECT_EQ(b.digits, c.digits) << c.typed;
    EXPECT_EQ(b.heading_missing, c.heading_missing) << c.typed;
  }
}

// The sum is wrapped into range: 359 + 999 is 1358, less three turns 278, and 10 - 50 becomes 320.
// A sum of 360 stays 360, but a sum of 0 gives 1.
TEST(TrueBearingTest, UnitBearingsAreAlways001To360) {
  EXPECT_EQ(TrueFromRelative(90, 300), 30);
  EXPECT_EQ(TrueFromRelative(60, 300), 360);
  EXPECT_EQ(TrueFromRelative(0, 0), 1);
  EXPECT_EQ(TrueFromRelative(359, 999), 278);
  EXPECT_EQ(TrueFromRelative(10, -50), 320);
}

// The report changes the symbol in column 37 and writes from column 45 on; the course and speed
// between them must survive.
TEST(DfReportTest, ColumnsOfTheReport) {
  textutil::Record<80> own("KI0OWN    @221200z4500.00N/09300.00W>090/035");
  DfFix fix;
  fix.relative_deg = 120;
  fix.hits = 3;
  fix.quality = 8;
  const DfReport report = UnitDfReport(fix, 300, 64, kDfTagUnit);
  WriteDfReport(&own, report);
  //                                     37  38-44  45 46-48 49 50 51 52 53..
  EXPECT_EQ(own.cols(37, 61), "\\090/035/060/368/DSInc DF");
  EXPECT_EQ(DfReportMessage(report), "DF Bearing/Hits-Quality = 060/368");
}

// The power is cut to a whole number before its first digit is taken: 500 lies just under 2^9 and
// gives 8, while 1024 is 2^10 and gives 1. Ranges below 1, including zero and negatives, give 0.
TEST(DfReportTest, RangeDigitIsTheFirstDigitOfTheRangesPowerOfTwo) {
  struct Case {
    float range;
    char digit;
  };
  const Case cases[] = {{64, '6'}, {1, '0'}, {0.5f, '0'}, {0, '0'}, {-4, '0'}, {500, '8'}, {1024, '1'}, {8192, '1'}};
  for (const Case& c : cases) EXPECT_EQ(DfRangeDigit(c.range), c.digit) << c.range;
}

// An empty key means quality 8, and a key that is not a digit is written as "?". Typed reports
// carry 9 in the hits column, and range 16 gives the 4 after it.
TEST(DfReportTest, TypedBearingWithItsQuality) {
  struct Case {
    const char* key;
    char quality;
  };
  const Case cases[] = {{"", '8'}, {"5", '5'}, {"X", '?'}, {"0", '0'}, {" ", '?'}};
  for (const Case& c : cases) {
    textutil::Record<80> own("KI0OWN    @221200z4500.00N/09300.00W>090/035");
    WriteDfReport(&own, TypedDfReport("035", c.key, 16));
    EXPECT_EQ(own.cols(37, 61), std::string("\\090/035/035/94") + c.quality + "/DFreport") << c.key;
  }
  textutil::Record<80> omni("KI0OWN    @221200z4500.00N/09300.00W\\DFS2130/035/94?/DFreport");
  // Blanks only the bearing and its three digits, columns 46 to 52, and leaves the slashes and the
  // tag in place.
  ClearDfBearing(&omni);
  EXPECT_EQ(omni.cols(38, 62), "DFS2130/       /DFreport ");
}

// The limit is 10800 seconds and is itself still valid. A start of 0 means no bearing was typed.
// An earlier clock time is taken as the next day: 80000 to 8000 is 14400 seconds.
TEST(DfReportTest, TypedBearingsExpireAfterThreeHours) {
  EXPECT_FALSE(BeamHeadingExpired(0, 50000));
  EXPECT_FALSE(BeamHeadingExpired(40000, 50800));
  EXPECT_TRUE(BeamHeadingExpired(40000, 50801));
  EXPECT_TRUE(BeamHeadingExpired(80000, 8000));  // across midnight
  EXPECT_FALSE(BeamHeadingExpired(80000, 1000));
}

// The digit runs 1 to 9, then 0, then 1 again. The name takes the last three characters of the
// call, padded on the left if it is shorter.
TEST(FadePointTest, NamesRunThroughConfigurationsAndDigits) {
  FadeNumbering fade;
  std::vector<std::string> names;
  for (int i = 0; i < 11; ++i) {
    fade.advance(false);
    names.push_back(fade.name("KI0OWN"));
  }
  EXPECT_EQ(names.front(), "(OWN)A1  ");
  EXPECT_EQ(names[8], "(OWN)A9  ");
  EXPECT_EQ(names[9], "(OWN)A0  ");
  EXPECT_EQ(names[10], "(OWN)A1  ");
  fade.advance(true);
  EXPECT_EQ(fade.name("KI0OWN-9"), "(N-9)B1  ");
  // 25 more changes carry the letter from B to "[", the character after Z; the next change goes
  // back to B, not A.
  for (int i = 2; i <= 26; ++i) fade.advance(true);
  EXPECT_EQ(fade.name("AB"), "( AB)[1  ");
  fade.advance(true);
  EXPECT_EQ(fade.name("KI0OWN"), "(OWN)B1  ");
  EXPECT_EQ(FadePointRecord("(OWN)B1  ", "221830z", "3945.00N\\10500.00W/"),
            "(OWN)B1   +221830z3945.00N\\10500.00W//Fade point");
}

}  // namespace
}  // namespace kivu
