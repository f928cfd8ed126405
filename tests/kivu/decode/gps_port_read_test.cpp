// The rules of a read of the GPS on port 2.
#include "kivu/decode/gps_port_read.h"

#include <gtest/gtest.h>

namespace kivu {
namespace {

// Pins the limits of a read of the GPS port: when one is due, how much stale input is skipped and
// how a raw line is trimmed.
TEST(GpsPortRead, IsDueWithEnoughInputAfterTheRefreshTime) {
  EXPECT_TRUE(GpsReadDue(41, 30.1, 30, false));
  EXPECT_FALSE(GpsReadDue(40, 100, 30, false)) << "40 characters are no sentence yet";
  EXPECT_FALSE(GpsReadDue(500, 30, 30, false)) << "not before the refresh time has passed";
  EXPECT_FALSE(GpsReadDue(500, 100, 30, true)) << "the GPS menu's Off";
}

TEST(GpsPortRead, ThrowsStaleInputAwayIn250s) {
  // Just enough steps of 250 go to leave at most 500: 751 drops 500 and keeps 251, 2048 drops 1750
  // and keeps 298.
  EXPECT_EQ(StaleCharacters(500), 0);
  EXPECT_EQ(StaleCharacters(501), 250);
  EXPECT_EQ(StaleCharacters(750), 250);
  EXPECT_EQ(StaleCharacters(751), 500);
  EXPECT_EQ(StaleCharacters(2048), 1750);
  EXPECT_EQ(StaleCharacters(0), 0);
}

TEST(GpsPortRead, DropsOneLeadingControlCharacterAndTheLineEnd) {
  EXPECT_EQ(GpsLine("\n$GPGGA,1\r\n"), "$GPGGA,1");
  EXPECT_EQ(GpsLine("$GPGGA,1\r"), "$GPGGA,1");
  EXPECT_EQ(GpsLine("\n\n$GP"), "\n$GP") << "only the first";
  EXPECT_EQ(GpsLine(""), "");
}

}  // namespace
}  // namespace kivu
