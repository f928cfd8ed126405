// The NWS data file's lines: the weather a P-list station gets, the garbled
// mark, lines of any bytes, and the matching of stations.
#include "kivu/decode/nws_data.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kivu::dx {
namespace {

// Checks how a line of the weather file is parsed and how its values are written over fixed
// columns of station records. The parsed key finds a record in the position list, searched from
// the first weather station on; that record takes the time and weather, and the status line then
// takes its time from it. The ApplyNwsFile tests expect the same of a whole file, with the updated
// slots returned.
TEST(NwsLines, TheWeatherOfALine) {
  const NwsLine nws = ParseNwsLine("KBOS SA1451 CLR/023/015/2210/015 Boston Logan");
  ASSERT_TRUE(nws.usable);
  EXPECT_EQ(nws.key, "KBOS");
  EXPECT_EQ(nws.time, "1451");
  EXPECT_FALSE(nws.garbled);
  // Wind 2210 becomes 220/010: 22 tens of degrees, then speed 10. 023 and 015 become t023 and
  // d015, and the last field, 015, gains a digit as b0150.
  EXPECT_EQ(nws.weather, "220/010/t023d015b0150/NWS data");
  EXPECT_EQ(nws.status, " SACLR/023/015/2210/015 Boston Logan");
}

struct GarbledCase {
  const char* line;
  bool garbled;
};

class NwsGarbled : public ::testing::TestWithParam<GarbledCase> {};

TEST_P(NwsGarbled, ValuesThatDoNotFit) {
  const NwsLine nws = ParseNwsLine(GetParam().line);
  // A garbled line stays usable, so that its station can be given the mark in place of weather.
  ASSERT_TRUE(nws.usable);
  EXPECT_EQ(nws.garbled, GetParam().garbled) << GetParam().line;
  if (nws.garbled) EXPECT_EQ(nws.weather, "NWS Wx garbled...                   ");
}

// Each garbled line changes one field of the same report, so that field alone causes the mark.
// Temperature and dew point fit at 130 and not at 131; direction fits at 36 tens of degrees and
// not at 37.
INSTANTIATE_TEST_SUITE_P(Lines, NwsGarbled,
                         ::testing::Values(GarbledCase{"KBOS SA1451 CLR/131/015/2210/015", true},   // temperature
                                           GarbledCase{"KBOS SA1451 CLR/023/131/2210/015", true},   // dew point
                                           GarbledCase{"KBOS SA1451 CLR/023/015/3710/015", true},    // wind direction
                                           GarbledCase{"KBOS SA1451 CLR/023/015/3610/015", false},   // a north wind
                                           GarbledCase{"KBOS SA1451 CLR/023/015/xx10/015", true},    // letters
                                           GarbledCase{"KBOS SA1451 CLR/130/130/0000/015", false}));

TEST(NwsLines, LinesWithoutTheWeatherAreSkipped) {
  EXPECT_FALSE(ParseNwsLine("").usable);
  EXPECT_FALSE(ParseNwsLine("KBOS SA1451 no data").usable);
  EXPECT_FALSE(ParseNwsLine("KBOS SA1451 CLR/023/015").usable);
}

TEST(NwsLines, AnyBytesNeverReachARecordsLineStructure) {
  constexpr char kBytes[] = "KB\rS S\n1451 CLR\x03/1\x00/015/2210/015 \xff\x1b";
  // The explicit length keeps the bytes after the embedded \x00, where a plain C string would end.
  const std::string bytes(kBytes, sizeof kBytes - 1);
  const NwsLine nws = ParseNwsLine(bytes);
  ASSERT_TRUE(nws.usable);
  for (char c : nws.key + nws.time + nws.weather + nws.status) EXPECT_GE(static_cast<unsigned char>(c), 32);
}

TEST(NwsStations, MatchedFromTheFirstWeatherStation) {
  std::array<NwsRecord, 6> pos{};
  pos[0].assign("KBOSOWN   >hello");
  pos[1].assign("KBOS-1    >121212z4221.00N/07100.00W-home");
  pos[2].assign("KORH      @121212z4216.00N/07152.00WW/NWS");
  pos[3].assign("KBOS      @121212z4221.00N/07100.00WW/NWS");
  // Slot 2 is the first with the weather symbol W. Starting there passes over KBOS-1 in slot 1,
  // which a search for KBOS would otherwise find first.
  EXPECT_EQ(NwsSearchStart(pos, 3), 2);
  EXPECT_EQ(FindNwsStation(pos, 2, 3, "KBOS"), 3);
  // 0 can mean "not found" because slot 0 is never matched.
  EXPECT_EQ(FindNwsStation(pos, 2, 3, "KXXX"), 0);
  EXPECT_EQ(NwsSearchStart(pos, 1), 0);
  EXPECT_EQ(FindNwsStation(pos, 0, 3, "KBOS"), 1);  // never the own station in slot 0
  EXPECT_EQ(FindNwsStation(pos, 1, 50, "ZZZZ"), 0);  // a count past the list
}

TEST(NwsStations, TheRecordsUpdated) {
  NwsRecord pos("KBOS      @121212z4221.00N/07100.00WW/NWS data of yesterday and more text");
  const NwsLine nws = ParseNwsLine("KBOS SA1451 CLR/023/015/2210/015 Boston Logan");
  ApplyNwsToPos(pos, nws);
  EXPECT_EQ(pos.cols(14, 17), "1451");
  // Columns count from 1 with both ends included: 33 columns, 30 of weather and three blanks that
  // wipe the old text.
  EXPECT_EQ(pos.cols(38, 70), "220/010/t023d015b0150/NWS data   ");
  NwsRecord status("KBOS      121212z NEW status");
  // The time comes from the position record, so ApplyNwsToPos has to run first; before it, columns
  // 14 to 17 hold 1212.
  ApplyNwsToLatest(status, nws, pos.cols(14, 17));
  EXPECT_EQ(status.cols(21, 24), "1451");
  EXPECT_EQ(status.trimmed().substr(25), " SACLR/023/015/2210/015 Boston Logan");
}

}  // namespace
}  // namespace kivu::dx

namespace kivu::dx {
namespace {

TEST(NwsFile, UpdatesTheWeatherStationsAndTheirStatusLines) {
  std::array<NwsRecord, 8> pos{};
  pos[1].assign("KBOSHOME  >121212z4221.00N/07100.00W-home");  // before the first weather station
  pos[2].assign("KORH      @121212z4216.00N/07152.00WW/old");
  pos[3].assign("KBOS      @121212z4221.00N/07100.00WW/old");
  std::array<NwsRecord, 8> latest{};
  latest[1].assign("KBOS      121212z   0900 old status");
  latest[2].assign("KXXX      121212z   other");
  const std::string file =
      "KBOS SA1451 CLR/023/015/2210/015 Boston Logan\r\n"
      "KXXX SA1452 CLR/023/015/2210/015 not in the P-list\r\n"
      "\r\n"
      "garbage without fields\n"
      "KORH SA1453 CLR/131/015/2210/015 Worcester\r\n";
  const std::vector<int> updated = ApplyNwsFile(file, pos, 3, latest, 2);
  // In the order of the file's lines, not of the slots; KORH counts as updated though its weather
  // is garbled.
  EXPECT_EQ(updated, (std::vector<int>{3, 2}));
  EXPECT_EQ(pos[3].trimmed(), "KBOS      @121451z4221.00N/07100.00WW220/010/t023d015b0150/NWS data");
  EXPECT_EQ(pos[2].cols(38, 54), "NWS Wx garbled...");
  EXPECT_EQ(pos[1].trimmed(), "KBOSHOME  >121212z4221.00N/07100.00W-home");
  EXPECT_EQ(latest[1].trimmed(), "KBOS      121212z   1451  SACLR/023/015/2210/015 Boston Logan");
  EXPECT_EQ(latest[2].trimmed(), "KXXX      121212z   other");  // no P-list entry of its own
}

TEST(NwsFile, AnyBytesAndCountsPastTheListsChangeNothingOutside) {
  std::array<NwsRecord, 3> pos{};
  std::array<NwsRecord, 3> latest{};
  std::string bytes;
  // 37 is odd, so each run of 256 steps gives every byte value once, CR, LF and zero among them.
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37) & 0xFF);
  EXPECT_TRUE(ApplyNwsFile(bytes, pos, 500, latest, 500).empty());
}

}  // namespace
}  // namespace kivu::dx
