/*
 * Checks how StationFiles turns DOS names into real paths, and what it then reads, writes,
 * appends, seeds and runs there. The fixture tests start from a fresh tree and compare the result
 * on disk through Put and Get, so a mistake in the class's own reading can't hide one in its
 * writing. Names, bad names and failing write stages are run as parameter tables. Calls report 0
 * for success or an error number, while Seed is static, works on two directories and returns a
 * bool with an error text.
 */
#include "shared/platform/station_files.h"

#include <gtest/gtest.h>

#include <chrono>

#include "shared/platform/error_numbers.h"
#include "tests/platform/station_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::StationFiles;

// The expected path starts from the temporary directory and not from the station, so that a case
// can also name something beside the station, such as outside.txt.
struct ResolveCase {
  const char* dos_name;
  const char* relative;  // to the temporary directory
};

class StationResolve : public StationFilesTest,
                       public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(StationResolve, FindsTheNameInsideTheStationDirectory) {
  StationFiles files(root_);
  fs::path path;
  ASSERT_EQ(files.resolve(GetParam().dos_name, &path), platform::kNoError) << GetParam().dos_name;
  // Paths compare by their exact spelling, so an existing file must come back in the case it has
  // on disk: OLD.BK has to give old.bk.
  EXPECT_EQ(path, (top_ / GetParam().relative).lexically_normal()) << GetParam().dos_name;
}

// A leading slash or an unmapped drive letter starts at the station directory; doubled separators
// and "." drop out, and ".." goes up one level. Components that exist take their spelling from the
// disk, while a last one that doesn't exist keeps the caller's: BAKS\New.Bk stays New.Bk.
INSTANTIATE_TEST_SUITE_P(
    Names, StationResolve,
    ::testing::Values(ResolveCase{"CFIG790.KIV", "station/CFIG790.KIV"},
                      ResolveCase{"\\cfig790.kiv", "station/CFIG790.KIV"},
                      ResolveCase{"baks\\backup.bk", "station/BAKS/BACKUP.BK"},
                      ResolveCase{"BAKS/OLD.BK", "station/BAKS/old.bk"},
                      ResolveCase{"/maps/USA.MAP", "station/Maps/Usa.Map"},
                      ResolveCase{"MAPS\\\\usa.map", "station/Maps/Usa.Map"},
                      ResolveCase{".\\BAKS\\.\\OLD.BK", "station/BAKS/old.bk"},
                      ResolveCase{"BAKS\\..\\CFIG790.KIV", "station/CFIG790.KIV"},
                      ResolveCase{"..\\OUTSIDE.TXT", "outside.txt"},
                      ResolveCase{"C:\\BAKS\\BACKUP.BK", "station/BAKS/BACKUP.BK"},
                      ResolveCase{"d:cfig790.kiv", "station/CFIG790.KIV"},
                      ResolveCase{"BAKS\\New.Bk", "station/BAKS/New.Bk"},
                      ResolveCase{"\\", "station"}, ResolveCase{"C:", "station"}));

TEST_F(StationFilesTest, MappedDrivesResolveInTheirOwnDirectory) {
  StationFiles files(root_);
  // Mapped in lower case and used below as "A:", so drive letters are matched case-blind. B: has
  // no mapping and falls back to the station directory.
  files.map_drive('a', top_);
  fs::path path;
  ASSERT_EQ(files.resolve("A:\\OUTSIDE.TXT", &path), 0);
  EXPECT_EQ(path, top_ / "outside.txt");
  ASSERT_EQ(files.resolve("B:\\CFIG790.KIV", &path), 0);
  EXPECT_EQ(path, root_ / "CFIG790.KIV");
}

struct BadNameCase {
  // A std::string and not a char pointer, because one case holds a NUL in the middle and must keep
  // all its five bytes.
  std::string dos_name;
  // 64 for a name that is malformed, 76 when a directory on the way is missing or is really a
  // file.
  int error;
};

class StationBadNames : public StationFilesTest,
                        public ::testing::WithParamInterface<BadNameCase> {};

TEST_P(StationBadNames, GiveTheirErrorNumberAndTouchNothing) {
  StationFiles files(root_);
  const BadNameCase& c = GetParam();
  // Both outputs are filled beforehand, so a call that fails but still writes to its output shows
  // up.
  fs::path path = "unchanged";
  EXPECT_EQ(files.resolve(c.dos_name, &path), c.error) << c.dos_name;
  EXPECT_EQ(path, "unchanged");
  std::string contents = "kept";
  EXPECT_EQ(files.read_file(c.dos_name, &contents), c.error);
  EXPECT_EQ(files.write_file(c.dos_name, "x"), c.error);
  EXPECT_EQ(contents, "kept");
}

// 256 letters are one more than a component may have; the test after this one takes the 255 that
// are allowed. CFIG790.KIV\FILE.TXT uses an existing file as a directory, which counts as a
// missing path and not as a bad name.
INSTANTIATE_TEST_SUITE_P(
    Names, StationBadNames,
    ::testing::Values(BadNameCase{"", 64}, BadNameCase{"A*.BK", 64}, BadNameCase{"WHAT?", 64},
                      BadNameCase{"A\"B", 64}, BadNameCase{"A<B", 64}, BadNameCase{"A>B", 64},
                      BadNameCase{"A|B", 64}, BadNameCase{"C:D:X", 64}, BadNameCase{"AB:X", 64},
                      BadNameCase{"TAB\tNAME", 64}, BadNameCase{std::string("NUL\0X", 5), 64},
                      BadNameCase{std::string(256, 'A'), 64}, BadNameCase{"NOSUCH\\FILE.TXT", 76},
                      BadNameCase{"CFIG790.KIV\\FILE.TXT", 76},
                      BadNameCase{"BAKS\\NOSUCH\\X", 76}));

TEST_F(StationFilesTest, AComponentOf255BytesIsFine) {
  StationFiles files(root_);
  fs::path path;
  // The file doesn't exist, and resolving still succeeds: only the directories before the last
  // component have to be there.
  EXPECT_EQ(files.resolve("BAKS\\" + std::string(255, 'A'), &path), 0);
}

TEST_F(StationFilesTest, ReadingAMissingFileGives53) {
  StationFiles files(root_);
  std::string contents;
  EXPECT_EQ(files.read_file("BAKS\\NOSUCH.BK", &contents), platform::kFileNotFound);
  // BAKS exists but is a directory, which for reading is the same as no file.
  EXPECT_EQ(files.read_file("BAKS", &contents), platform::kFileNotFound);
  std::vector<std::string> lines;
  EXPECT_EQ(files.read_lines("NOSUCH", &lines), platform::kFileNotFound);
}

TEST_F(StationFilesTest, ReadLinesTakesCrLfAndLfAndTheDosEndMark) {
  StationFiles files(root_);
  // Mixed line ends, one blank line and a last line closed only by the 0x1A mark: five lines come
  // out, the blank one is kept and the mark is not part of "last".
  Put(root_ / "LINES.TXT", "one\r\ntwo\nthree\r\n\r\nlast\x1a");
  std::vector<std::string> lines;
  ASSERT_EQ(files.read_lines("lines.txt", &lines), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
  Put(root_ / "EMPTY.TXT", "");
  ASSERT_EQ(files.read_lines("EMPTY.TXT", &lines), 0);
  // The vector still held the five lines from above, so empty here means that read_lines replaces
  // what it is given and doesn't add to it.
  EXPECT_TRUE(lines.empty());
}

TEST_F(StationFilesTest, WriteReplacesTheFileFoundCaseBlind) {
  StationFiles files(root_);
  ASSERT_EQ(files.write_file("baks\\OLD.BK", "new\r\n"), 0);
  EXPECT_EQ(Get(root_ / "BAKS" / "old.bk"), "new\r\n");
  // A second file differing only in case would hide one of the two from case-blind lookups. The
  // check needs a file system that tells case apart.
  EXPECT_FALSE(fs::exists(root_ / "BAKS" / "OLD.BK"));
  std::string contents;
  ASSERT_EQ(files.read_file("BAKS\\old.BK", &contents), 0);
  EXPECT_EQ(contents, "new\r\n");
}

// Neither writing nor appending creates the directories a name asks for.
TEST_F(StationFilesTest, WriteIntoAMissingDirectoryGives76) {
  StationFiles files(root_);
  EXPECT_EQ(files.write_file("HSTS\\TK1.HST", "x"), platform::kPathNotFound);
  EXPECT_EQ(files.append_file("HSTS\\TK1.HST", "x"), platform::kPathNotFound);
}

// The parameter is the stage of the write at which the fault hook reports an error.
class StationFaults : public StationFilesTest,
                      public ::testing::WithParamInterface<StationFiles::WriteStage> {};

TEST_P(StationFaults, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  StationFiles files(root_);
  const StationFiles::WriteStage failing = GetParam();
  // The hook is asked at each stage; a nonzero answer makes the write fail with that number, and 0
  // lets it go on.
  files.set_fault_hook([failing](StationFiles::WriteStage stage) {
    return stage == failing ? platform::kDeviceIoError : 0;
  });
  EXPECT_EQ(files.write_file("BAKS\\BACKUP.BK", "half a backup"), platform::kDeviceIoError);
  EXPECT_EQ(Get(root_ / "BAKS" / "BACKUP.BK"), "c, 45 ,-93 , 50\r\n");
  // The two entries are BACKUP.BK and old.bk; a temporary left behind would make it three.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "BAKS"), fs::directory_iterator()), 2);
  // Without the hook the same write goes through, so the failed one left nothing that blocks the
  // next.
  files.set_fault_hook(nullptr);
  EXPECT_EQ(files.write_file("BAKS\\BACKUP.BK", "whole"), 0);
  EXPECT_EQ(Get(root_ / "BAKS" / "BACKUP.BK"), "whole");
}

INSTANTIATE_TEST_SUITE_P(Stages, StationFaults,
                         ::testing::Values(StationFiles::WriteStage::kWrite,
                                           StationFiles::WriteStage::kRename));

TEST_F(StationFilesTest, AppendAddsToTheEndOrCreates) {
  StationFiles files(root_);
  ASSERT_EQ(files.append_file("LOGS.TXT", "a\r\n"), 0);
  ASSERT_EQ(files.append_file("logs.txt", "b\r\n"), 0);
  EXPECT_EQ(Get(root_ / "LOGS.TXT"), "a\r\nb\r\n");
  EXPECT_TRUE(files.exists("Logs.Txt"));
  EXPECT_FALSE(files.exists("NOSUCH.TXT"));
  // A name with a wildcard can't be resolved, and exists answers that with a plain no.
  EXPECT_FALSE(files.exists("A*"));
}

TEST_F(StationFilesTest, SeedCopiesOnlyWhatIsMissing) {
  const fs::path seed = top_ / "seed";
  fs::create_directories(seed / "BAKS");
  fs::create_directories(seed / "SYSTEM");
  Put(seed / "CFIG790.KIV", "seed config");
  Put(seed / "BAKS" / "DEMO.BK", "demo");
  Put(seed / "SYSTEM" / "CHARS.SYS", "chars");
  // The station now has the directory in lower case while the seed has it in upper case: DEMO.BK
  // must land in the existing baks, with no BAKS made next to it.
  fs::rename(root_ / "BAKS", root_ / "baks");
  std::string error;
  ASSERT_TRUE(StationFiles::Seed(root_, seed, &error)) << error;
  // Still the station's own text and not "seed config", since a file with contents is never
  // overwritten by the seed.
  EXPECT_EQ(Get(root_ / "CFIG790.KIV"), "config\r\n");
  EXPECT_EQ(Get(root_ / "baks" / "DEMO.BK"), "demo");
  EXPECT_FALSE(fs::exists(root_ / "BAKS"));
  EXPECT_EQ(Get(root_ / "SYSTEM" / "CHARS.SYS"), "chars");
  // Neither "fresh" nor "home" exists yet, so Seed has to create the whole path.
  const fs::path fresh = top_ / "fresh" / "home";
  ASSERT_TRUE(StationFiles::Seed(fresh, seed, &error)) << error;
  EXPECT_EQ(Get(fresh / "BAKS" / "DEMO.BK"), "demo");
  EXPECT_FALSE(StationFiles::Seed(fresh, top_ / "no-seed", &error));
  EXPECT_NE(error.find("no-seed"), std::string::npos);
}

// A first run on a full disk left empty copies: the next start seeds them
// again, while a file the operator has (empty in the seed too, or with text)
// stays as it is.
TEST_F(StationFilesTest, SeedReplacesAnEmptyCopyOfASeedFile) {
  const fs::path seed = top_ / "seed";
  fs::create_directories(seed / "MAPLISTS");
  Put(seed / "MAPLISTS" / "MAPLIST.USA", "list");
  Put(seed / "MAPLISTS" / "EMPTY.TXT", "");
  fs::create_directories(seed / "BAKS");
  // The station has this file as old.bk with text in it, so it must be recognised in spite of the
  // case and left alone.
  Put(seed / "BAKS" / "OLD.BK", "seed old");
  fs::create_directories(root_ / "MAPLISTS");
  Put(root_ / "MAPLISTS" / "MAPLIST.USA", "");
  Put(root_ / "MAPLISTS" / "EMPTY.TXT", "");
  std::string error;
  ASSERT_TRUE(StationFiles::Seed(root_, seed, &error)) << error;
  EXPECT_EQ(Get(root_ / "MAPLISTS" / "MAPLIST.USA"), "list");
  EXPECT_EQ(Get(root_ / "MAPLISTS" / "EMPTY.TXT"), "");
  EXPECT_EQ(Get(root_ / "BAKS" / "old.bk"), "old\r\n");
  // Seeding must not leave temporaries of its own anywhere in the tree.
  for (const auto& entry : fs::recursive_directory_iterator(root_))
    EXPECT_FALSE(platform::IsOwnTemporary(entry.path().filename().string())) << entry.path();
}

// What a kill in the middle of a save left is removed at the next start:
// only our own temporary names, only inside the station directory.
TEST_F(StationFilesTest, SeedRemovesTheTemporariesOfInterruptedSaves) {
  const fs::path seed = top_ / "seed";
  fs::create_directories(seed);
  fs::create_directories(top_ / "elsewhere");
  // Our temporaries are ".kivu-write." and six more characters. "notours" has seven and the name
  // below it lacks the leading dot, so both belong to someone else and stay.
  Put(root_ / ".kivu-write.a1B2c3", "half a config");
  Put(root_ / "BAKS" / ".kivu-write.XyZ789", "half a backup");
  Put(root_ / "BAKS" / ".kivu-write.notours", "kept");
  Put(root_ / "BAKS" / "kivu-write.abc123", "kept");
  Put(top_ / "elsewhere" / ".kivu-write.abc123", "outside");
  Put(top_ / ".kivu-write.abc123", "outside");
  Put(root_ / "BAKS" / ".kivu-write.fresh1", "a save in progress");
  // A link out of the station: the clean-up must not follow it, or it would delete the old
  // temporary in "elsewhere".
  fs::create_directory_symlink(top_ / "elsewhere", root_ / "LINKED");
  // Every temporary but the one of a save in progress is an hour old.
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Put has only just made these files, and a recent temporary is taken for a save in progress.
  // The ones that must survive are aged too, so that only their name or place can be what keeps
  // them.
  for (const fs::path& p : {root_ / ".kivu-write.a1B2c3", root_ / "BAKS" / ".kivu-write.XyZ789",
                            root_ / "BAKS" / ".kivu-write.notours", root_ / "BAKS" / "kivu-write.abc123",
                            top_ / "elsewhere" / ".kivu-write.abc123", top_ / ".kivu-write.abc123"})
    fs::last_write_time(p, hour_ago);
  std::string error;
  ASSERT_TRUE(StationFiles::Seed(root_, seed, &error)) << error;
  EXPECT_TRUE(fs::exists(root_ / "BAKS" / ".kivu-write.fresh1"));
  EXPECT_FALSE(fs::exists(root_ / ".kivu-write.a1B2c3"));
  EXPECT_FALSE(fs::exists(root_ / "BAKS" / ".kivu-write.XyZ789"));
  EXPECT_TRUE(fs::exists(root_ / "BAKS" / ".kivu-write.notours"));
  EXPECT_TRUE(fs::exists(root_ / "BAKS" / "kivu-write.abc123"));
  EXPECT_TRUE(fs::exists(top_ / "elsewhere" / ".kivu-write.abc123"));
  EXPECT_TRUE(fs::exists(top_ / ".kivu-write.abc123"));
  EXPECT_EQ(Get(root_ / "CFIG790.KIV"), "config\r\n");
}

// The bundled seed is a station with no configuration: a new station
// directory runs the first-run setup.
TEST(BundledSeed, HoldsNoConfiguration) {
  const fs::path seed = fs::path(KIVU_SOURCE_DIR) / "data/station";
  // Makes sure this is the real seed directory, since the loop below would also pass on an empty
  // one.
  ASSERT_TRUE(fs::is_directory(seed / "SYSTEM"));
  for (const auto& entry : fs::directory_iterator(seed))
    EXPECT_FALSE(platform::WildcardMatch("CFIG790.*", entry.path().filename().string())) << entry.path();
}

TEST_F(StationFilesTest, ShellRunsTheCommandLineInTheStationDirectory) {
  StationFiles files(root_);
  // The relative name ends up in root_, which shows where the command ran.
  EXPECT_EQ(files.shell("echo hi > out.txt"), 0);
  EXPECT_EQ(Get(root_ / "out.txt"), "hi\n");
  EXPECT_EQ(files.shell("exit 3"), 3);
  // The shell kills itself with signal 9; a death by signal is reported as 128 plus its number,
  // here 137, apart from ordinary exit codes such as the 3 above.
  EXPECT_EQ(files.shell("kill -9 $$"), 128 + 9);
}

}  // namespace
