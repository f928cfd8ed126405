// The satellite page's reading of the receiver's sentences.
#include "kivu/decode/sats_page.h"

#include <gtest/gtest.h>

#include "kivu/decode/nmea_fields.h"

namespace kivu {
namespace {

std::string Signed(const std::string& text) { return "$" + text + "*" + NmeaChecksum(text); }

TEST(SatsPage, EachKnownTypeHasItsRow) {
  EXPECT_EQ(SatsRow("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39"), 1);
  EXPECT_EQ(SatsRow("$PGRME,15.0,M,45.0,M,25.0,M*1C"), 2);
  EXPECT_EQ(SatsRow("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48"), 3);
  EXPECT_EQ(SatsRow("$GPRMC,..."), 4);
  EXPECT_EQ(SatsRow("$GPGGA,..."), 5);
  EXPECT_EQ(SatsRow("$GPGSV,..."), 6);
  EXPECT_EQ(SatsRow("$GP000,"), 0);
  EXPECT_EQ(SatsRow("$GPGLL,4916.45,N"), 0);
  EXPECT_EQ(SatsRow("GPGGA,"), 0);
  EXPECT_EQ(SatsRow("$GP"), 0);
  EXPECT_EQ(SatsRow("$GP,GSA"), 0);
}

TEST(SatsPage, GsvGivesTheSatellitesWithTheirSignal) {
  const auto satellites = GsvSatellites(Signed("GPGSV,3,1,11,03,03,111,00,04,15,270,,06,01,010,00,13,06,292,45"));
  ASSERT_EQ(satellites.size(), 4u);
  EXPECT_EQ(satellites[0].number, 3);
  EXPECT_EQ(satellites[0].elevation_deg, 3);
  EXPECT_EQ(satellites[0].azimuth_deg, 111);
  EXPECT_EQ(satellites[0].signal_db, 0);
  EXPECT_EQ(satellites[1].signal_db, std::nullopt) << "not tracked";
  EXPECT_EQ(satellites[3].number, 13);
  EXPECT_EQ(satellites[3].signal_db, 45);
  // The last sentence of a cycle carries fewer satellites.
  EXPECT_EQ(GsvSatellites(Signed("GPGSV,3,3,11,22,42,067,42,24,14,311,43,27,05,244,00")).size(), 3u);
}

TEST(SatsPage, BadEntriesAndBadSentencesPlaceNoSatellite) {
  EXPECT_TRUE(GsvSatellites("$GPGSV,3,1,11,03,03,111,00*00").empty()) << "wrong checksum";
  EXPECT_TRUE(GsvSatellites(Signed("GPGGA,3,1,11,03,03,111,00")).empty());
  const auto satellites = GsvSatellites(Signed("GPGSV,1,1,03,03,95,111,00,x4,15,270,,06,01,400,00"));
  EXPECT_TRUE(satellites.empty());
  EXPECT_EQ(GsvSatellites("$GPGSV,1,1,01,07,20,245,42").size(), 1u) << "no checksum: read";
  EXPECT_TRUE(GsvSatellites("$GPGSV," + std::string(200, ',')).empty());
}

}  // namespace
}  // namespace kivu
