// The backup file under failure: a save that fails at any stage or is killed
// at any moment leaves the old file whole, and a file of any content loads
// what it can without leaving the tables.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kivu/app/backup_file.h"
#include "kivu/model/station.h"
#include "shared/platform/station_files.h"
#include "tests/kivu/core/backup_station.h"

namespace kivu::backup_test {
namespace {

using Stage = platform::StationFiles::WriteStage;

using BackupCrashTest = BackupTest;

// One failure to provoke: the hook reports the error code at the given stage, and the message must
// then be found on the screen.
struct FaultCase {
  Stage stage;
  int error;
  const char* message;
};

TEST_F(BackupCrashTest, AFailedSaveKeepsTheOldFileAndTheTables) {
  const FaultCase cases[] = {
      {Stage::kWrite, 57, "I/O-glitch-"},
      {Stage::kRename, 57, "I/O-glitch-"},
      {Stage::kWrite, 61, "OOOPS! ERR number  61"},
      {Stage::kRename, 61, "OOOPS! ERR number  61"},
  };
  FillStation(st());
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(std::string(c.message) + (c.stage == Stage::kWrite ? " write" : " rename"));
    // Takes away the hook of the previous case, so that this save goes through and gives the old
    // file to compare with.
    st().platform.files->set_fault_hook(nullptr);
    SaveBackup(st(), false, "BAKS\\BACKUP.BK");
    const std::string old_file = ReadFile(Backup("BACKUP.BK"));
    // Makes the tables differ from the file on disk. Without this change a save that wrongly
    // replaced the file would leave the same bytes and go unnoticed.
    st().tables.LatestList[1].assign(Latest("W1NEW", ">changed"));
    const std::string tables_text = FormatBackup(st());
    // Two cases share each message, so the screen is cleared to keep the text of an earlier case
    // from satisfying the search.
    screen().cls();
    // A result of 0 lets a stage go on, so in the rename cases the write is completed first and
    // the failure comes at the last step.
    st().platform.files->set_fault_hook([&c](Stage stage) { return stage == c.stage ? c.error : 0; });
    if (c.error != 57) type("\r");  // an unexpected error waits for the operator's answer

    SaveBackup(st(), false, "BAKS\\BACKUP.BK");
    EXPECT_EQ(ReadFile(Backup("BACKUP.BK")), old_file);
    EXPECT_EQ(FormatBackup(st()), tables_text);
    EXPECT_NE(Screen().find(c.message), std::string::npos) << Screen();
    std::vector<std::string> names;
    st().platform.files->list("BAKS\\*.*", &names);
    EXPECT_EQ(names, std::vector<std::string>{"BACKUP.BK"});  // no half-written file beside it
    // Puts back the text that FillStation gave this station. Otherwise the next case would save
    // the changed text as its old file, and its own change would alter nothing.
    st().tables.LatestList[1].assign(Latest("K1", ">status of K1"));
  }
}

// Saves contents one after the other until killed.  Runs in the child.
[[noreturn]] void SaveUntilKilled(Station& st, const StationTables& first, const StationTables& second,
                                  int ready_fd) {
  constexpr int kMaxSaves = 5000;  // the parent kills long before; this only bounds a lost child
  const char ready = 'r';
  // The byte tells the parent that saving is about to start, so its delay does not count the time
  // taken by the fork. Leaving through _exit skips the exit handlers and destructors the child
  // inherited from the test program.
  if (::write(ready_fd, &ready, 1) != 1) ::_exit(2);
  for (int n = 0; n < kMaxSaves; ++n) {
    // Even rounds write the second version and odd rounds the first, so consecutive saves replace
    // the file with different contents.
    st.tables = n % 2 == 0 ? second : first;
    SaveBackup(st, false, "BAKS\\BACKUP.BK");
  }
  ::_exit(0);
}

// A child process saves a large backup over and over; the parent kills it
// at moments spread over a few saves.  The file is always one whole version.
TEST_F(BackupCrashTest, AKilledSaveLeavesEitherTheOldOrTheNewFile) {
  FillStation(st(), 94, 95);
  const StationTables first = st().tables;
  SaveBackup(st(), false, "BAKS\\BACKUP.BK");
  const std::string first_text = ReadFile(Backup("BACKUP.BK"));
  st().tables.LatestList[50].assign(Latest("W1NEW", ">the second version"));
  const StationTables second = st().tables;
  const std::string second_text = FormatBackup(st());
  // The two texts are the complete set of contents allowed after a kill. If they were equal, the
  // comparison could not tell an old file from a new one.
  ASSERT_NE(first_text, second_text);

  const auto start = std::chrono::steady_clock::now();
  SaveBackup(st(), false, "BAKS\\BACKUP.BK");
  const auto save_us = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - start).count() + 1;
  // A fixed seed gives the same series of jitter values on each run, though the measured save time
  // still varies.
  std::mt19937 jitter(7);
  bool seen_second = false;
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // This call does not return, which keeps the child from running on into the parent's half of
      // the loop and forking children of its own.
      SaveUntilKilled(st(), first, second, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end by now. If the child dies before sending its byte,
    // the read therefore returns 0 and the assertion fails, where an open write end would leave it
    // blocked.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    // Spreads the kills over about three saves. With a save time of 1000 us, round 0 waits 0 us,
    // round 20 waits 1500 us and round 39 waits 2925 us, each plus 0 to 199 us of jitter.
    const auto delay_us = save_us * 3 * round / kRounds + static_cast<std::int64_t>(jitter() % 200);
    ::usleep(static_cast<useconds_t>(delay_us));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child's end comes before reading the file: after this no save is still
    // running that could change it during the comparison.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string on_disk = ReadFile(Backup("BACKUP.BK"));
    EXPECT_TRUE(on_disk == first_text || on_disk == second_text)
        << "round " << round << ": " << on_disk.size() << " bytes";
    seen_second = seen_second || on_disk == second_text;
  }
  EXPECT_TRUE(seen_second) << "the child never finished a save; one save takes " << save_us << " us";
}

// --- bad input ---

using BackupBadInputTest = BackupTest;

// Ties a record letter to the highest slot its table may fill. The pointer to member lets one loop
// read a different counter for each letter.
struct CapCase {
  char tag;
  int cap;
  int StationTables::*count;  // null for the ring (MailNext) and heard rows
};

// Puts the own status first, so that the loader takes the lines as the station's own file and
// accepts message records too. Records('d', 2) gives that line, then "d,record 1" and "d,record
// 2".
std::vector<std::string> Records(char tag, int count) {
  std::vector<std::string> lines = {"l," + Latest(kOwnCall, ">own status")};
  for (int n = 1; n <= count; ++n) lines.push_back(std::string(1, tag) + ",record " + std::to_string(n));
  return lines;
}

TEST_F(BackupBadInputTest, ThousandsOfRecordsStopAtEachCapAndOverwriteTheLastSlot) {
  const CapCase cases[] = {
      {'l', 94, &StationTables::LatestCount}, {'d', 95, &StationTables::DigiCount},
      {'p', 94, &StationTables::PosCount},    {'a', 48, &StationTables::TrafficCount},
      {'s', 9, &StationTables::OutMsgCount},  {'t', 22, &StationTables::InMsgCount},
      {'r', 23, &StationTables::MailNext},
  };
  constexpr int kRecords = 3000;
  const std::string last = "record " + std::to_string(kRecords);
  for (const CapCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.tag));
    st().tables = StationTables();
    st().tables.LatestList[0].assign(Latest(kOwnCall, ">own status"));
    LoadBackupLines(st(), Records(c.tag, kRecords), true);
    const StationTables& t = st().tables;
    // For 'd' the counter must stop at 95, slot 95 must hold "record 3000", the last one read, and
    // slot 96 must still be blank.
    EXPECT_EQ(t.*c.count, c.cap);
    const auto slot = static_cast<std::size_t>(c.cap);
    switch (c.tag) {
      case 'l': EXPECT_EQ(t.LatestList[slot].trimmed(), last); EXPECT_TRUE(t.LatestList[slot + 1].blank()); break;
      case 'd': EXPECT_EQ(t.DigiList[slot].trimmed(), last); EXPECT_TRUE(t.DigiList[slot + 1].blank()); break;
      case 'p': EXPECT_EQ(t.PosList[slot].trimmed(), last); EXPECT_TRUE(t.PosList[slot + 1].blank()); break;
      case 'a': EXPECT_EQ(t.TrafficLog[slot].trimmed(), last); EXPECT_TRUE(t.TrafficLog[slot + 1].blank()); break;
      case 's': EXPECT_EQ(t.OutMsgs[slot], last); EXPECT_TRUE(t.OutMsgs[slot + 1].empty()); break;
      case 't': EXPECT_EQ(t.InMsgs[slot], last); break;
      case 'r': EXPECT_EQ(t.MailRing[slot].trimmed(), last); EXPECT_TRUE(t.MailRing[slot + 1].blank()); break;
    }
  }
}

TEST_F(BackupBadInputTest, HeardRowsStopAtTheLastListSlot) {
  for (const char tag : {'n', 'h'}) {
    st().tables = StationTables();
    LoadBackupLines(st(), Records(tag, 3000), true);
    // Looks at the rows themselves, since a heard record moves no counter that this test could
    // compare.
    for (int row = 95; row <= 97; ++row) EXPECT_TRUE(st().tables.HeardHours[row].blank()) << tag << row;
  }
}

TEST_F(BackupBadInputTest, OverlongLinesAndMissingCommasLoadWhatTheyCan) {
  const std::string longest(100000, 'X');
  const std::vector<std::string> lines = {
      "c 40.5 12 64",  "c, 40.5 12 64", "l",        "l" + longest, "x,unknown tag",
      "l," + longest,  "s," + longest,  "p,short",  "h,CALL",      "h,CALL,,,",
      "c,1E+99,2,3",   "n,",            "",         ",",           "d,,,,",
  };
  // Three different values, so that a record which changed part of the view would show.
  st().view = {1, 2, 3};
  LoadBackupLines(st(), lines, true);
  const StationTables& t = st().tables;
  EXPECT_EQ(st().view.lat, 1);  // no record gave three usable numbers
  EXPECT_EQ(st().view.range, 3);
  EXPECT_EQ(t.LatestCount, 1);
  // Three of the lines start with "l", but a single station results, with its text cut from 100000
  // characters to the 80 of a table line.
  EXPECT_EQ(t.LatestList[1].text(), std::string(80, 'X'));
  EXPECT_EQ(t.OutMsgCount, 0);  // not the own file
  EXPECT_EQ(t.PosCount, 1);
  EXPECT_EQ(t.PosList[1].trimmed(), "short");
  EXPECT_EQ(t.DigiCount, 1);
  // The first comma ends the tag and the later ones belong to the text, so "d,,,," leaves three
  // commas.
  EXPECT_EQ(t.DigiList[1].trimmed(), ",,,");
}

// A view whose centre is off the globe is skipped like one that is no number.
TEST_F(BackupBadInputTest, AViewCentreOffTheGlobeIsSkipped) {
  const struct {
    const char* record;
    float lat;
    float lon;
  } cases[] = {{"c, 39.5 , 104.75 , 64 ", 39.5f, 104.75f}, {"c, -90 , -180 , 64 ", -90, -180},
               {"c, 1e30 , -1e30 , 1e30 ", 1, 2},        {"c, 90.5 , 0 , 64 ", 1, 2},
               {"c, 0 , 180.5 , 64 ", 1, 2},              {"c, -9E99 , 0 , 64 ", 1, 2}};
  for (const auto& c : cases) {
    // A skipped record must leave both values alone, not just the bad one: in "c, 90.5 , 0 , 64 "
    // the longitude is valid, yet lon has to stay 2. The limits themselves count as on the globe,
    // as -90 and -180 show.
    st().view = {1, 2, 3};
    LoadBackupLines(st(), {c.record}, true);
    EXPECT_EQ(st().view.lat, c.lat) << c.record;
    EXPECT_EQ(st().view.lon, c.lon) << c.record;
  }
}

TEST_F(BackupBadInputTest, MessageLinesAreCutToTheLongestText) {
  const std::string longest(100000, 'M');
  // The empty status in front makes the file count as the station's own. Message lines of another
  // station's file are dropped, which would leave nothing to measure.
  LoadBackupLines(st(), {"l," + Latest("", ""), "s," + longest, "t," + longest}, true);
  ASSERT_EQ(st().tables.OutMsgCount, 1);
  EXPECT_EQ(st().tables.OutMsgs[1].size(), static_cast<std::size_t>(kMaxVariableText));
  EXPECT_EQ(st().tables.InMsgs[1].size(), static_cast<std::size_t>(kMaxVariableText));
}

// Counts that no table operation leaves are held to the table's slots.
TEST_F(BackupBadInputTest, CountsPastTheTablesAreHeldToTheirSlots) {
  FillStation(st());
  StationTables& t = st().tables;
  for (int count : {-5, 1000}) {
    t.LatestCount = t.PosCount = t.TrafficCount = t.OutMsgCount = t.InMsgCount = t.MailNext = count;
    const std::string text = FormatBackup(st());
    // A record ends in one line break, so counting them gives the number of records written.
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (count < 0) {
      EXPECT_EQ(lines, 1 + 1 + kMailSlots + 1);  // the view, the own status and heard row, the ring
    } else {
      // Apart from the ring this adds up to 514 records, against 3 for the negative count. The
      // ring is written in full both times, whatever MailNext holds.
      EXPECT_EQ(lines, 1 + 97 + 96 + 10 + 22 + 95 + 96 + kMailSlots + 97);
    }
  }
}

// Random bytes shaped like records often enough to reach every reader.
std::string ArbitraryFile(std::uint32_t seed) {
  std::mt19937 bytes(seed);
  const std::string tags = "cldstparnhx";
  std::string file;
  while (file.size() < 300000) {
    // Tag and comma are each left out one time in five, so about 64 of 100 rounds start like a
    // real record. The random bytes after them can hold line breaks too, which cuts some records
    // short.
    if (bytes() % 5 != 0) file += tags[bytes() % tags.size()];
    if (bytes() % 5 != 0) file += ',';
    const std::uint32_t length = bytes() % 300;
    for (std::uint32_t i = 0; i < length; ++i) file += static_cast<char>(bytes() % 256);
    file += bytes() % 2 ? "\r\n" : "\n";
  }
  return file;
}

TEST_F(BackupBadInputTest, ArbitraryBytesNeverLeaveTheTables) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    st().tables = StationTables();
    FillStation(st(), 3, 3);
    // Fills the own status with junk from a different seed than the file, so the loader's
    // comparison of the two also meets arbitrary bytes.
    st().tables.LatestList[0].assign(ArbitraryFile(seed + 100).substr(0, 80));
    WriteBackup("JUNK.BK", ArbitraryFile(seed));
    // Even seeds load in replace mode and odd seeds append to the three stations filled in above,
    // so both ways of loading are covered twice.
    LoadBackup(st(), "JUNK", seed % 2 == 0);
    const StationTables& t = st().tables;
    EXPECT_LE(t.LatestCount, 94);
    EXPECT_LE(t.DigiCount, 95);
    EXPECT_LE(t.PosCount, 94);
    EXPECT_LE(t.TrafficCount, 48);
    EXPECT_LE(t.OutMsgCount, 9);
    EXPECT_LE(t.InMsgCount, 22);
    // The ring position may equal kMailSlots, the value it has after a full ring has been loaded.
    EXPECT_LE(t.MailNext, kMailSlots);
    SaveBackup(st(), false, "BAKS\\AGAIN.BK");  // what was loaded saves again
    EXPECT_EQ(ReadFile(Backup("AGAIN.BK")), FormatBackup(st()));
  }
}

}  // namespace
}  // namespace kivu::backup_test
