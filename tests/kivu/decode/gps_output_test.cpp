// The sentences the station writes to a GPS or to a device that expects one.
#include "kivu/decode/gps_output.h"

#include <gtest/gtest.h>

#include <string>

#include "kivu/decode/nmea_fields.h"

namespace kivu {
namespace {

// Checks the sentences built from a station record: the GGA, GSA and GSV lines sent at once, the
// VTG held back for after a pause, and the waypoint line. Records are given as plain text whose
// columns count: the call fills columns 1 to 10, the stamp 11 to 18, the position 19 to 36, the
// symbol 37, and course and speed 38 to 44. Signed lines go back through CheckNmea, so the writer
// is held to the reader's rules.
textutil::Record<80> Rec(const std::string& text) { return textutil::Record<80>(text); }

// Every line is "$" + text + "*" + its checksum + CR LF.
void ExpectSigned(const std::string& line) {
  ASSERT_TRUE(line.ends_with("\r\n")) << line;
  const CheckedSentence checked = CheckNmea(line);
  EXPECT_EQ(checked.check, NmeaCheck::kGood) << line;
}

TEST(GgaOut, GivesGgaGsaGsvAndAfterAPauseVtg) {
  const GgaOut out = GgaOutSentences(
      Rec("W1AW-9    @221235z4807.03N/01131.00W>054/005/KIVU/good GGA FIX/A=001789"), 7, 35, 19, -5);
  ASSERT_EQ(out.at_once.size(), 3u);
  // The time comes from the arguments: hour 7 minus the offset of -5 is 12, hence 123519. The
  // altitude 001789 is copied from columns 66 to 71 with its unit F.
  EXPECT_EQ(out.at_once[0], NmeaLine("GPGGA,123519,4807.03,N,01131.00,W,4,,,001789,F,,,,"));
  EXPECT_EQ(out.at_once[1], "$GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9*" +
                                NmeaChecksum("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9") + "\r\n");
  // The prefix stops at the star; the checksum itself is left to ExpectSigned below.
  EXPECT_TRUE(out.at_once[2].starts_with("$GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43*"));
  EXPECT_EQ(out.after_pause, NmeaLine("GPVTG,054,T,,M,005,N,,K"));
  for (const std::string& line : out.at_once) ExpectSigned(line);
  ExpectSigned(out.after_pause);
}

TEST(GgaOut, KeepsTheRecordsHemispheresAndWrapsTheHour) {
  const GgaOut out =
      GgaOutSentences(Rec("VK2XYZ    @221235z3351.20S/15112.50E>GGA/NUL/KIVU/good GGA FIX"), 23, 0, 5, -3);
  // 23 minus -3 is 26, which wraps to 02; the record's own 1235 is not used.
  EXPECT_EQ(out.at_once[0], NmeaLine("GPGGA,020005,3351.20,S,15112.50,E,4,,,,F,,,,"));
  EXPECT_EQ(out.after_pause, "") << "no course and speed in the record";
  // 1 minus 5.5 is -4.5, and the expected hour is 20, which is -4 plus 24. The minutes stay 00.
  EXPECT_EQ(GgaOutSentences(Rec("X         @221235z3351.20S/15112.50E>"), 1, 0, 0, 5.5f).at_once[0].substr(0, 14),
            "$GPGGA,200000,");
}

TEST(GgaOut, AnAltitudeInTheCourseColumnsIsNotTaken) {
  const GgaOut out = GgaOutSentences(Rec("X         @221235z3351.20S/15112.50E>/A=001234"), 12, 0, 0, 0);
  EXPECT_EQ(out.at_once[0], NmeaLine("GPGGA,120000,3351.20,S,15112.50,E,4,,,,F,,,,"));
}

TEST(GgaOut, ARecordWithoutPositionGivesNothing) {
  // This record ends at column 18, before any position.
  EXPECT_TRUE(GgaOutSentences(Rec("N0CALL    @221235z"), 12, 0, 0, 0).at_once.empty());
  EXPECT_TRUE(GgaOutSentences(Rec(""), 12, 0, 0, 0).at_once.empty());
}

TEST(WaypointSentence, IsTheLastSixCharactersOfTheCall) {
  // "KB1ABC-12" loses its first three characters, so the suffix after the dash survives the cut.
  EXPECT_EQ(WaypointSentence(Rec("KB1ABC-12 @221235z4807.03N/01131.00W>")), "$GPWPL,4807.03,N,01131.00,W,ABC-12\r\n");
  EXPECT_EQ(WaypointSentence(Rec("W1AW      @221235z4807.03S/01131.00E>")), "$GPWPL,4807.03,S,01131.00,E,W1AW\r\n");
  // The star, comma and dollar sign would break the sentence's own syntax, so they are left out of
  // the name.
  EXPECT_EQ(WaypointSentence(Rec("W*,A$     @221235z4807.03S/01131.00E>")), "$GPWPL,4807.03,S,01131.00,E,WA\r\n");
  EXPECT_EQ(WaypointSentence(Rec("W1AW      @221235z")), "");
}

TEST(NmeaLogName, IsTheHourMinuteAndDayOfTheLocalStamp) {
  EXPECT_EQ(NmeaLogName("221235"), "logs\\NMEA1235.22");
  // The pairs are "01", "/0" and ":9"; each character that is no digit becomes 0, giving day 01,
  // hour 00 and minute 09.
  EXPECT_EQ(NmeaLogName("01/0:9"), "logs\\NMEA0009.01") << "only digits reach the file name";
  EXPECT_EQ(NmeaLogName(""), "logs\\NMEA0000.00");
}

}  // namespace
}  // namespace kivu
