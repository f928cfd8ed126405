// The NMEA checksum, the checksum check and the field readers.
#include "kivu/decode/nmea_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace kivu {
namespace {

// Checks the lower layer of sentence reading. CheckNmea splits a sentence into its body and a
// verdict on the checksum, and NmeaFields then steps through the body's comma-separated fields,
// shared by NmeaTime and NmeaLatLon, which take their fields from it in turn. Its start position
// counts from 1 and names the comma before the first field: 7 in "$GPGGA,". A failed read gives an
// empty string and sets a flag, so the flag has to be asked for.
struct ChecksumCase {
  std::string text;  // between "$" and "*"
  std::string sum;
};
class NmeaChecksumTest : public ::testing::TestWithParam<ChecksumCase> {};
TEST_P(NmeaChecksumTest, IsTheExclusiveOrInTwoUpperCaseHexDigits) {
  EXPECT_EQ(NmeaChecksum(GetParam().text), GetParam().sum);
}
// An empty text gives 00, the start value of the exclusive or. The byte 0xFF must count as 255
// even where char is signed, or more than two digits could appear.
INSTANTIATE_TEST_SUITE_P(
    ReceiverSamples, NmeaChecksumTest,
    ::testing::Values(ChecksumCase{"GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", "47"},
                      ChecksumCase{"GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "6A"},
                      ChecksumCase{"GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", "48"},
                      ChecksumCase{"", "00"}, ChecksumCase{"\xff", "FF"}));

// The body keeps its "$" and loses the star and all that follows, whatever the verdict.
struct CheckCase {
  std::string sentence;
  NmeaCheck check;
  std::string body;
};
class CheckNmeaTest : public ::testing::TestWithParam<CheckCase> {};
TEST_P(CheckNmeaTest, SplitsTheBodyAndJudgesTheChecksum) {
  const CheckedSentence checked = CheckNmea(GetParam().sentence);
  EXPECT_EQ(checked.check, GetParam().check) << GetParam().sentence;
  EXPECT_EQ(checked.body, GetParam().body);
}
// The two HDM rows differ only in the letters before HDM, which count in the sum, so 25 fits just
// one of them. Digits may be in lower case, but there must be exactly two, with at most the line
// end behind them. A sentence with no star is kMissing, not kWrong, which lets the caller treat
// the two differently.
INSTANTIATE_TEST_SUITE_P(
    Sentences, CheckNmeaTest,
    ::testing::Values(CheckCase{"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n", NmeaCheck::kGood,
                                "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"},
                      CheckCase{"$GPHDM,238.5,M*25", NmeaCheck::kWrong, "$GPHDM,238.5,M"},
                      CheckCase{"$HCHDM,238.5,M*25", NmeaCheck::kGood, "$HCHDM,238.5,M"},
                      CheckCase{"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a",
                                NmeaCheck::kGood,
                                "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"},
                      // One bit flipped in the speed: the line is not to be believed.
                      CheckCase{"$GPVTG,054.7,T,034.4,M,007.5,N,010.2,K*48", NmeaCheck::kWrong,
                                "$GPVTG,054.7,T,034.4,M,007.5,N,010.2,K"},
                      CheckCase{"$GPHDM,238.5,M", NmeaCheck::kMissing, "$GPHDM,238.5,M"},
                      CheckCase{"$HCHDM,238.5,M*2", NmeaCheck::kWrong, "$HCHDM,238.5,M"},
                      CheckCase{"$HCHDM,238.5,M*25x", NmeaCheck::kWrong, "$HCHDM,238.5,M"},
                      CheckCase{"$HCHDM,238.5,M*zz", NmeaCheck::kWrong, "$HCHDM,238.5,M"},
                      CheckCase{"*00", NmeaCheck::kWrong, ""}));

// Reading an empty field still moves past it: after clear_error the next call gives 034.4, not the
// empty field again. Reading on after the last field is an error too.
TEST(NmeaFields, MissingCommaOrEmptyFieldSetsTheErrorFlag) {
  NmeaFields fields("$GPVTG,054.7,,034.4", 7);
  EXPECT_EQ(fields.Next(), "054.7");
  EXPECT_FALSE(fields.error());
  EXPECT_EQ(fields.Next(), "");
  EXPECT_TRUE(fields.error());
  fields.clear_error();
  EXPECT_EQ(fields.Next(), "034.4");
  EXPECT_FALSE(fields.MoreFields());
  EXPECT_EQ(fields.Next(), "");
  EXPECT_TRUE(fields.error());
}

TEST(NmeaFields, AnOptionalFieldMayBeEmpty) {
  NmeaFields fields("$GPGGA,,x", 7);
  EXPECT_EQ(fields.NextOptional(), "");
  EXPECT_FALSE(fields.error());
  EXPECT_EQ(fields.NextOptional(), "x");
}

TEST(NmeaFields, APositionPast99LosesTheCommaAndTheFields) {
  // The first field pushes its closing comma to column 108, beyond the last position that is
  // searched.
  const std::string body = "$GPGGA," + std::string(100, '1') + ",N";
  NmeaFields fields(body, 7);
  fields.Next();
  EXPECT_EQ(fields.Next(), "");
  EXPECT_TRUE(fields.comma_lost());
  EXPECT_TRUE(fields.error());
  EXPECT_STREQ(NmeaFields::kCommaLost, " Can't find comma ");
}

// A field that is no valid time gives present false and both texts empty, so a half-read time
// cannot be used.
struct TimeCase {
  std::string field;
  bool present;
  std::string hhmm, mmss;
};
class NmeaTimeTest : public ::testing::TestWithParam<TimeCase> {};
TEST_P(NmeaTimeTest, GivesHoursMinutesAndMinutesSeconds) {
  const std::string body = "$GPGGA," + GetParam().field + ",4807.038";
  NmeaFields fields(body, 7);
  const NmeaTimeField time = NmeaTime(fields);
  EXPECT_EQ(time.present, GetParam().present) << GetParam().field;
  EXPECT_EQ(time.hhmm, GetParam().hhmm);
  EXPECT_EQ(time.mmss, GetParam().mmss);
  EXPECT_FALSE(fields.error()) << "a missing time does not spoil the position";
}
// A fraction of a second is dropped. "2460" is too short, and 246000 has six digits but is no time
// of day.
INSTANTIATE_TEST_SUITE_P(Fields, NmeaTimeTest,
                         ::testing::Values(TimeCase{"123519", true, "1235", "3519"},
                                           TimeCase{"235959.00", true, "2359", "5959"},
                                           TimeCase{"", false, "", ""}, TimeCase{"2460", false, "", ""},
                                           TimeCase{"246000", false, "", ""}, TimeCase{"12a519", false, "", ""},
                                           TimeCase{"123519x", false, "", ""}));

// The text is the finished position when ok is true, otherwise the part that was read before the
// first bad field.
struct LatLonCase {
  std::string fields;  // after "$GPGLL"
  bool ok;
  std::string text;
};
class NmeaLatLonTest : public ::testing::TestWithParam<LatLonCase> {};
TEST_P(NmeaLatLonTest, ReadsDegreesAndMinutesOrRefuses) {
  const std::string body = "$GPGLL" + GetParam().fields;
  NmeaFields fields(body, 7);
  const NmeaPosition position = NmeaLatLon(fields);
  EXPECT_EQ(position.ok, GetParam().ok) << GetParam().fields;
  EXPECT_EQ(position.ok ? position.text : position.read_so_far, GetParam().text);
}
// Minutes are cut, not rounded, to two decimals: 07.038 becomes 07.03, and 07.0 is filled up to
// 07.00. The poles and the 180th meridian are still accepted, but 9000.01, 18100.00 and 60 minutes
// are not. A failure keeps the good fields before it: with a bad E or W, "4916.45N/12311.12"
// remains.
INSTANTIATE_TEST_SUITE_P(
    Fields, NmeaLatLonTest,
    ::testing::Values(LatLonCase{",4916.45,N,12311.12,W,225444,A", true, "4916.45N/12311.12W"},
                      LatLonCase{",4807.038,S,01131.000,E", true, "4807.03S/01131.00E"},
                      LatLonCase{",4807.0,N,01131.5,E", true, "4807.00N/01131.50E"},
                      LatLonCase{",9000.00,N,18000.00,W", true, "9000.00N/18000.00W"},
                      LatLonCase{",,,,", false, ""}, LatLonCase{",4916.45,N,,W", false, "4916.45N/"},
                      LatLonCase{",4916.45,X,12311.12,W", false, "4916.45"},
                      LatLonCase{",4916.45,N,12311.12,Q", false, "4916.45N/12311.12"},
                      LatLonCase{",49l6.45,N,12311.12,W", false, ""},
                      LatLonCase{",4960.00,N,12311.12,W", false, ""},
                      LatLonCase{",9000.01,N,12311.12,W", false, ""},
                      LatLonCase{",4916.45,N,18100.00,W", false, "4916.45N/"},
                      LatLonCase{",4916,N,12311.12,W", false, ""},
                      LatLonCase{",4916.45,N,12311.12", false, "4916.45N/12311.12"}));

TEST(BadLatLonNotice, PadsWhatWasReadTo19) {
  // Nine characters were read, so ten blanks follow; the notice keeps one width whatever was read.
  EXPECT_EQ(BadLatLonNotice("4916.45N/"), "BAD NMEA L/L: 4916.45N/          ");
  EXPECT_EQ(BadLatLonNotice(std::string(30, 'x')), "BAD NMEA L/L: " + std::string(19, 'x'));
}

}  // namespace
}  // namespace kivu
