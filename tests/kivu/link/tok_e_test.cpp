/*
 * Tests the decoding of position packets that hold latitude, message code and flags in the
 * destination address, and longitude, course and speed as offset bytes in the information field.
 * TokDestinationOf and TokStatusWord are checked alone. DecodeTok is checked through Rewrite: it
 * replaces the information field in the line with fixed-column text and returns telemetry
 * separately. The later tests send packets through Decode and look at the resulting tables, plot
 * line and alarm.
 */
#include "kivu/station/tok_e.h"

#include <gtest/gtest.h>

#include <string>

#include "kivu/model/station.h"
#include "shared/text/basic.h"
#include "tests/kivu/link/decode_harness.h"

namespace kivu {
namespace {

using namespace std::string_literals;
using textutil::Mid;

struct DestCase {
  std::string dest6;
  std::string latitude;
  int code;
  bool offset, west;
};
class TokDestinationTest : public ::testing::TestWithParam<DestCase> {};
TEST_P(TokDestinationTest, CarriesLatitudeMessageBitsAndFlags) {
  const TokDestination dest = TokDestinationOf(GetParam().dest6);
  EXPECT_EQ(dest.latitude, GetParam().latitude);
  EXPECT_EQ(dest.message_code, GetParam().code);
  EXPECT_EQ(dest.lon_offset, GetParam().offset);
  EXPECT_EQ(dest.west, GetParam().west);
}
// Digits stand for themselves and P to Y for 0 to 9, so S32U6T reads 332564. For the code, a digit
// among the first three characters counts as a 1 bit and a letter as 0: S32 is 011, or 3. A letter
// in fourth place means north, in fifth the longitude offset, in sixth west. A missing character
// counts as a digit does, which is why an empty destination gives code 7 and S.
INSTANTIATE_TEST_SUITE_P(
    Tok, TokDestinationTest,
    ::testing::Values(DestCase{"S32U6T", "3325.64N", 3, false, true}, DestCase{"123456", "1234.56S", 7, false, false},
                      DestCase{"PQRSTU", "0123.45N", 0, true, true}, DestCase{"P2RSVY", "0223.69N", 2, true, true},
                      // Odd characters give no digit and show as blanks; a short destination too.
                      DestCase{"S3*U6T", "33 5.64N", 3, false, true}, DestCase{"AZ~U", "   5.  N", 0, false, false},
                      DestCase{"", "    .  S", 7, false, false},
                      // The header after a short destination is not part of it.
                      DestCase{"S32U:`", "3325.  N", 3, false, false}, DestCase{"S3,WID", "33  .  S", 3, false, false}));

TEST(TokStatusWord, NamesEveryMessageCode) {
  const char* words[] = {"Off duty..", "Enroute...", "In Service", "Returning.",
                         "Committed.", "Special...", "PRIORITY..", "EMERGENCY!"};
  for (int code = 0; code < 8; ++code) EXPECT_EQ(TokStatusWord(code), words[code]);
}

class TokTest : public testing::DecodeStationTest {
 protected:
  // The information field DecodeTok writes for info heard with dest6.
  std::string Rewrite(const std::string& dest6, const std::string& info, std::string* telemetry = nullptr) {
    std::string line = "KB1TOK>" + dest6 + ",WIDE:" + info;
    // KB1TOK> has 7 characters and ,WIDE: has 6, so this is the colon's position counted from 1;
    // the field begins one further on.
    const int info_pos = static_cast<int>(7 + dest6.size() + 6);
    const std::string text = DecodeTok(st(), dest6, &line, info_pos, "KB1TOK   ");
    if (telemetry) *telemetry = text;
    return Mid(line, info_pos + 1);
  }
  std::string Plotted() {
    for (const std::string& route : routes) {
      if (route.rfind("PlotLine ", 0) == 0) return textutil::Rtrim(route.substr(9));
    }
    return "";
  }
};

TEST_F(TokTest, RewritesThePacketAsAFixedColumnReport) {
  std::string telemetry = "unset";
  // The bytes carry values offset by 28: c is 99 - 28 = 71 degrees, + is 15 minutes and 5 is 25
  // hundredths. Blank, N and v give 4, 50 and 90, so the speed is 4 x 10 + 50 / 10 = 45 and the
  // course is (50 mod 10) x 100 + 90 = 90.
  const std::string info = Rewrite("S32U6T", "`c+5 Nv>on my way", &telemetry);
  EXPECT_EQ(info, "/221200z3325.64N/07115.25W>090/045 on my way/Tok-E/M3/Returning." + std::string(24, ' '));
  EXPECT_EQ(telemetry, "");
}

struct ByteCase {
  std::string dest6;
  std::string bytes;     // information positions 2..7
  std::string longitude; // the 9 characters of the longitude text
  std::string course_speed;
};
class TokBytesTest : public TokTest, public ::testing::WithParamInterface<ByteCase> {};
TEST_P(TokBytesTest, GiveLongitudeCourseAndSpeed) {
  const std::string info = Rewrite(GetParam().dest6, "`" + GetParam().bytes + "/");
  EXPECT_EQ(Mid(info, 18, 9), GetParam().longitude);
  EXPECT_EQ(Mid(info, 27, 1), "/");
  EXPECT_EQ(Mid(info, 28, 7), GetParam().course_speed);
}
// With the offset flag 100 degrees are added: q is 113 - 28 + 100 = 185, less 80 is 105; x gives
// 192, less 190 is 2. The [ is 91 - 28 = 63 minutes. The p is code 112, and less 80 it is 32, the
// blank used in the other rows.
INSTANTIATE_TEST_SUITE_P(
    Tok, TokBytesTest,
    ::testing::Values(ByteCase{"S32UVT", "q+5 Nv", "10515.25W", "090/045"},   // 185 degrees mean 105
                      ByteCase{"S32UVT", "x+5 Nv", "00215.25W", "090/045"},   // 192 degrees mean 2
                      ByteCase{"S32U6T", "c[5 Nv", "07103.25W", "090/045"},   // minutes 63 mean 03
                      ByteCase{"S32U6T", "c+5\x1c (", "07115.25W", "012/000"},   // course 412 means 012
                      ByteCase{"S32U6T", "c+5pNv", "07115.25W", "090/045"},   // a speed code above 107 loses 80
                      ByteCase{"S32U60", "c+5\x1c\x1c\x1c", "07115.25E", "000/000"}));

TEST_F(TokTest, ATruncatedPacketCountsItsMissingBytesAsZero) {
  const std::string info = Rewrite("S32U6T", "`");
  EXPECT_EQ(Mid(info, 18, 17), "00000.00W 000/000");
}

struct TelemetryCase {
  std::string tail;       // information from position 9 on
  std::string telemetry;
  std::string status;     // the status text in the rewritten field
};
class TokTelemetryTest : public TokTest, public ::testing::WithParamInterface<TelemetryCase> {};
TEST_P(TokTelemetryTest, ComesInThreeForms) {
  std::string telemetry;
  const std::string info = Rewrite("S32U6T", "`c+5 Nv>" + GetParam().tail, &telemetry);
  EXPECT_EQ(telemetry, GetParam().telemetry);
  EXPECT_EQ(Mid(info, 36), GetParam().status + "/Tok-E/M3/Returning." + std::string(24, ' '));
}
// The mark x' brings two hex pairs, for the first and third values, x` brings five pairs, and byte
// 0x1d brings five raw bytes; the text after them is the status. Missing or non-hex digits count
// as 0, so x'7 is read as 70 hex, or 112, and then 00. Text with none of these marks is status
// throughout.
INSTANTIATE_TEST_SUITE_P(
    Tok, TokTelemetryTest,
    ::testing::Values(TelemetryCase{"x'7F0Ahello", "T#TOK,127,---,010,---,---", "hello"},
                      TelemetryCase{"x'7", "T#TOK,112,---,000,---,---", ""},
                      TelemetryCase{"\x1d\x01\x02\xff ~hello"s, "T#TOK,001,002,255,032,126", "hello"},
                      TelemetryCase{"\x1d\x05"s, "T#TOK,005,000,000,000,000", ""},
                      TelemetryCase{"x`0102030AFFstatus", "T#TOK,001,002,003,010,255", "status"},
                      TelemetryCase{"x`zz", "T#TOK,000,000,000,000,000", ""},
                      TelemetryCase{"just text", "", "just text"}));

TEST_F(TokTest, TheTagNamesTheFormHeard) {
  // The literal is split because the c after \x1d would be read as another hex digit. In first
  // place this byte selects the form of the report, whereas at position 9 it announces telemetry.
  EXPECT_EQ(Mid(Rewrite("S32U6T", "\x1d" "c+5 Nv>"), 36, 20), "/Tok-b/M3/Returning.");
  EXPECT_EQ(Mid(Rewrite("S32U6T", "'c+5 Nv>"), 36, 20), "/Old-E/M3/Returning.");
  EXPECT_EQ(Mid(Rewrite("S32U6T", "\x1c" "c+5 Nv>"), 36, 20), "/Old-b/M3/Returning.");
  EXPECT_EQ(Mid(Rewrite("123456", "`c+5 Nv>"), 36, 20), "/Tok-E/M7/EMERGENCY!");
}

TEST_F(TokTest, IsDecodedAsAPositionWithItsTelemetryInTheTrafficLog) {
  Decode("KB1TOK>S32U6T,WIDE:`c+5 Nv>x'7F0Aon my way");
  EXPECT_EQ(Plotted(), "KB1TOK    /221200z3325.64N/07115.25W>090/045 on my way/Tok-E/M3/Returning.");
  EXPECT_EQ(st().tables.LatestList[1].trimmed(), "KB1TOK    221200 /221200zon my way/Tok-E/M3/Returning.");
  EXPECT_EQ(st().tables.TrafficLog[1].trimmed(), "KB1TOK    221200 T#TOK,127,---,010,---,---");
  // Code 3 raises no alarm: column 10 is blank where the emergency in the next test puts an A, and
  // AlarmStation holds -1 instead of a slot.
  EXPECT_EQ(st().tables.PosList[1].col(10), ' ');
  EXPECT_EQ(st().periodic.AlarmStation, -1);
}

TEST_F(TokTest, EmergencyAndPriorityCodesRaiseTheAlarm) {
  Decode("KB1TOK>123456,WIDE:`c+5 Nv>help");
  const int slot = FindPos(st().tables, "KB1TOK");
  ASSERT_GE(slot, 1);
  EXPECT_EQ(st().tables.PosList[static_cast<std::size_t>(slot)].col(10), 'A');
  EXPECT_EQ(st().periodic.AlarmStation, slot);
  // The call takes up 10 columns ahead of the field, so the field's column 9, where the latitude
  // begins, is column 19 here.
  EXPECT_EQ(Mid(Plotted(), 19, 8), "1234.56S");
  Decode("KB2TOK>12S456,WIDE:`c+5 Nv>priority");  // code 6
  EXPECT_EQ(st().periodic.AlarmStation, FindPos(st().tables, "KB2TOK"));
}

TEST_F(TokTest, AnyBytesAtAllNeverBreakTheRecord) {
  for (int code = 0; code < 256; ++code) {
    const std::string byte(1, static_cast<char>(code));
    // The byte goes into three places of the destination and the eight after the first of the
    // field, so separators, NUL and 8-bit values are tried in both; the fixed columns have to hold
    // regardless.
    const std::string info = Rewrite(byte + "2" + byte + "U6" + byte, "`" + byte + byte + byte + byte + byte + byte + byte + byte);
    EXPECT_TRUE(Mid(info, 16, 1) == "N" || Mid(info, 16, 1) == "S") << code;
    EXPECT_TRUE(Mid(info, 26, 1) == "E" || Mid(info, 26, 1) == "W") << code;
    EXPECT_EQ(Mid(info, 31, 1), "/") << code;
  }
}

// The same telemetry twice in a row is logged once; a report that also went
// to the own call as a message has put the message between them, so its
// telemetry is logged again.
TEST_F(TokTest, TelemetryHeldByTheLastTrafficLineIsNotLoggedAgain) {
  Decode("KB1TOK>S32U6T,WIDE:`c+5 Nv>x'7F0Aon my way");
  Decode("KB1TOK>S32U6T,WIDE:`c+5 Nv>x'7F0Aon my way");
  EXPECT_EQ(st().tables.TrafficCount, 1);
  EXPECT_EQ(st().tables.TrafficLog[1].trimmed(), "KB1TOK    221200 T#TOK,127,---,010,---,---");
}

TEST_F(TokTest, TelemetryAfterAMessageToTheOwnCallIsLoggedAgain) {
  Decode("KB1TOK>S32U6T,WIDE:`c+5 Nv>x'7F0Aon my way");
  // The own call in record 0, padded to nine columns, now equals the packet's destination, which
  // makes the packet a message to this station as well.
  st().tables.PosList[0].setCols(1, 9, "S32U6T   ");
  Decode("KB1TOK>S32U6T,WIDE:`c+5 Nv>x'7F0Aon my way");
  ASSERT_EQ(st().tables.TrafficCount, 3) << "the telemetry, the message to the own call, the telemetry";
  EXPECT_EQ(st().tables.TrafficLog[3].trimmed(), "KB1TOK    221200 T#TOK,127,---,010,---,---");
}

}  // namespace
}  // namespace kivu
