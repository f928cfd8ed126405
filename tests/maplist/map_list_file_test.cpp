/*
 * Runs ParseMapList over short lists of lines held in memory and checks the MapListFile it
 * returns. The first four lines supply the defaults and the symbols, and entries are read only
 * after the "* BEGIN *" line. kList is the well-formed sample; the other lists probe single rules
 * and damaged input.
 */
#include "shared/maplist/map_list_file.h"

#include <gtest/gtest.h>

namespace maplist {
namespace {

const std::vector<std::string> kList = {
    " 39, Default latitude (DEFAULT placement)",
    " 98, Default longitude",
    " 300, Default range",
    " 0, !KIVU1<abcdefghijklmno",
    "free text before the entries",
    "* BEGIN *",
    "USA,39,96,1800,the nation",
    "*CO,39,105.5,250,switched off",
    " BLANK,1,2,3,starts with a blank",
    "DENVER,39.7,105,100,Denver, the Front Range",
};

TEST(MapListFile, ReadsHeaderDefaultsMarksAndSymbols) {
  const MapListFile f = ParseMapList(kList);
  EXPECT_EQ(f.DefaultLat, 39);
  EXPECT_EQ(f.DefaultLon, 98);
  EXPECT_EQ(f.DefaultRange, 300);
  EXPECT_TRUE(f.DefaultPlacement);
  EXPECT_EQ(f.SsidSymbols, "abcdefghijklmno");
  EXPECT_TRUE(f.begin_found);
}

// Lines that begin with "*" or a blank stay in the list as inactive, so they count in the indexes
// and DENVER is entry 3.
TEST(MapListFile, EntriesAfterBeginWithInactiveOnesMarked) {
  const MapListFile f = ParseMapList(kList);
  ASSERT_EQ(f.entries.size(), 4u);
  EXPECT_TRUE(f.entries[0].active);
  EXPECT_FALSE(f.entries[1].active);
  EXPECT_FALSE(f.entries[2].active);
  EXPECT_EQ(f.entries[3].MapName, "DENVER");
  EXPECT_FLOAT_EQ(f.entries[3].Lat, 39.7f);
  EXPECT_EQ(f.entries[3].Range, 100);
  // The fourth comma starts the comment, and later commas are part of it.
  EXPECT_EQ(f.entries[3].Comment, "Denver, the Front Range");
}

TEST(MapListFile, DefaultOnlyCountsBeyondTheFourteenthCharacter) {
  EXPECT_FALSE(ParseMapList({" 39, DEFAULT at the start"}).DefaultPlacement);
  EXPECT_TRUE(ParseMapList({" 39, 0123456789abcdDEFAULT"}).DefaultPlacement);
}

TEST(MapListFile, SymbolsNeedExactlyTwentyTwoCharacters) {
  // "!KIVU1<" and 15 symbols make 22 characters. This line has 21; the next has 22 but a different
  // mark.
  EXPECT_TRUE(ParseMapList({"", "", "", " 0, !KIVU1<abcdefghijklmn"}).SsidSymbols.empty());
  EXPECT_TRUE(ParseMapList({"", "", "", " 0, !KIVU2<abcdefghijklmno"}).SsidSymbols.empty());
}

TEST(MapListFile, BadInputReadsAsWhatItCan) {
  struct Case {
    std::vector<std::string> lines;
    std::size_t entries;
  };
  // Without a begin line even a well-formed entry is not counted, while after one a line of three
  // odd bytes is. The explicit length 3 keeps the zero byte in that string.
  const Case cases[] = {
      {{}, 0},
      {{"x", "y"}, 0},
      {{"a", "b", "c", "d", "no begin line", "USA,1,2,3"}, 0},
      {{"a", "b", "c", "d", "* BEGIN *", "NAMEWAYTOOLONGFORDOS,abc,,", std::string("\xff\x00\x01", 3)}, 2},
  };
  for (const Case& c : cases) {
    const MapListFile f = ParseMapList(c.lines);
    EXPECT_EQ(f.entries.size(), c.entries);
    for (const MapListLine& e : f.entries) EXPECT_LE(e.MapName.size(), 12u);
  }
}

}  // namespace
}  // namespace maplist
