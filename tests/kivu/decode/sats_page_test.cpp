// The satellite page's reading of the receiver's sentences.
#include "kivu/decode/sats_page.h"

#include <gtest/gtest.h>

#include "kivu/decode/nmea_fields.h"

namespace kivu {
namespace {

// The checksum covers the text between "$" and "*", so both are left out of the argument and added
// here.
std::string Signed(const std::string& text) { return "$" + text + "*" + NmeaChecksum(text); }

// Row 0 stands for a sentence with no row. The type alone decides: "$GPRMC,..." gets its row with
// no checksum or valid fields. The short and shifted forms at the end must not be read beyond
// their length or matched by a type in the wrong place.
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
  // After the sentence count, sentence number and satellites in view, the fields run in fours:
  // number, elevation, azimuth, signal. The second satellite's signal field is empty, which must
  // stay distinct from the first one's "00".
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
  // The checksum is right here, so the entries themselves are refused: an elevation of 95, a
  // number "x4" and an azimuth of 400.
  const auto satellites = GsvSatellites(Signed("GPGSV,1,1,03,03,95,111,00,x4,15,270,,06,01,400,00"));
  EXPECT_TRUE(satellites.empty());
  // A missing checksum is accepted, while a wrong one, as in the first case, refuses the whole
  // sentence.
  EXPECT_EQ(GsvSatellites("$GPGSV,1,1,01,07,20,245,42").size(), 1u) << "no checksum: read";
  EXPECT_TRUE(GsvSatellites("$GPGSV," + std::string(200, ',')).empty());
}

}  // namespace
}  // namespace kivu

namespace kivu {
namespace {

// Same framing as Signed above, under another name: the unnamed namespaces of one source file are
// the same namespace, so a second Signed would be a redefinition.
std::string Gsv(const std::string& text) { return "$" + text + "*" + NmeaChecksum(text); }

TEST(SatsPage, AGsvSaysWhereInItsCycleItStands) {
  const auto part = ReadGsv(Gsv("GLGSV,2,2,05,70,40,120,38"));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->talker, "GL");
  EXPECT_EQ(part->sentence, 2);
  EXPECT_EQ(part->total, 2);
  EXPECT_EQ(part->satellites.size(), 1u);
  // The total comes before the sentence number, so "2,3" claims a sentence past the end of its
  // cycle. An empty total is refused as well.
  EXPECT_FALSE(ReadGsv(Gsv("GPGSV,2,3,05,70,40,120,38"))) << "the third of two";
  EXPECT_FALSE(ReadGsv(Gsv("GPGSV,,1,05,70,40,120,38")));
}

TEST(SatsPage, TheSkyKeepsEachTalkersLatestCycle) {
  SatsSky sky;
  sky.Take(*ReadGsv(Gsv("GPGSV,2,1,05,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43")));
  sky.Take(*ReadGsv(Gsv("GPGSV,2,2,05,24,05,020,")));
  sky.Take(*ReadGsv(Gsv("GLGSV,1,1,01,70,40,120,38")));
  // Four satellites from the first GP sentence, one from the second and one from GL; a later
  // sentence of the same cycle adds to the earlier ones.
  ASSERT_EQ(sky.satellites().size(), 6u);
  EXPECT_EQ(sky.satellites()[4].number, 24);
  EXPECT_EQ(sky.satellites()[5].number, 70);
  // The next GP cycle replaces the GP satellites and leaves the GL one.
  sky.Take(*ReadGsv(Gsv("GPGSV,1,1,02,02,39,304,45,07,20,246,41")));
  // Two new GP satellites and the old GL one. The GP group keeps its place ahead of GL, so the
  // indexes below tell the talkers apart.
  ASSERT_EQ(sky.satellites().size(), 3u);
  EXPECT_EQ(sky.satellites()[0].azimuth_deg, 304);
  EXPECT_EQ(sky.satellites()[2].number, 70);
  // A satellite sent twice in one cycle is listed once.
  sky.Take(*ReadGsv(Gsv("GPGSV,2,2,02,02,39,304,45")));
  EXPECT_EQ(sky.satellites().size(), 3u);
}

TEST(SatsPage, AFloodOfTalkersAndSatellitesIsHeldToTheSkysLimits) {
  SatsSky sky;
  // Ten talkers, GA to GJ, each send 20 sentences of four satellites. The numbers sentence * 4 + i
  // run from 4 to 83 without a repeat, so 80 different satellites per talker press on the limit
  // and none is dropped as a duplicate. The exact size expected at the end needs both limits to be
  // reached: kMaxTalkers may not exceed 10, nor kMaxPerTalker 80, or this flood must grow.
  for (int talker = 0; talker < 10; ++talker) {
    for (int sentence = 1; sentence <= 20; ++sentence) {
      std::string text = "G" + std::string(1, static_cast<char>('A' + talker)) + "GSV,20," + std::to_string(sentence) + ",80";
      for (int i = 0; i < 4; ++i) text += "," + std::to_string(sentence * 4 + i) + ",10,100,20";
      sky.Take(*ReadGsv(Gsv(text)));
    }
  }
  EXPECT_EQ(sky.satellites().size(), SatsSky::kMaxTalkers * SatsSky::kMaxPerTalker);
}

}  // namespace
}  // namespace kivu
