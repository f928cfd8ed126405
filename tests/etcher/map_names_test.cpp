/*
 * Checks how typed file names are completed for loading and saving, how the default directory
 * follows a loaded file, and how a \KIVU path maps to the station's directory.
 */
#include "etcher/map_names.h"

#include <gtest/gtest.h>

namespace etcher {
namespace {

struct NameCase {
  const char* typed;
  const char* opened;
};

// A drive or a backslash in the name keeps the default directory off; the extension is decided
// separately, so "\OTHER\Y" still gets .MAP.
TEST(LoadName, CompletesAsTheLoadPromptDoes) {
  const NameCase cases[] = {
      {"MYMAP", "\\KIVU\\MAPS\\MYMAP.MAP"},
      {"A:MYMAP", "A:MYMAP.MAP"},
      {"..\\X.MAP", "..\\X.MAP"},
      {"MY.MAP", "\\KIVU\\MAPS\\MY.MAP"},
      {".X", "\\KIVU\\MAPS\\.X.MAP"},  // a "." only before the third character
      {"\\OTHER\\Y", "\\OTHER\\Y.MAP"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(CompleteLoadName(c.typed, "\\KIVU\\MAPS\\"), c.opened) << c.typed;
}

TEST(SaveName, AppendsLowerCaseMapOnlyWithoutAPoint) {
  EXPECT_EQ(CompleteSaveName("NEWMAP", "\\KIVU\\MAPS\\"), "\\KIVU\\MAPS\\NEWMAP.map");
  // The point is the second character here and still counts, unlike in a load name.
  EXPECT_EQ(CompleteSaveName("A.B", "\\KIVU\\MAPS\\"), "\\KIVU\\MAPS\\A.B");
  EXPECT_EQ(CompleteSaveName("C:Z", "\\KIVU\\MAPS\\"), "C:Z.map");
}

TEST(LoadName, TheDirectoryOfALoadedFileBecomesTheDefault) {
  // The result keeps its closing backslash, so a name can be appended directly.
  EXPECT_EQ(DirectoryOf("\\OTHER\\MAPS\\Y.MAP"), "\\OTHER\\MAPS\\");
  EXPECT_EQ(DirectoryOf("A:MYMAP.MAP"), "");
  EXPECT_EQ(DirectoryOf("\\Y.MAP"), "");  // only a "\" past the first character counts
}

TEST(StationName, TheKivuDirectoryIsTheStationDirectory) {
  EXPECT_EQ(StationName("\\KIVU\\MAPS\\DENVER.MAP"), "\\MAPS\\DENVER.MAP");
  EXPECT_EQ(StationName("C:\\kivu\\MAPLISTS\\MAPLIST.USA"), "C:\\MAPLISTS\\MAPLIST.USA");
  // KIVU must be a whole directory name, in either case; a longer name that merely begins with it
  // stays.
  EXPECT_EQ(StationName("\\KIVUX\\A.MAP"), "\\KIVUX\\A.MAP");
  EXPECT_EQ(StationName("..\\X.MAP"), "..\\X.MAP");
}

}  // namespace
}  // namespace etcher
