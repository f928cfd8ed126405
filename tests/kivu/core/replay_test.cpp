// The track replay: which records a file gives, the NMEA conversion, and the
// replay itself driven by queued keys on the simulated clock.
#include "kivu/app/replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kivu/station/logs.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

namespace fs = std::filesystem;

// Builds a record in the current layout: call from column 1, "@" and time from column 11, latitude
// from 19 and longitude from 28. The blanks that fill the 80-column line are trimmed off again.
std::string Position(const std::string& call, const std::string& lat_lon) {
  Line80 r(call);
  r.setCols(11, "@221200z" + lat_lon + ">000/000");
  return r.trimmed();
}

const std::string kA = Position("W1AW-9", "4142.50N/07243.75W");
const std::string kB = Position("N0CALL", "4030.00N/08015.00W");
const std::string kC = Position("W1AW-9", "4143.00N/07244.00W");

TEST(ReplayRecords, BackupGivesOnlyItsFirstRunOfPositions) {
  const std::vector<std::string> lines = {"c,40.5,80.25,16", "l,N0CALL   status", "p," + kA, "p," + kB,
                                          "a,traffic", "p," + kC};
  // The lines before the first "p," are passed over and the "a," line ends the run, so kC is left
  // out although it is a position too. The two-character prefix is removed.
  EXPECT_EQ(ReplayRecords(lines, ReplayKind::kBackup, "221200z"), (std::vector<std::string>{kA, kB}));
}

TEST(ReplayRecords, HistoryGivesEveryLineButBlankOnes) {
  const std::vector<std::string> lines = {kA, "", "   ", kB};
  EXPECT_EQ(ReplayRecords(lines, ReplayKind::kHistory, "221200z"), (std::vector<std::string>{kA, kB}));
}

TEST(ReplayRecords, OldLayoutLosesColumns11To17) {
  const std::string old_layout = "N0CALL    1234567@221200z4030.00N/08015.00W>";
  // In the old layout the latitude's decimal point is at index 29. Dropping seven columns moves it
  // to index 22, where kA has it. A record already in the new layout, or one too short, comes back
  // unchanged.
  ASSERT_EQ(old_layout[29], '.');
  EXPECT_EQ(NewLayoutRecord(old_layout), "N0CALL    @221200z4030.00N/08015.00W>");
  EXPECT_EQ(NewLayoutRecord(kA), kA);
  EXPECT_EQ(NewLayoutRecord("short"), "short");
}

TEST(ReplayRecords, NmeaSentencesBecomePositionRecords) {
  struct Case {
    std::string sentence;
    std::string record;
  };
  // These sentences carry no call sign, so the ten call columns stay blank.
  const std::string blanks(10, ' ');
  // GGA and RMC take the day from the stamp and hours and minutes from the sentence: 221200z with
  // 123519 gives 221235z. GLL keeps the whole stamp, and a GGA without a time gets stars. Minutes
  // are cut to two decimals, so 4807.038 becomes 4807.03. The altitude is in feet: 545.4 m x 3.28
  // = 1789. RMC gives course before speed, or NUL for both when its status is V.
  const Case cases[] = {
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
       blanks + "@221235z4807.03N/01131.00E/GGA/NUL/A=001789"},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1", blanks + "@221235z4807.03N/01131.00E/GGA/NUL"},
      // An altitude no long holds is held to six digits (a negative one to 0).
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,9E99,M,46.9,M,,*47",
       blanks + "@221235z4807.03N/01131.00E/GGA/NUL/A=999999"},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,1E999,F,46.9,M,,*47",
       blanks + "@221235z4807.03N/01131.00E/GGA/NUL/A=999999"},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,-9E99,M,46.9,M,,*47",
       blanks + "@221235z4807.03N/01131.00E/GGA/NUL/A=000000"},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
       blanks + "@221235z4807.03N/01131.00E/084/022"},
      {"$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394", blanks + "@221235z4807.03N/01131.00E/NUL/NUL"},
      {"$GPGLL,4916.45,N,12311.12,W,225444,A", blanks + "@221200z4916.45N/12311.12W/GLL/NUL"},
      {"$GPGGA,,4807.038,N,01131.000,E,1", blanks + "*******\\4807.03N/01131.00E/GGA/NUL"},
      {"$GPGGA,123519,48,N,01131.000,E,1", ""},
      {"$GPGGA,123519,4807.038,Q,01131.000,E,1", ""},
      {"$GPGSV,3,1,11,03,03,111,00", ""},
      {"not a sentence", ""},
      {"$GP", ""},
  };
  // An empty record means the sentence is skipped: a latitude without its decimals, a hemisphere
  // Q, a sentence type without a position, or a line that is cut short or no sentence.
  for (const Case& c : cases) EXPECT_EQ(NmeaToRecord(c.sentence, "221200z"), c.record) << c.sentence;
}

TEST(ReplayRecords, VtgCompletesThePositionBeforeIt) {
  const std::vector<std::string> lines = {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K",  // nothing before it
                                          "$GPGLL,4916.45,N,12311.12,W,225444,A",
                                          "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K",
                                          "$GPGLL,4916.46,N,12311.12,W,225445,A", "$GPVTG,,T,,M,,N,,K"};
  const std::vector<std::string> records = ReplayRecords(lines, ReplayKind::kNmea, "221200z");
  ASSERT_EQ(records.size(), 2u);
  // The blank call, the time and the position fill 36 characters, so index 36 is where the GLL
  // text stood. VTG replaces it with course and speed in knots, decimals cut: 054.7 and 005.5 give
  // /054/005. Empty fields give /VTG/ERR. The first VTG had no position to complete and yields no
  // record.
  EXPECT_EQ(records[0].substr(36), "/054/005");
  EXPECT_EQ(records[1].substr(36), "/VTG/ERR");
}

class ReplayTest : public testing::StationTest {
 protected:
  void WriteStationFile(const fs::path& relative, const std::vector<std::string>& lines) {
    fs::create_directories((dir() / relative).parent_path());
    std::ofstream out(dir() / relative, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  void FillHistory(const std::vector<std::string>& records) {
    // The history is filled from index 1, and TrackCount is the index of the newest record as well
    // as their number.
    for (const std::string& r : records) st().tables.TrackHist[++st().tables.TrackCount].assign(r);
  }
  void keys(const std::vector<std::string>& strokes) {
    for (const std::string& k : strokes) keyboard().push(k);
  }
  // The replay puts each record it shows into this slot, so after a run it holds the last one
  // shown. Most tests use it to tell where the replay stopped.
  std::string Slot95() const { return station_tables().PosList[kReplaySlot].trimmed(); }
  // st() is not const, so the cast is needed to call it from a const method; the tables are only
  // read through it.
  const StationTables& station_tables() const { return const_cast<ReplayTest*>(this)->st().tables; }
  std::string BottomLine() { return screen().text_at(st().screen.Lines, 1, 80); }
};

TEST_F(ReplayTest, BackupFileReplaysOnlyItsPositions) {
  WriteStationFile("BAKS/TEST.BK", {"c,40.5,80.25,16", "l,N0CALL   status", "p," + kA, "p," + kB, "a,traffic",
                                    "p," + kC});
  // The first Enter ends the file name, the second leaves the station question empty so that every
  // station is replayed.
  type("TEST.BK\r\r");
  ReplayFile(st());
  EXPECT_EQ(Slot95(), kB);
  EXPECT_EQ(BottomLine(), (kB + std::string(79 - kB.size(), ' ')) + " ");
  EXPECT_EQ(st().ReplayName, "TEST.BK");
  EXPECT_EQ(st().screen.CurrentPage, Page::kMap);
  EXPECT_TRUE(keyboard().empty());
}

TEST_F(ReplayTest, EmptyAnswerTakesTheLastNameAndHistoryIsTheDefault) {
  // The name is given without folder or extension, so the test passes only if TK221200 is
  // completed to HSTS/TK221200.HST.
  WriteStationFile("HSTS/TK221200.HST", {kA, kB, kC});
  st().ReplayName = "TK221200";
  type("\r\r");
  ReplayFile(st());
  EXPECT_EQ(Slot95(), kC);
  // Turns reading to page 0 and leaves the visible page as it is, because text_at would otherwise
  // look at the map's page.
  screen().set_pages(0, screen().visible_page());  // the notes stay on page 0 under the map
  EXPECT_EQ(screen().text_at(1, 1, 29), "History files are saved when ");
}

TEST_F(ReplayTest, AutotrackShowsOnlyThatStation) {
  FillHistory({kA, kB, kC, kB});
  // The answer is in lower case and lacks the -9, yet selects W1AW-9. The history ends with
  // another station's record, so the slot would hold kB if the filter failed.
  type("w1aw\r");
  ReplayTracks(st());
  EXPECT_EQ(Slot95(), kC);
}

TEST_F(ReplayTest, QuitStopsAfterTheRecordShown) {
  FillHistory({kA, kB, kC});
  st().settings.DeadReckoning = true;
  // One key is taken after each record: D after kA, Q after kB, so kC is never reached.
  keys({"\r", "D", "Q"});
  ReplayTracks(st());
  EXPECT_EQ(Slot95(), kB);
  EXPECT_TRUE(st().settings.DeadReckoning) << "dead reckoning gets its former setting";
  EXPECT_FALSE(st().DotsOnly) << "dots are switched off at the end";
  EXPECT_EQ(screen().text_at(st().screen.Lines - 1, 1, 80), std::string(80, ' '));
}

TEST_F(ReplayTest, PauseReadsNoRecordUntilContinued) {
  FillHistory({kA, kB, kC});
  // P stops after kA. The x and y are swallowed without moving on, and Q ends the replay from
  // within the pause.
  keys({"\r", "P", "x", "y", "Q"});
  ReplayTracks(st());
  EXPECT_EQ(Slot95(), kA) << "no record is read while paused";
  // The periodic pass at the end gives the top row back to the mode line.
  EXPECT_EQ(screen().text_at(1, 52, 14), "At 1200  ToGo:");
}

TEST_F(ReplayTest, PauseContinuesWithTheNextRecord) {
  FillHistory({kA, kB, kC});
  // The x does not end the pause; the second P does, and the replay runs on to kC.
  keys({"\r", "P", "x", "P"});
  ReplayTracks(st());
  EXPECT_EQ(Slot95(), kC);
  EXPECT_EQ(screen().text_at(1, 52, 14), "At 1200  ToGo:");
}

TEST_F(ReplayTest, SpeedKeysSetTheWait) {
  struct Case {
    std::string key;
    double wait_s;
  };
  for (const Case& c : {Case{"F", 0.1}, Case{"M", 0.4}, Case{"S", 1.6}}) {
    SCOPED_TRACE(c.key);
    st().tables.TrackCount = 0;
    FillHistory({kA, kB, kC});
    keys({"\r", c.key});
    // Three records, each followed by one wait; the prompts and the periodic
    // pass take their own time, measured with a run that has no records.
    const double start_s = devices().clock.elapsed();
    ReplayTracks(st());
    const double with_records_s = devices().clock.elapsed() - start_s;
    st().tables.TrackCount = 0;
    keys({"\r"});
    const double empty_start_s = devices().clock.elapsed();
    ReplayTracks(st());
    const double empty_s = devices().clock.elapsed() - empty_start_s;
    // The key already rules the wait after the first record, so all three waits have its length:
    // 0.3 s in total for F, 1.2 s for M and 4.8 s for S.
    EXPECT_NEAR(with_records_s - empty_s, 3 * c.wait_s, 0.05);
  }
}

TEST_F(ReplayTest, RefusedWhileTheNmeaLogIsOpen) {
  fs::create_directory(dir() / "LOGS");
  ToggleNmeaLog(st());
  // The toggle could also have closed the log, so the test first makes sure that it is open.
  ASSERT_TRUE(NmeaLogOpen(st()));
  FillHistory({kA});
  type("\r");
  ReplayTracks(st());
  EXPECT_EQ(Slot95(), "");
  EXPECT_NE(BottomLine().find("Close NMEA LOG first."), std::string::npos);
  EXPECT_FALSE(keyboard().empty()) << "no question was asked";
}

TEST_F(ReplayTest, FileThatCannotBeOpenedIsAFileError) {
  type("MISSING.BK\r");
  ReplayFile(st());
  EXPECT_NE(BottomLine().find("FILE ERROR!"), std::string::npos);
  EXPECT_EQ(Slot95(), "");
}

TEST_F(ReplayTest, RawNmeaFileIsReadFromTheRoot) {
  // The second sentence gives no record, so the slot still holds the GGA position at the end.
  WriteStationFile("TRIP.DOS", {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
                                "$GPGSV,3,1,11,03,03,111,00"});
  type("TRIP.DOS\r\r");
  ReplayFile(st());
  EXPECT_EQ(Slot95(), std::string(10, ' ') + "@221235z4807.03N/01131.00E/GGA/NUL/A=001789");
}

}  // namespace
}  // namespace kivu
