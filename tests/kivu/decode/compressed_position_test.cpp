// Compressed positions: the 13-character block read, and the text report it
// stands for written byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "kivu/decode/compressed_position.h"

namespace kivu {
namespace {

// Checks the reading of 13-character compressed blocks against the text reports they stand for.
// Tables of cases drive three parameterized suites: blocks that must read and expand to a given
// text, blocks that must be refused, and whole reports whose block is replaced by text. A refusal
// shows as an empty optional, so the tests check for a value before looking inside it. A run of
// random blocks then holds the reader and the text writer to the same bounds on input nobody
// picked.
struct BlockCase {
  const char* name;
  const char* block;
  const char* text;  // the text report's position and extension
};

class CompressedTextTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(CompressedTextTest, StandsForItsTextReport) {
  const std::optional<CompressedPosition> p = ReadCompressedPosition(GetParam().block);
  // ASSERT rather than EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(p.has_value()) << GetParam().block;
  EXPECT_EQ(CompressedAsText(*p), GetParam().text);
}

// Each base-91 digit is the character less 33. "5L!!" is 20, 43, 0, 0, which lies 40.5 degrees
// below the pole: 49.5, or 4930.00N. Values too big for their columns are held: s "{" is 90, and
// 1.08^90 - 1 is about 1018 knots, written 999. Zero latitude is written N and zero longitude W,
// as is the date line from either side.
INSTANTIATE_TEST_SUITE_P(
    Blocks, CompressedTextTest,
    ::testing::Values(
        // c "7" is 22: course 88; s "P" is 47: 1.08^47 - 1 = 36.2 knots.
        BlockCase{"CourseSpeed", "/5L!!<*e7>7P[", "4930.00N/07245.00W>088/036"},
        BlockCase{"BlankCMeansNothingMore", "/5L!!<*e7>   ", "4930.00N/07245.00W>"},
        BlockCase{"BlankCWhateverFollows", "/5L!!<*e7> x.", "4930.00N/07245.00W>"},
        // c "{" without a GGA fix: 2 x 1.08^30 = 20.1 miles.
        BlockCase{"Range", "/5L!!<*e7>{?!", "4930.00N/07245.00W>RNG0020"},
        // T "2" is 17: bits 3-4 are 2.  1.002^(50 x 91) = 8874 feet.
        BlockCase{"AltitudeOfAGgaFix", "/5L!!<*e7>S!2", "4930.00N/07245.00W>/A=008874"},
        // The GGA bits come first: a "{" there is altitude, not range.
        BlockCase{"GgaBeforeRange", "/5L!!<*e7>{!2", "4930.00N/07245.00W>/A=999999"},
        BlockCase{"CourseAndSpeedZero", "/5L!!<*e7>!!!", "4930.00N/07245.00W>000/000"},
        BlockCase{"HighestCourseAndSpeedHeld", "/5L!!<*e7>z{[", "4930.00N/07245.00W>356/999"},
        BlockCase{"LongestRange", "/5L!!<*e7>{{!", "4930.00N/07245.00W>RNG2038"},
        BlockCase{"SmallCourse", "/=EYq90Rlk\"!C", "3348.75N/08422.05Wk004/000"},
        BlockCase{"SouthAndEast", "/_XSxtalQ>   ", "3351.60S/15112.60E>"},
        BlockCase{"JustWestOfGreenwich", "/4L$2NCD;-   ", "5128.65N/00027.68W-"},
        BlockCase{"EquatorAndGreenwich", "/NN!!NN!!>   ", "0000.00N/00000.00W>"},
        BlockCase{"NorthPoleAndDateLine", "/!!!!!!!!>   ", "9000.00N/18000.00W>"},
        BlockCase{"SouthPoleAndDateLine", "/{{!!{{!!>   ", "9000.00S/18000.00W>"},
        BlockCase{"AlternateTable", "\\5L!!<*e7>7P[", "4930.00N\\07245.00W>088/036"},
        BlockCase{"OverlayA", "A5L!!<*e7>7P[", "4930.00NA07245.00W>088/036"},
        BlockCase{"OverlayZ", "Z5L!!<*e7>7P[", "4930.00NZ07245.00W>088/036"},
        BlockCase{"OverlayDigitZero", "a5L!!<*e7>7P[", "4930.00N007245.00W>088/036"},
        BlockCase{"OverlayDigitNine", "j5L!!<*e7>7P[", "4930.00N907245.00W>088/036"},
        BlockCase{"LongerTextAfterTheBlock", "/5L!!<*e7>7P[ and a comment", "4930.00N/07245.00W>088/036"}),
    [](const ::testing::TestParamInfo<BlockCase>& p) { return std::string(p.param.name); });

// The tolerances follow the resolution of the block. This latitude falls exactly on a step, so
// 1e-9 holds, while longitude moves in steps of 1/190463 degree and "<*e7" misses -72.75 by about
// 0.000004.
TEST(CompressedPosition, GivesDegreesSymbolAndWhatCAndSCarry) {
  const std::optional<CompressedPosition> p = ReadCompressedPosition("/5L!!<*e7>7P[");
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->lat_deg, 49.5, 1e-9);
  EXPECT_NEAR(p->lon_deg, -72.75, 1e-5);
  EXPECT_EQ(p->table, '/');
  EXPECT_EQ(p->symbol, '>');
  EXPECT_EQ(p->extra, CompressedExtra::kCourseSpeed);
  EXPECT_EQ(p->course_deg, 88);
  EXPECT_NEAR(p->speed_kn, 36.2, 0.05);

  const std::optional<CompressedPosition> range = ReadCompressedPosition("/5L!!<*e7>{?!");
  ASSERT_TRUE(range.has_value());
  EXPECT_EQ(range->extra, CompressedExtra::kRange);
  // The field keeps the fraction that the text form rounds away: 20.125 here, RNG0020 there.
  EXPECT_NEAR(range->range_mi, 20.125, 0.001);

  const std::optional<CompressedPosition> high = ReadCompressedPosition("/5L!!<*e7>S!2");
  ASSERT_TRUE(high.has_value());
  EXPECT_EQ(high->extra, CompressedExtra::kAltitude);
  EXPECT_NEAR(high->altitude_ft, 8874, 1);

  const std::optional<CompressedPosition> still = ReadCompressedPosition("/5L!!<*e7>   ");
  ASSERT_TRUE(still.has_value());
  EXPECT_EQ(still->extra, CompressedExtra::kNone);
}

// Letters a to j stand in for overlay digits because a digit in first place would look like the
// start of a text latitude, which the DigitTable case below refuses.
TEST(CompressedPosition, OverlayLettersForDigitsBecomeTheDigits) {
  EXPECT_EQ(TextTable('a'), '0');
  EXPECT_EQ(TextTable('e'), '4');
  EXPECT_EQ(TextTable('j'), '9');
  EXPECT_EQ(TextTable('A'), 'A');
  EXPECT_EQ(TextTable('/'), '/');
  EXPECT_EQ(TextTable('\\'), '\\');
}

// The block is a std::string, not a char pointer as in BlockCase, because one case holds a NUL
// that would end a C string early.
struct BadCase {
  const char* name;
  std::string block;
};

class BadBlockTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadBlockTest, IsNotACompressedPosition) { EXPECT_FALSE(ReadCompressedPosition(GetParam().block).has_value()); }

// Apart from Truncated and Empty, these blocks are 13 bytes long, so it is their content that gets
// them refused. A blank c lets printable characters follow unread, but a control character there
// still fails, and so does a blank s after a real c. The "\x03" literal is split because a hex
// escape swallows the hex digits after it: "\x037" would be the single character "7".
INSTANTIATE_TEST_SUITE_P(
    Blocks, BadBlockTest,
    ::testing::Values(
        BadCase{"Truncated", "/5L!!<*e7>7P"}, BadCase{"Empty", ""},
        BadCase{"DigitTable", "05L!!<*e7>7P["},  // the first character of a text latitude
        BadCase{"OverlayBeyondJ", "k5L!!<*e7>7P["}, BadCase{"PunctuationTable", "!5L!!<*e7>7P["},
        BadCase{"BlankInLatitude", "/5L !<*e7>7P["}, BadCase{"BarInLatitude", "/5L|!<*e7>7P["},
        BadCase{"BraceInLongitude", "/5L!!<*}7>7P["}, BadCase{"TildeInLongitude", "/5L!!<*e~>7P["},
        BadCase{"EightBitInLatitude", "/5L\xe9!<*e7>7P["}, BadCase{"ControlInLongitude", "/5L!!<*\x03" "7>7P["},
        BadCase{"BlankSymbol", "/5L!!<*e7 7P["}, BadCase{"ControlSymbol", "/5L!!<*e7\r7P["},
        BadCase{"SBeyondBase91", "/5L!!<*e7>7|["}, BadCase{"TBeyondBase91", "/5L!!<*e7>7P}"},
        BadCase{"CBeyondBase91", "/5L!!<*e7>|P["}, BadCase{"BlankSWithC", "/5L!!<*e7>7 ["},
        BadCase{"ControlAfterBlankC", "/5L!!<*e7> \n "},
        BadCase{"LatitudeBeyondSouthPole", "/{{{{<*e7>7P["},  // 90 - 180.02
        BadCase{"LongitudeBeyondDateLine", "/5L!!{{{{>7P["},  // -180 + 360.04
        BadCase{"NulInBlock", std::string("/5L!\0<*e7>7P[", 13)}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

// Whatever bytes come, a block read is a position inside the world whose
// text has the record's shape.
TEST(CompressedPosition, AnyBlockReadLiesInsideTheWorld) {
  // The fixed seed makes a failure repeat on the next run with the same library.
  std::mt19937 random(25);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> base91('!', '{');
  int read = 0;
  for (int n = 0; n < 20000; ++n) {
    // The length is always right, so a refusal here comes from the characters.
    std::string block(kCompressedBlockLength, ' ');
    // About one character in eight is drawn from the full byte range, which mixes control and
    // eight-bit bytes into otherwise plausible blocks.
    for (std::size_t i = 0; i < block.size(); ++i) {
      // Mostly base-91 characters, so that many blocks are read at all.
      block[i] = static_cast<char>(byte(random) < 32 ? byte(random) : base91(random));
    }
    const std::optional<CompressedPosition> p = ReadCompressedPosition(block);
    // A refusal is a valid answer to random bytes; only blocks that were read are held to the
    // checks below.
    if (!p) continue;
    ++read;
    ASSERT_LE(std::fabs(p->lat_deg), 90.0) << block;
    ASSERT_LE(std::fabs(p->lon_deg), 180.0) << block;
    const std::string text = CompressedAsText(*p);
    // 19 is the bare position: 8 characters of latitude, the table, 9 of longitude and the symbol.
    // It must be an ASSERT, since the lines below index up to 17.
    ASSERT_GE(text.size(), 19u);
    EXPECT_TRUE(text[7] == 'N' || text[7] == 'S') << text;
    EXPECT_TRUE(text[17] == 'E' || text[17] == 'W') << text;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  }
  // Refused blocks are skipped, so without this count a reader that refused everything would pass.
  EXPECT_GT(read, 1000);
}

// An empty string can mean none because a real expansion keeps at least the type character in
// front.
struct ReportCase {
  const char* name;
  const char* info;
  const char* expanded;  // "" for none
};

class ExpandReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ExpandReportTest, GivesTheEquivalentTextReport) {
  const std::optional<std::string> text = ExpandCompressedReport(GetParam().info);
  if (std::string(GetParam().expanded).empty()) {
    // The dereference in the message is evaluated only when the check fails, which is when a value
    // exists.
    EXPECT_FALSE(text.has_value()) << *text;
  } else {
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, GetParam().expanded);
  }
}

// The prefix and the trailing text are copied unchanged and only the 13 characters between them
// are replaced. An object has a nine-column name, a live or killed mark and a seven-character
// stamp before its block; an item name runs from three to nine characters up to its mark. In
// StampWithoutZone, taking the slash as the zone would leave "5L!!<*e7>7P[", 12 characters and one
// short. ItemWithoutMark has "!" only inside its block, where too little follows to make another.
INSTANTIATE_TEST_SUITE_P(
    Reports, ExpandReportTest,
    ::testing::Values(
        ReportCase{"NoStamp", "!/5L!!<*e7>7P[mobile", "!4930.00N/07245.00W>088/036mobile"},
        ReportCase{"NoStampMessaging", "=/5L!!<*e7>   home", "=4930.00N/07245.00W>home"},
        ReportCase{"Stamped", "@221200z/5L!!<*e7>S!2 balloon", "@221200z4930.00N/07245.00W>/A=008874 balloon"},
        ReportCase{"StampedLocal", "/221200/a5L!!<*e7>{?!", "/221200/4930.00N007245.00W>RNG0020"},
        ReportCase{"Object", ";LEADER   *221200z/5L!!<*e7>7P[Race leader",
                   ";LEADER   *221200z4930.00N/07245.00W>088/036Race leader"},
        ReportCase{"KilledObject", ";LEADER   _221200z/5L!!<*e7>   ", ";LEADER   _221200z4930.00N/07245.00W>"},
        ReportCase{"Item", ")AID#2!\\5L!!<*e7>   First aid", ")AID#2!4930.00N\\07245.00W>First aid"},
        ReportCase{"KilledItem", ")AID#2_A5L!!<*e7>   ", ")AID#2_4930.00NA07245.00W>"},
        ReportCase{"NineCharacterItem", ")ABCDEFGHI!/5L!!<*e7>   ", ")ABCDEFGHI!4930.00N/07245.00W>"},
        // What the text forms already say stays as it is.
        ReportCase{"TextPosition", "!4930.00N/07245.00W>088/036", ""},
        ReportCase{"TextObject", ";LEADER   *221200z4930.00N/07245.00W>", ""},
        ReportCase{"TextItem", ")AID#2!4930.00N/07245.00W>", ""},
        ReportCase{"StatusText", ">on the air", ""},
        ReportCase{"Message", ":KI0OWN   :hello{1", ""},
        ReportCase{"BlockTooShort", "!/5L!!<*e7>7P", ""},
        ReportCase{"StampWithoutZone", "@221200/5L!!<*e7>7P[", ""},
        ReportCase{"StampNotDigits", "@22120xz/5L!!<*e7>7P[", ""},
        ReportCase{"ObjectWithoutLiveMark", ";LEADER   #221200z/5L!!<*e7>7P[", ""},
        ReportCase{"ObjectTooShort", ";LEADER", ""},
        ReportCase{"ItemNameTooShort", ")AB!/5L!!<*e7>   ", ""},
        ReportCase{"ItemNameTooLong", ")ABCDEFGHIJ!/5L!!<*e7>   ", ""},
        ReportCase{"ItemWithoutMark", ")AID#2/5L!!<*e7>   ", ""},
        ReportCase{"BadLatitude", "!/5L !<*e7>7P[", ""}, ReportCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<ReportCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kivu
