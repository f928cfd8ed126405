// Telemetry read by commas: decimals and empty values, and for three-digit
// values exactly what the telemetry page reads from its columns today.
#include "kivu/decode/telemetry_values.h"

#include <gtest/gtest.h>

#include <string>

#include "kivu/model/station_tables.h"
#include "kivu/ui/telemetry.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

// ReadTelemetry splits a report at its commas, and TelemetryValueText scales each value with its
// channel's three coefficients. Hand-written reports check both on their own. The parameterised
// test then runs the same line through TelemetryRow, the page's own output, and demands the same
// text channel by channel. Each digit of this string is the width of one column on the page, the
// first five being the analog channels.
constexpr const char* kWidths = "7655454333222";  // the page's column widths
// Offset of the blank before the first value; the value itself starts one further on.
constexpr int kFirstValueAt = 15;                 // call, serial and time before the channels

TEST(TelemetryValues, ReadsDecimalsAndEmptyValuesByTheirCommas) {
  const std::optional<TelemetryReport> r = ReadTelemetry("T#005,1.5,22.75,,3,7,00000000");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->serial, "005");
  // 1.5 and 22.75 are exact in binary, so comparing floats for equality holds here.
  EXPECT_EQ(r->analog[0], 1.5f);
  EXPECT_EQ(r->analog[1], 22.75f);
  // The empty field still counts as a channel, so the 3 after it lands in the fourth and not the
  // third.
  EXPECT_FALSE(r->analog[2].has_value());
  EXPECT_EQ(r->analog[3], 3.0f);
  EXPECT_EQ(r->analog[4], 7.0f);
  EXPECT_EQ(r->bits, "00000000");
}

TEST(TelemetryValues, ChannelsLeftOutHaveNoValue) {
  const std::optional<TelemetryReport> r = ReadTelemetry("T#017,12.5,-3");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->analog[0], 12.5f);
  EXPECT_EQ(r->analog[1], -3.0f);
  for (int k = 2; k < kAnalogChannels; ++k) EXPECT_FALSE(r->analog[static_cast<std::size_t>(k)].has_value());
  EXPECT_EQ(r->bits, "");
}

TEST(TelemetryValues, BitsAreTheEightCharactersAfterTheFifthValue) {
  const std::optional<TelemetryReport> r = ReadTelemetry("T#005,1,2,3,4,5,1010101011 and a note");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->bits, "10101010");
}

TEST(TelemetryValues, OnlyAThreeCharacterSerialMakesAReport) {
  EXPECT_FALSE(ReadTelemetry("T#05,1,2,3,4,5,00000000").has_value());
  EXPECT_FALSE(ReadTelemetry("T#1234,1,2,3,4,5,00000000").has_value());
  EXPECT_FALSE(ReadTelemetry("T#005").has_value());
  EXPECT_FALSE(ReadTelemetry("T005,1,2,3,4,5,00000000").has_value());
  EXPECT_FALSE(ReadTelemetry(">T#005,1,2,3,4,5,00000000").has_value());
  EXPECT_FALSE(ReadTelemetry("").has_value());
  // The serial need not be digits, and "---" as a value does not spoil the report.
  EXPECT_TRUE(ReadTelemetry("T#TOK,127,---,010,---,---").has_value());
}

TEST(TelemetryValues, ValuesShowScaledAsTheirShortestNumberText) {
  const float identity[3] = {0, 1, 0};
  const float tenths[3] = {0, 0.1f, 0};
  // The coefficients are a, b and c of a*x*x + b*x + c: for 3 this gives 1*9 + 0*3 + 0.5 = 9.5.
  const float square[3] = {1, 0, 0.5f};
  EXPECT_EQ(TelemetryValueText(22.75f, identity), "22.75");
  EXPECT_EQ(TelemetryValueText(123.0f, tenths), "12.3");
  EXPECT_EQ(TelemetryValueText(3.0f, square), "9.5");
  EXPECT_EQ(TelemetryValueText(std::nullopt, identity), "");
}

// The telemetry page's reading of three-character columns, channel by channel.
struct PageCase {
  const char* name;
  const char* report;
  const char* eqns;  // "" for the defaults
};

class ColumnReadingTest : public ::testing::TestWithParam<PageCase> {};

// Equations reach the page through our own outgoing messages, so they are planted there as an
// EQNS. line addressed to the station. With none, the tables stay empty and the defaults apply.
TelemetryDefinitions Definitions(const std::string& eqns) {
  StationTables t;
  if (!eqns.empty()) {
    t.OutMsgCount = 1;
    t.OutMsgs[1] = "To KB1TLM   :EQNS." + eqns;
  }
  return CollectTelemetryDefinitions(t);
}

TEST_P(ColumnReadingTest, ThreeDigitValuesShowAsThePageShowsThem) {
  const std::string line = std::string("KB1TLM    221200 ") + GetParam().report;
  const TelemetryDefinitions defs = Definitions(GetParam().eqns);
  const std::string row = TelemetryRow(line, defs);
  ASSERT_FALSE(row.empty());
  // Call (10), time (6) and a blank take 17 columns, so the report starts at 18 and its serial,
  // after "T#", at 20.
  const std::optional<TelemetryReport> r = ReadTelemetry(textutil::Mid(line, 18));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->serial, textutil::Mid(line, 20, 3));
  int at = kFirstValueAt;
  for (std::size_t k = 0; k < kAnalogChannels; ++k) {
    const int width = kWidths[k] - '0';
    const std::string shown = textutil::Trim(row.substr(static_cast<std::size_t>(at + 1), static_cast<std::size_t>(width)));
    const std::string ours = TelemetryValueText(r->analog[k], &defs.equations[3 * k]);
    // The page cuts a value to its column, so ours is cut to the same width before comparing.
    EXPECT_EQ(textutil::Left(ours, width), shown) << "channel " << k + 1 << " of " << row;
    at += 1 + width;
  }
  // "T#005," and five values of three digits, each with its comma, fill columns 18 to 43, which
  // puts the bits at 44. A report without bits gives an empty string on both sides.
  EXPECT_EQ(r->bits, textutil::Rtrim(textutil::Mid(line, 44, 8)));
}

// In "Scaled" the channels come out as 12.3, 55, 400, 14 and 250; 200, for example, gives 0.01 *
// 200 * 200 = 400.
INSTANTIATE_TEST_SUITE_P(
    Reports, ColumnReadingTest,
    ::testing::Values(PageCase{"Plain", "T#005,123,045,200,007,255,10100000", ""},
                      PageCase{"Scaled", "T#005,123,045,200,007,255,10100000", "0,0.1,0,0,1,10,0.01,0,0,0,2,0,0,1,-5"},
                      PageCase{"CompressedMobile", "T#TOK,127,---,010,---,---", ""},
                      PageCase{"BlanksSignsAndAPoint", "T#001,000,999,   ,5.5,-12,11111111", ""},
                      PageCase{"NoBits", "T#002,001,002,003,004,005", "0,0.5,0,0,1,0,0,1,0,0,1,0,0,1,0"}),
    [](const ::testing::TestParamInfo<PageCase>& p) { return std::string(p.param.name); });

// The columns misread today's fields ("22." from columns 28-30); the page
// reads them by their commas.
TEST(TelemetryValues, TodaysFieldsAreReadWhereTheColumnsMisreadThem) {
  const std::string line = "KB1TLM    221200 T#005,1.5,22.75,,3,7,00000000";
  const TelemetryDefinitions defs = Definitions("");
  const std::string row = TelemetryRow(line, defs);
  // The sum skips the blank, the first column's 7 characters and the next blank. The second column
  // is 6 wide, so the third starts 7 further on.
  const int second_at = kFirstValueAt + 1 + 7 + 1;
  EXPECT_EQ(textutil::Trim(row.substr(second_at, 6)), "22.75");
  EXPECT_EQ(textutil::Trim(row.substr(second_at + 7, 6)), "");  // the empty third value
  const std::optional<TelemetryReport> r = ReadTelemetry(textutil::Mid(line, 18));
  ASSERT_TRUE(r.has_value());
  // Index 3 is where the second channel's three coefficients begin.
  EXPECT_EQ(TelemetryValueText(r->analog[1], &defs.equations[3]), "22.75");
}

}  // namespace
}  // namespace kivu
