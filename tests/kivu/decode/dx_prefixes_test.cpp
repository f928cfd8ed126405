// The prefix table: reading the file (and its faults), the key of a call and
// the lookup with its random spread.
#include "kivu/decode/dx_prefixes.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/platform/random.h"

namespace kivu::dx {
namespace {

// A small table in the bundled file's layout.
constexpr const char* kSmallTable =
    "\"#1,\",42,72\r\n"
    "\"#:\",0,0\r\n"
    "\"*3,\",44,80\r\n"
    "\"*:\",0,0\r\n"
    "\"2  \",52,1\r\n"
    "\"JA \",36,-140\r\n"
    "\"JA1\",36,-140\r\n"
    "\"JA2\",35,-137\r\n"
    "\"JB \",36,-140\r\n"
    "\"KH6\",21,158\r\n"
    "\"KI \",39,98\r\n"
    "\"ZV \",-16,48\r\n"
    "\"END\",-16,48\r\n";

constexpr SpreadDraws kMiddle{0.5f, 0.5f};  // INT(0.5) = 0 both ways: the reference point itself

// "END" is kept as the thirteenth entry and stops the reading, so "ZZZ" behind it is ignored. It
// stands after "ZV " although it sorts before it, so it is exempt from the order check.
TEST(DxPrefixTable, ReadsEntriesUpToAndWithEnd) {
  const DxPrefixTable table = ReadDxPrefixTable(std::string(kSmallTable) + "\"ZZZ\",1,1\r\n");
  ASSERT_EQ(table.problem, PrefixTableProblem::kNone) << table.message;
  ASSERT_EQ(table.entries.size(), 13u);
  EXPECT_EQ(table.entries.front(), (DxPrefix{"#1,", 42, 72}));
  EXPECT_EQ(table.entries[4], (DxPrefix{"2  ", 52, 1}));
  EXPECT_EQ(table.entries.back(), (DxPrefix{"END", -16, 48}));
  EXPECT_EQ(table.error_number, 0);
}

// Items are separated by commas or line ends alike, so three of them make an entry wherever the
// lines break. Blanks around an item go, and the prefix is then padded to three: " K " becomes "K
// ".
TEST(DxPrefixTable, ItemsAsBasicReadsThem) {
  // Unquoted items, blanks around them, several entries on one line, a
  // prefix longer than three characters cut to three.
  const DxPrefixTable table = ReadDxPrefixTable(" K , 39 , 98, VE3XX,44,80\nEND,0,0\n");
  ASSERT_EQ(table.problem, PrefixTableProblem::kNone) << table.message;
  ASSERT_EQ(table.entries.size(), 3u);
  EXPECT_EQ(table.entries[0], (DxPrefix{"K  ", 39, 98}));
  EXPECT_EQ(table.entries[1], (DxPrefix{"VE3", 44, 80}));
}

// text is a std::string because one case contains a zero byte, which would end a plain C string
// early.
struct BadFile {
  const char* name;
  std::string text;
  PrefixTableProblem problem;
  std::size_t kept;
  int error_number;
};

class DxPrefixTableFaults : public ::testing::TestWithParam<BadFile> {};

// A fault doesn't empty the table: the entries read before it stay usable, and the problem, the
// message and the error number report it.
TEST_P(DxPrefixTableFaults, KeepWhatWasReadAndSaySo) {
  const BadFile& bad = GetParam();
  const DxPrefixTable table = ReadDxPrefixTable(bad.text);
  EXPECT_EQ(table.problem, bad.problem);
  EXPECT_EQ(table.entries.size(), bad.kept);
  EXPECT_EQ(table.error_number, bad.error_number);
  // rfind with position 0 can match only at the start, so this checks that the message begins with
  // the file's name.
  EXPECT_EQ(table.message.rfind("SYSTEM\\DXcalls.dat: ", 0), 0u) << table.message;
  EXPECT_LE(table.entries.size(), static_cast<std::size_t>(kMaxDxPrefixes));
}

// The numbers start at 100, so the prefixes have three digits and rise in order; up to 900 entries
// no other fault than the count can arise.
std::string ManyEntries(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\"" + std::to_string(100 + i) + "\",10,10\r\n";
  return text;
}

// Only a missing "END" sets error number 62 here. A file that stops within an entry is a bad entry
// instead. An unsorted table is read to its end and keeps all three rows, while a bad entry stops
// the reading at that point. The binary case passes its length, 7, since the zero byte would
// otherwise end the text.
INSTANTIATE_TEST_SUITE_P(
    Files, DxPrefixTableFaults,
    ::testing::Values(BadFile{"NoEnd", "\"K  \",39,98\r\n\"W  \",39,98\r\n", PrefixTableProblem::kNoEnd, 2, 62},
                      BadFile{"Empty", "", PrefixTableProblem::kNoEnd, 0, 62},
                      BadFile{"Unsorted", "\"W  \",39,98\r\n\"K  \",39,98\r\n\"END\",0,0\r\n",
                              PrefixTableProblem::kUnsorted, 3, 0},
                      BadFile{"LettersForDegrees", "\"K  \",39,98\r\n\"W  \",north,98\r\n\"END\",0,0\r\n",
                              PrefixTableProblem::kBadEntry, 1, 0},
                      BadFile{"EntryCutShort", "\"K  \",39,98\r\n\"W  \",39", PrefixTableProblem::kBadEntry, 1, 0},
                      BadFile{"FourHundredFiftyOne", ManyEntries(451) + "\"END\",0,0\r\n",
                              PrefixTableProblem::kTooMany, 450, 0},
                      BadFile{"BinaryBytes", std::string("\xff\x00\x01,\x02\r\n", 7), PrefixTableProblem::kBadEntry, 0, 0}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// "END" counts towards the limit: 449 prefixes and "END" make exactly 450.
TEST(DxPrefixTable, FourHundredFiftyWithEndFit) {
  const DxPrefixTable table = ReadDxPrefixTable(ManyEntries(449) + "\"END\",0,0\r\n");
  EXPECT_EQ(table.problem, PrefixTableProblem::kNone) << table.message;
  EXPECT_EQ(table.entries.size(), 450u);
}

// With no file there are no entries, and the lookup must answer with an empty text instead of
// reaching into the empty list.
TEST(DxPrefixTable, AMissingFileIsErrorFiftyThreeAndPlacesNothing) {
  const DxPrefixTable table = MissingDxPrefixTable();
  EXPECT_EQ(table.problem, PrefixTableProblem::kMissing);
  EXPECT_EQ(table.error_number, 53);
  EXPECT_EQ(LookupDxPrefix(table, "JA1", kMiddle), "");
}

struct KeyCase {
  const char* call;
  const char* key;
};

class DxPrefixKeys : public ::testing::TestWithParam<KeyCase> {};

// Calls in the ranges marked below share one key for each district: "#", the digit and a comma, or
// "*" in place of "#" for "VA " to "VEZ". Other calls use their first three characters. The ranges
// compare three characters, so "KG " is still inside while "KG4" sorts after it and stays as it
// is.
TEST_P(DxPrefixKeys, AsTheCallAreaTableHoldsThem) {
  EXPECT_EQ(DxPrefixKey(GetParam().call), GetParam().key) << GetParam().call;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DxPrefixKeys,
    ::testing::Values(KeyCase{"W1AW     ", "#1,"},    // digit in position 2
                      KeyCase{"WA1XYZ   ", "#1,"},    // digit in position 3
                      KeyCase{"KG ABC   ", "#G,"},    // the range ends at "KG "
                      KeyCase{"KG4ABC   ", "KG4"},    // beyond it
                      KeyCase{"KH6XX    ", "KH6"},    // outside "K/ ".."KG "
                      KeyCase{"K6XX     ", "#6,"},
                      KeyCase{"N0CALL   ", "#0,"},
                      KeyCase{"AA7BQ    ", "#7,"},
                      KeyCase{"AH6XX    ", "AH6"},
                      KeyCase{"A61AB    ", "A61"},    // the Emirates, not a US district
                      KeyCase{"VE3ABC   ", "*3,"},
                      KeyCase{"VA7XX    ", "*7,"},
                      KeyCase{"VO1AA    ", "VO1"},    // outside "VA ".."VEZ"
                      KeyCase{"JA1XYZ   ", "JA1"},
                      KeyCase{"G4ABC    ", "G4A"},
                      KeyCase{"2E0AAA   ", "2E0"},
                      KeyCase{"K/ABC    ", "#/,"},    // the range starts at "K/ "
                      KeyCase{"K        ", "K  "}));  // before it

// A key takes the last entry that is not above it, so it needn't be in the table itself: "ZY5"
// lands on "ZV ". Degrees south are negative in the table, so -16 is written as 16 S.
TEST(DxPrefixLookup, KeysAtTheTablesStartAndEnd) {
  const DxPrefixTable table = ReadDxPrefixTable(kSmallTable);
  EXPECT_EQ(LookupDxPrefix(table, "#1,", kMiddle), "4200   N/07200   W");  // the first entry
  EXPECT_EQ(LookupDxPrefix(table, "ZY5", kMiddle), "1600   S/04800   W");  // the last row, through "END"
  EXPECT_EQ(LookupDxPrefix(table, "#0,", kMiddle), "");                     // before the first entry
}

// Longitudes count westward, so the table's -137 comes out as 137 E and 158 as 158 W.
TEST(DxPrefixLookup, CallsWithTheDigitInPositionTwoOrThree) {
  const DxPrefixTable table = ReadDxPrefixTable(kSmallTable);
  EXPECT_EQ(LookupDxPrefix(table, DxPrefixKey("W1AW"), kMiddle), "4200   N/07200   W");
  EXPECT_EQ(LookupDxPrefix(table, DxPrefixKey("VA3ABC"), kMiddle), "4400   N/08000   W");
  EXPECT_EQ(LookupDxPrefix(table, DxPrefixKey("JA2XYZ"), kMiddle), "3500   N/13700   E");
  EXPECT_EQ(LookupDxPrefix(table, DxPrefixKey("KH6BB"), kMiddle), "2100   N/15800   W");
  EXPECT_EQ(LookupDxPrefix(table, "ja1abc", kMiddle), "3600   N/14000   E");  // upper-cased first
}

// "#:," sorts after "#:" and before "*3,", so it falls on a row with the point 0,0, which means no
// position. Blanks and "!" sort before "#", ahead of the first entry.
TEST(DxPrefixLookup, UnknownPrefixesAndPointsOfZeroGiveNothing) {
  const DxPrefixTable table = ReadDxPrefixTable(kSmallTable);
  EXPECT_EQ(LookupDxPrefix(table, DxPrefixKey("WA:XX"), kMiddle), "");  // "#:," lies in a gap
  EXPECT_EQ(LookupDxPrefix(table, "!AB", kMiddle), "");                  // before every entry
  EXPECT_EQ(LookupDxPrefix(table, "   ", kMiddle), "");
  EXPECT_EQ(LookupDxPrefix(table, "", kMiddle), "");
}

// The draws move the point by whole degrees. From 36 N, 140 E the lowest draws give 34 and 143,
// the highest 38 and 137.
TEST(DxPrefixLookup, TheSpreadReachesTwoDegreesOfLatitudeAndThreeOfLongitude) {
  const DxPrefixTable table = ReadDxPrefixTable(kSmallTable);
  EXPECT_EQ(LookupDxPrefix(table, "JA1", {0.0f, 0.0f}), "3400   N/14300   E");   // -2, -3 west = 3 east
  EXPECT_EQ(LookupDxPrefix(table, "JA1", {0.99f, 0.99f}), "3800   N/13700   E");  // +2, +3 west
}

// Latitude is held at the pole, while longitude wraps. 89 + 2 = 91 becomes 90 N, and 179 + 3 = 182
// west becomes 178 E; the second entry mirrors this in the south.
TEST(DxPrefixLookup, TheSpreadKeepsToTheGlobe) {
  const DxPrefixTable table = ReadDxPrefixTable("\"A  \",89,179\r\n\"B  \",-89,-179\r\n\"END\",0,0\r\n");
  EXPECT_EQ(LookupDxPrefix(table, "A  ", {0.99f, 0.99f}), "9000   N/17800   E");
  EXPECT_EQ(LookupDxPrefix(table, "B  ", {0.0f, 0.0f}), "9000   S/17800   W");
}

// Two generators with the same seed must give the same text. The limits are the reference point
// 36, 140 with the full spread of 2 and 3 degrees, so they hold for any seed.
TEST(DxPrefixLookup, TheSeededSpreadIsRepeatable) {
  const DxPrefixTable table = ReadDxPrefixTable(kSmallTable);
  platform::Random a(1234), b(1234);
  const std::string first = LookupDxPrefix(table, "JA1", DrawSpread(a, 100.0f));
  EXPECT_EQ(first, LookupDxPrefix(table, "JA1", DrawSpread(b, 100.0f)));
  // The position has 18 characters, with the latitude's degrees at index 0 and the longitude's at
  // 9. Stopping here on an empty result keeps substr and stoi from throwing.
  ASSERT_EQ(first.size(), 18u);
  const int lat_deg = std::stoi(first.substr(0, 2));
  const int lon_deg = std::stoi(first.substr(9, 3));
  EXPECT_GE(lat_deg, 34);
  EXPECT_LE(lat_deg, 38);
  EXPECT_GE(lon_deg, 137);
  EXPECT_LE(lon_deg, 143);
}

}  // namespace
}  // namespace kivu::dx
