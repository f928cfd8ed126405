// The backup file: its format against golden copies, the round trip of every
// table, merging another station's file, old files, and the save dialogue
// with the track history and traffic log it writes.
#include "kivu/app/backup_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kivu/model/station.h"
#include "tests/golden_file.h"
#include "tests/kivu/core/backup_station.h"

namespace kivu::backup_test {
namespace {

const fs::path kGoldenDir = fs::path(KIVU_SOURCE_DIR) / "tests/kivu/core/golden";

void ExpectGolden(const std::string& actual, const std::string& golden_name) {
  golden::Expect(kGoldenDir / golden_name, actual);
}

// A fresh table set that keeps only what a station has before any load: its
// own status and position.
void KeepOnlyOwn(StationTables& t) {
  const Line80 own_status = t.LatestList[0];
  const Line80 own_position = t.PosList[0];
  t = StationTables();
  t.LatestList[0] = own_status;
  t.PosList[0] = own_position;
}

using BackupFileTest = BackupTest;

TEST_F(BackupFileTest, FormatMatchesItsGolden) {
  FillStation(st());
  SaveBackup(st(), false, "BAKS\\MINE.BK");
  const std::string written = ReadFile(Backup("MINE.BK"));
  EXPECT_EQ(written, FormatBackup(st()));
  ExpectGolden(written, "backup_own.bk");
}

TEST_F(BackupFileTest, OwnFileLoadedInReplaceModeReproducesEveryTable) {
  FillStation(st());
  SaveBackup(st(), false, "BAKS\\MINE.BK");
  StationTables saved = st().tables;
  const View saved_view = st().view;
  KeepOnlyOwn(st().tables);
  st().view = {};
  const float now_s = st().platform.clock.timer();

  LoadBackup(st(), "MINE", true);
  const StationTables& t = st().tables;
  EXPECT_EQ(st().view.lat, saved_view.lat);
  EXPECT_EQ(st().view.lon, saved_view.lon);
  EXPECT_EQ(st().view.range, saved_view.range);
  ASSERT_EQ(t.LatestCount, saved.LatestCount);
  for (int i = 0; i <= saved.LatestCount; ++i) {
    EXPECT_EQ(t.LatestList[i], saved.LatestList[i]) << i;
    EXPECT_EQ(t.HeardHours[i], saved.HeardHours[i]) << i;
    if (i > 0) {
      EXPECT_EQ(t.DigiList[i], saved.DigiList[i]) << i;
    }
  }
  saved.PosList[2].setCol(11, '*');  // the own object comes back as a net-control object
  ASSERT_EQ(t.PosCount, saved.PosCount);
  for (int i = 1; i <= saved.PosCount; ++i) EXPECT_EQ(t.PosList[i], saved.PosList[i]) << i;
  ASSERT_EQ(t.TrafficCount, saved.TrafficCount);
  for (int i = 1; i <= saved.TrafficCount; ++i) EXPECT_EQ(t.TrafficLog[i], saved.TrafficLog[i]) << i;
  EXPECT_EQ(RingOldestFirst(t), RingOldestFirst(saved));
  EXPECT_EQ(t.MailNext, kMailSlots);
  ASSERT_EQ(t.OutMsgCount, saved.OutMsgCount);
  for (int i = 1; i <= saved.OutMsgCount; ++i) {
    EXPECT_EQ(t.OutMsgs[i], saved.OutMsgs[i]);
    EXPECT_EQ(t.OutMsgPeriod[i], 120);
    EXPECT_GE(t.OutMsgNextTx[i], now_s);
    EXPECT_LE(t.OutMsgNextTx[i], now_s + 60);
  }
  ASSERT_EQ(t.InMsgCount, saved.InMsgCount);
  for (int i = 1; i <= saved.InMsgCount; ++i) EXPECT_EQ(t.InMsgs[i], saved.InMsgs[i]);
}

TEST_F(BackupFileTest, TrafficLogComesBackUpTo48Lines) {
  FillStation(st(), 4, 60);
  const std::string text = FormatBackup(st());
  KeepOnlyOwn(st().tables);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  LoadBackupLines(st(), lines, true);
  const StationTables& t = st().tables;
  EXPECT_EQ(t.TrafficCount, 48);
  EXPECT_EQ(t.TrafficLog[47].trimmed(), Latest("K47", ">line 47"));
  EXPECT_EQ(t.TrafficLog[48].trimmed(), Latest("K60", ">line 60"));  // the rest overwrote the last slot
}

// Another station's file: its own status is a station like any other, and
// its message lines stay out.
TEST_F(BackupFileTest, OtherStationsFileInReplaceModeKeepsItsStatusAndDropsMessages) {
  FillStation(st());
  const std::string theirs = FormatBackup(st());
  KeepOnlyOwn(st().tables);
  st().tables.LatestList[0].assign(Latest("W9ME", ">my own status"));
  WriteBackup("THEIRS.BK", theirs);

  LoadBackup(st(), "THEIRS", true);
  const StationTables& t = st().tables;
  EXPECT_EQ(t.LatestCount, 5);
  EXPECT_EQ(t.LatestList[1].trimmed(), Latest(kOwnCall, ">own status"));
  EXPECT_EQ(t.LatestList[5].trimmed(), Latest("K4", ">status of K4"));
  EXPECT_EQ(t.OutMsgCount, 0);
  EXPECT_EQ(t.InMsgCount, 0);
  EXPECT_EQ(t.MailNext, kMailSlots);  // ring lines are taken in replace mode
  EXPECT_EQ(t.PosCount, 4);
}

TEST_F(BackupFileTest, AppendAddsTheOtherStationsAfterOursAndIgnoresTheRest) {
  FillStation(st(), 3, 2);
  st().tables.LatestList[0].assign(Latest(kOwnCall, ">own status"));
  const std::string theirs = FormatBackup(st());
  FillStation(st(), 2, 1);  // our own tables: two stations
  StationTables& t = st().tables;
  t.LatestCount = 2;
  t.PosCount = 2;
  const StationTables before = t;
  WriteBackup("THEIRS.BK", theirs);

  LoadBackup(st(), "THEIRS", false);
  EXPECT_EQ(t.LatestCount, 2 + 4);  // their own status and their three stations
  EXPECT_EQ(t.LatestList[1], before.LatestList[1]);
  EXPECT_EQ(t.LatestList[3].trimmed(), Latest(kOwnCall, ">own status"));
  EXPECT_EQ(t.LatestList[6].trimmed(), Latest("K3", ">status of K3"));
  EXPECT_EQ(t.DigiList[2], before.DigiList[2]);  // ours stay where they were
  EXPECT_EQ(t.DigiList[3].trimmed(), "*K1>KIVU,RELAY");
  EXPECT_EQ(t.PosCount, 2 + 3);
  EXPECT_EQ(t.PosList[1], before.PosList[1]);
  EXPECT_EQ(t.PosList[4].col(11), '*');  // their own object
  EXPECT_EQ(t.TrafficCount, 1 + 2);
  EXPECT_EQ(t.OutMsgCount, before.OutMsgCount);
  EXPECT_EQ(t.InMsgCount, before.InMsgCount);
  EXPECT_EQ(t.MailNext, 0);
  EXPECT_EQ(t.MailRing, before.MailRing);
  EXPECT_EQ(t.HeardHours[0], before.HeardHours[0]);
  EXPECT_TRUE(t.HeardHours[6].blank());  // a merged station starts with no heard counts
}

TEST_F(BackupFileTest, EmptyListsMakeAppendAReplace) {
  FillStation(st());
  const std::string ours = FormatBackup(st());
  KeepOnlyOwn(st().tables);
  WriteBackup("OURS.BK", ours);
  LoadBackup(st(), "OURS", false);
  EXPECT_EQ(st().tables.OutMsgCount, 2);  // own file in replace mode: the messages come back
  EXPECT_EQ(st().tables.MailNext, kMailSlots);
}

// A keyboard that keeps the screen's text as it stood when its first key was
// taken: what a prompt showed before the program went on.
class ScreenAtKeyKeyboard : public testing::TestKeyboard {
 public:
  explicit ScreenAtKeyKeyboard(const platform::Screen& screen) : screen_(screen) {}
  std::string inkey() override {
    std::string key = TestKeyboard::inkey();
    if (!key.empty() && shown.empty()) {
      for (int row = 1; row <= screen_.text_lines(); ++row) shown += screen_.text_row(row) + "\n";
    }
    return key;
  }
  std::string shown;

 private:
  const platform::Screen& screen_;
};

// An old file: a P record with seven more characters and heard counts in "h" records.
TEST_F(BackupFileTest, OldLayoutIsShiftedAndOldHeardDataIsReadWithItsNotes) {
  fs::copy_file(kGoldenDir / "backup_old.bk", Backup("OLD.BK"));
  st().tables.LatestList[0].assign(Latest(kOwnCall, ">own status"));
  auto keys = std::make_unique<ScreenAtKeyKeyboard>(screen());
  ScreenAtKeyKeyboard& keyboard = *keys;
  devices().keyboard = std::move(keys);
  keyboard.push("x");
  LoadBackup(st(), "OLD", true);
  const StationTables& t = st().tables;
  ASSERT_EQ(t.PosCount, 2);
  EXPECT_EQ(t.PosList[1].trimmed(), Position("K1", '!', "4111.50N/07243.75W"));
  EXPECT_EQ(t.PosList[2].trimmed(), Position("K2", '*', "4112.50N/07243.75W"));
  // Counts oldest first: the newest ends in column 1; the end mark stops the record.
  EXPECT_EQ(t.HeardHours[0].trimmed(), "CBA");
  EXPECT_EQ(t.HeardHours[1].trimmed(), "#\"!");
  EXPECT_EQ(t.HeardHours[2].text(), std::string(23, '%'));  // only the last 23 of 25 counts
  // The notes were up while the key was awaited.
  const std::string& shown = keyboard.shown;
  EXPECT_NE(shown.find("BK File HEARD DATA is in old format."), std::string::npos) << shown;
  EXPECT_NE(shown.find("use FILE-SAVE to save the file in NEW format.  (Hit any key.)"), std::string::npos);
  int beeps = 0;
  for (const auto& tone : tones().tones) beeps += tone.frequency_hz == 800;
  EXPECT_EQ(beeps, 3);
  EXPECT_TRUE(keyboard.empty());  // the key was taken
}

TEST_F(BackupFileTest, AnsweringNWritesNothing) {
  FillStation(st());
  st().tables.TrackCount = 1;
  type("N\r");
  SaveBackup(st(), true, "BACKUP.BK");
  for (const char* sub : {"BAKS", "HSTS", "LOGS"}) EXPECT_TRUE(fs::is_empty(dir() / sub)) << sub;
  EXPECT_EQ(st().tables.TrackCount, 1);
}

struct NameCase {
  const char* answer;   // typed at the name question
  const char* written;  // the file in BAKS
};

TEST_F(BackupFileTest, TheNameQuestionCompletesTheAnswer) {
  const NameCase cases[] = {{"\r", "BACKUP.BK"}, {"field\r", "FIELD.BK"}, {"day1.sav\r", "DAY1.SAV"}};
  for (const NameCase& c : cases) {
    fs::remove_all(dir() / "BAKS");
    fs::create_directory(dir() / "BAKS");
    type(c.answer);
    SaveBackup(st(), true, "BACKUP.BK");
    EXPECT_TRUE(fs::exists(Backup(c.written))) << c.answer;
  }
}

TEST_F(BackupFileTest, SavingShowsItsNoteRefreshesTheStampsAndSoundsTone2) {
  FillStation(st());
  SaveBackup(st(), false, "BAKS\\MINE.BK");
  EXPECT_EQ(screen().text_at(st().screen.Lines - 2, 2, 20), " SAVING BAKS\\MINE.BK");
  EXPECT_EQ(st().stamps.LocalStamp, "221200");
  ASSERT_FALSE(tones().tones.empty());
  EXPECT_EQ(tones().tones.front().frequency_hz, 700);
}

// Which files a save writes: the history and log only with logging on, or
// always for a name other than BACKUP.BK or the network data file.
struct LoggingCase {
  const char* name;
  int logging;
  bool logs_written;
};

TEST_F(BackupFileTest, SaveWritesHistoryAndLogByNameAndLogging) {
  const LoggingCase cases[] = {
      {"BAKS\\BACKUP.BK", 0, false}, {"BAKS\\BACKUP.BK", -1, true}, {"BAKS\\BK221200.BK", 0, true},
      {"KIVU.DAT", 0, false},        {"KIVU.DAT", -1, true},
  };
  for (const LoggingCase& c : cases) {
    for (const char* sub : {"HSTS", "LOGS"}) {
      fs::remove_all(dir() / sub);
      fs::create_directory(dir() / sub);
    }
    FillStation(st());
    st().settings.Logging = c.logging;
    st().tables.TrackHist[1] = st().tables.PosList[1];
    st().tables.TrackCount = 1;
    SaveBackup(st(), false, c.name);
    SCOPED_TRACE(std::string(c.name) + " logging " + std::to_string(c.logging));
    std::string path = c.name;
    std::replace(path.begin(), path.end(), '\\', '/');
    EXPECT_TRUE(fs::exists(dir() / path));
    EXPECT_EQ(fs::exists(dir() / "HSTS" / "TK221200.HST"), c.logs_written);
    EXPECT_EQ(fs::exists(dir() / "LOGS" / "BL221200.LOG"), c.logs_written);
    EXPECT_EQ(st().tables.TrackCount, 0);  // written or let go
  }
}

TEST_F(BackupFileTest, SaveClosesAnOpenNmeaLog) {
  st().NmeaLog = true;
  st().NmeaLogName = "LOGS\\NMEA1200.22";
  SaveBackup(st(), false, "BAKS\\BACKUP.BK");
  EXPECT_FALSE(st().NmeaLog);
}

// A missing directory ends the save there, and says so: the error handler's
// note, the failure in place of the " SAVING " note, and false to the caller.
TEST_F(BackupFileTest, MissingBackupDirectoryEndsTheSaveAndIsTold) {
  fs::remove_all(dir() / "BAKS");
  FillStation(st());
  st().tables.TrackCount = 1;
  st().NmeaLog = true;
  const StationTables before = st().tables;
  EXPECT_FALSE(SaveBackup(st(), false, "BAKS\\BK221200.BK"));
  EXPECT_TRUE(screen().text_at(st().screen.Lines - 2, 2, 78).starts_with(" SAVE FAILED! BAKS\\BK221200.BK NOT written"))
      << screen().text_row(st().screen.Lines - 2);
  EXPECT_EQ(screen().text_at(1, 52, 28), "ERROR! Check your KIVU SUBDI");
  EXPECT_EQ(st().errors.ErrorCode, 76);
  EXPECT_FALSE(tones().tones.empty());
  EXPECT_EQ(st().tables.TrackCount, 1);
  EXPECT_TRUE(st().NmeaLog);
  EXPECT_TRUE(fs::is_empty(dir() / "HSTS"));
  EXPECT_EQ(st().tables.PosList, before.PosList);
}

// Failures root cannot be kept from by permissions: "BAKS" a plain file, and
// a directory where the backup file should be.  Each is told, the old data
// stay whole, and the caller learns that nothing was written.
TEST_F(BackupFileTest, AFailedSaveIsToldAndChangesNothing) {
  FillStation(st());
  const StationTables before = st().tables;
  fs::create_directory(Backup("BACKUP.BK"));
  EXPECT_FALSE(SaveBackup(st(), false, "BAKS\\BACKUP.BK"));
  EXPECT_TRUE(screen().text_at(st().screen.Lines - 2, 2, 78).starts_with(" SAVE FAILED! BAKS\\BACKUP.BK NOT written"))
      << screen().text_row(st().screen.Lines - 2);
  EXPECT_TRUE(fs::is_directory(Backup("BACKUP.BK")));
  EXPECT_EQ(st().tables.LatestList, before.LatestList);

  fs::remove_all(dir() / "BAKS");
  std::ofstream(dir() / "BAKS") << "not a directory";
  EXPECT_FALSE(SaveBackup(st(), false, "BAKS\\BACKUP.BK"));
  EXPECT_EQ(st().errors.ErrorCode, 76);
  EXPECT_EQ(ReadFile(dir() / "BAKS"), "not a directory");

  fs::remove(dir() / "BAKS");
  fs::create_directory(dir() / "BAKS");
  EXPECT_TRUE(SaveBackup(st(), false, "BAKS\\BACKUP.BK"));
  EXPECT_TRUE(screen().text_at(st().screen.Lines - 2, 2, 78).starts_with(" SAVING BAKS\\BACKUP.BK   "))
      << screen().text_row(st().screen.Lines - 2);
}

TEST_F(BackupFileTest, AFileThatCannotBeReadChangesNothing) {
  FillStation(st());
  const StationTables before = st().tables;
  LoadBackup(st(), "NOSUCH", true);
  EXPECT_EQ(st().errors.ErrorCode, 53);
  EXPECT_NE(Screen().find("BAKS\\NOSUCH.BK-NotFound"), std::string::npos);
  EXPECT_EQ(st().tables.LatestList, before.LatestList);
  EXPECT_EQ(st().tables.LatestCount, before.LatestCount);
  EXPECT_EQ(st().tables.PosCount, before.PosCount);
  EXPECT_EQ(st().tables.MailNext, before.MailNext);
  EXPECT_TRUE(st().periodic.GreyOut);
}

struct AfterLoadCase {
  const char* name;
  const char* net_path;
  bool grey_out;
  bool getting_note;
};

TEST_F(BackupFileTest, AfterALoadGreyOutRestsUnlessItWasTheQuitBackup) {
  const AfterLoadCase cases[] = {
      {"BACKUP", "", true, false}, {"DAY1", "", false, false}, {"\\KIVU.DAT", "\\", false, true}};
  FillStation(st());
  const std::string text = FormatBackup(st());
  WriteBackup("BACKUP.BK", text);
  WriteBackup("DAY1.BK", text);
  std::ofstream(dir() / "KIVU.DAT", std::ios::binary) << text;
  for (const AfterLoadCase& c : cases) {
    st().periodic = PeriodicState();
    st().platform.clock.advance(1);
    st().screen.MapImageStale = false;
    st().settings.NetPath = c.net_path;
    screen().cls();
    LoadBackup(st(), c.name, true);
    EXPECT_EQ(st().periodic.GreyOut, c.grey_out) << c.name;
    if (!c.grey_out) {
      EXPECT_EQ(st().periodic.GreyOutOffTime, st().platform.clock.timer()) << c.name;
    }
    // From a network path the map is drawn again at once (on page 1); otherwise it waits.
    EXPECT_EQ(st().screen.MapImageStale, !c.getting_note) << c.name;
    screen().set_pages(0, screen().visible_page());
    EXPECT_EQ(screen().text_at(1, 60, 9) == " Getting ", c.getting_note) << c.name;
  }
}

TEST_F(BackupFileTest, ReloadQuestionListsTheBackupsAndReadsTheAnswer) {
  WriteBackup("BACKUP.BK", "c, 1 , 2 , 3 \r\n");
  const std::pair<const char*, const char*> cases[] = {{"b\r", "BACKUP.BK"}, {"\r", ""}, {"day1\r", "DAY1"}};
  for (const auto& [typed, name] : cases) {
    type(typed);
    EXPECT_EQ(AskReloadName(st()), name) << typed;
    const std::string shown = Screen();
    EXPECT_NE(shown.find("BACKUP  .BK"), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace kivu::backup_test
