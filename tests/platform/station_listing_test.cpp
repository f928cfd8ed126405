/*
 * Checks DOS wildcard matching and the StationFiles calls built around names and patterns: list,
 * listing_lines, del and ren. The matcher is tested alone from a table; the others run on the
 * fixture's tree, and their effect is checked on disk. Patterns and names are matched without
 * regard to case, and failures come back as error numbers, or as message lines from listing_lines.
 */
#include <gtest/gtest.h>

#include "shared/platform/error_numbers.h"
#include "shared/platform/station_files.h"
#include "tests/platform/station_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::StationFiles;

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

class Wildcards : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcards, MatchLikeDos) {
  const WildcardCase& c = GetParam();
  EXPECT_EQ(platform::WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, Wildcards,
    ::testing::Values(
        WildcardCase{"*.*", "BACKUP.BK", true}, WildcardCase{"*.*", "README", true},
        WildcardCase{"*", "README", true}, WildcardCase{"*.BK", "backup.bk", true},
        WildcardCase{"*.BK", "BACKUP.BAK", false}, WildcardCase{"TK*.HST", "TK221200.HST", true},
        WildcardCase{"TK*.HST", "BK221200.HST", false},
        WildcardCase{"BK??????.BK", "BK221200.BK", true},
        WildcardCase{"BK??????.BK", "BK2212.BK", false}, WildcardCase{"BACKUP.*", "BACKUP", true},
        WildcardCase{"BACKUP.*", "BACKUP.BK", true}, WildcardCase{"*.", "README", true},
        WildcardCase{"*.", "README.TXT", false}, WildcardCase{"A*B*C", "AXXBYYC", true},
        WildcardCase{"A*B*C", "AXXBYY", false}, WildcardCase{"OLD.BK", "old.bk", true},
        WildcardCase{"?", "", false}, WildcardCase{"", "", true}));

TEST_F(StationFilesTest, ListGivesSortedUpperCaseFileNames) {
  StationFiles files(root_);
  std::vector<std::string> names;
  ASSERT_EQ(files.list("baks\\*.*", &names), 0);
  // The file is old.bk on disk; the names are given in upper case whatever their real spelling.
  EXPECT_EQ(names, (std::vector<std::string>{"BACKUP.BK", "OLD.BK"}));
  ASSERT_EQ(files.list("*.*", &names), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"CFIG790.KIV"}));  // files only, no directories
  // A pattern that ends in a separator lists everything in that directory.
  ASSERT_EQ(files.list("C:\\MAPS\\", &names), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"USA.MAP"}));
  ASSERT_EQ(files.list("C:CFIG*.*", &names), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"CFIG790.KIV"}));
}

TEST_F(StationFilesTest, ListNamesItsFailures) {
  StationFiles files(root_);
  std::vector<std::string> names;
  // An existing directory with no match is "file not found"; a missing directory is "path not
  // found".
  EXPECT_EQ(files.list("BAKS\\*.HST", &names), platform::kFileNotFound);
  EXPECT_EQ(files.list("HSTS\\*.*", &names), platform::kPathNotFound);
  EXPECT_EQ(files.list("BAKS\\<*>", &names), platform::kBadFileName);
  // Wildcards are allowed in the last component only, so one in a directory name makes the whole
  // name bad.
  EXPECT_EQ(files.list("BA*S\\*.*", &names), platform::kBadFileName);
}

TEST_F(StationFilesTest, ListLeavesUnfinishedTemporariesOut) {
  StationFiles files(root_);
  // "*.*" would match this name as well, so it has to be left out on purpose.
  Put(root_ / "BAKS" / ".kivu-write.abc123", "half");
  std::vector<std::string> names;
  ASSERT_EQ(files.list("BAKS\\*.*", &names), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"BACKUP.BK", "OLD.BK"}));
}

TEST_F(StationFilesTest, ADanglingLinkDoesNotHideTheOtherNames) {
  StationFiles files(root_);
  // Directory order is not fixed, so five broken links make it likely that one is met before a
  // real name. It must be skipped without ending the listing or turning it into an error.
  for (const char* name : {"L1.BK", "L2.BK", "L3.BK", "L4.BK", "L5.BK"})
    fs::create_symlink(root_ / "nowhere", root_ / "BAKS" / name);
  std::vector<std::string> names;
  ASSERT_EQ(files.list("BAKS\\*.*", &names), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"BACKUP.BK", "OLD.BK"}));
}

TEST_F(StationFilesTest, ListingShowsTheDirectoryTheNamesAndTheBytesFree) {
  StationFiles files(root_);
  for (const char* name : {"B1.BK", "B2.BK", "B3.BK", "LONGNAME1.BK"})
    Put(root_ / "BAKS" / name, "");
  fs::create_directories(root_ / "BAKS" / "Sub");
  const std::vector<std::string> lines = files.listing_lines("BAKS\\*.*");
  // Seven entries at four to a row make two rows, between the directory heading and the line of
  // free bytes.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "C:\\KIVU\\BAKS");
  EXPECT_EQ(lines[1], "B1      .BK       B2      .BK       B3      .BK       BACKUP  .BK");
  // Columns are 18 wide. LONGNAME1 is longer than the eight places for a name, so its extension
  // moves along and the gap after it shrinks from seven spaces to six, which keeps OLD in its
  // column.
  EXPECT_EQ(lines[2], "LONGNAME1.BK      OLD     .BK       SUB         <DIR>");
  EXPECT_TRUE(lines[3].ends_with(" Bytes free")) << lines[3];
  // stoull reads the leading digits and stops at the space before "Bytes free".
  EXPECT_GT(std::stoull(lines[3]), 0u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(StationFilesTest, ListingOfNothingSaysSo) {
  StationFiles files(root_);
  std::vector<std::string> lines = files.listing_lines("\\*.HST");
  // With no match the heading still comes before the message, and another line follows; a bad path
  // or name gives its message alone.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "C:\\KIVU");
  EXPECT_EQ(lines[1], "File not found");
  EXPECT_EQ(files.listing_lines("HSTS\\*.*"), (std::vector<std::string>{"Path not found"}));
  EXPECT_EQ(files.listing_lines("A|B"), (std::vector<std::string>{"Bad file name"}));
}

TEST_F(StationFilesTest, DelRemovesTheMatchingFilesOnly) {
  StationFiles files(root_);
  EXPECT_EQ(files.del("baks\\*.bk"), 0);
  EXPECT_FALSE(fs::exists(root_ / "BAKS" / "BACKUP.BK"));
  EXPECT_FALSE(fs::exists(root_ / "BAKS" / "old.bk"));
  EXPECT_TRUE(fs::exists(root_ / "CFIG790.KIV"));
  EXPECT_EQ(files.del("baks\\*.bk"), platform::kFileNotFound);
  // Naming a directory deletes neither it nor the files in it.
  EXPECT_EQ(files.del("MAPS"), platform::kFileNotFound);  // a directory is no file
  EXPECT_TRUE(fs::exists(root_ / "Maps" / "Usa.Map"));
  EXPECT_EQ(files.del("NOWHERE\\*.*"), platform::kPathNotFound);
}

TEST_F(StationFilesTest, RenKeepsTheDirectory) {
  StationFiles files(root_);
  // The new name is a bare one and applies in the directory of the old.
  EXPECT_EQ(files.ren("BAKS\\OLD.BK", "OLDER.BK"), 0);
  EXPECT_TRUE(fs::exists(root_ / "BAKS" / "OLDER.BK"));
  EXPECT_FALSE(fs::exists(root_ / "BAKS" / "old.bk"));
  // A case-blind search for the new name finds the file itself, which must not count as a name
  // already taken.
  EXPECT_EQ(files.ren("BAKS\\older.bk", "Older.Bk"), 0);  // only the case changes
  EXPECT_TRUE(fs::exists(root_ / "BAKS" / "Older.Bk"));
}

struct RenCase {
  const char* from;
  const char* to;
  int error;
};

class StationRen : public StationFilesTest, public ::testing::WithParamInterface<RenCase> {};

TEST_P(StationRen, RefusesAndKeepsBothNames) {
  StationFiles files(root_);
  EXPECT_EQ(files.ren(GetParam().from, GetParam().to), GetParam().error);
  // Whatever the reason for refusing, both files must keep their names and their contents.
  EXPECT_EQ(Get(root_ / "BAKS" / "BACKUP.BK"), "c, 45 ,-93 , 50\r\n");
  EXPECT_EQ(Get(root_ / "BAKS" / "old.bk"), "old\r\n");
}

// The new name can't hold a directory, a drive or a wildcard, nor be empty or "..". One that is
// taken is found case-blind, so backup.bk collides with BACKUP.BK, and a directory can't be
// renamed.
INSTANTIATE_TEST_SUITE_P(
    Cases, StationRen,
    ::testing::Values(RenCase{"BAKS\\NOSUCH.BK", "X.BK", platform::kFileNotFound},
                      RenCase{"BAKS", "X", platform::kFileNotFound},
                      RenCase{"BAKS\\OLD.BK", "backup.bk", platform::kFileAlreadyExists},
                      RenCase{"BAKS\\OLD.BK", "..\\X.BK", platform::kBadFileName},
                      RenCase{"BAKS\\OLD.BK", "C:X.BK", platform::kBadFileName},
                      RenCase{"BAKS\\OLD.BK", "X*.BK", platform::kBadFileName},
                      RenCase{"BAKS\\OLD.BK", "", platform::kBadFileName},
                      RenCase{"BAKS\\OLD.BK", "..", platform::kBadFileName},
                      RenCase{"NOWHERE\\OLD.BK", "X", platform::kPathNotFound}));

}  // namespace
