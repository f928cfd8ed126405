// The track history, the traffic log, the printer log of changed positions,
// the NMEA log and the street-atlas file.
#include "kivu/station/logs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/golden_file.h"
#include "tests/kivu/station_fixture.h"
#include "tests/file_text.h"

namespace kivu {
namespace {

namespace fs = std::filesystem;

using testfiles::ReadFile;

// Counts CR LF pairs, so a last line without its line end is left out: "a\r\nb" gives 1. The step
// of 2 moves past the pair just found; without it find would return the same place for ever.
int CountLines(const std::string& text) {
  int lines = 0;
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  return lines;
}

// Builds a record by fixed columns counted from 1: the call from 1, the kind '@' at 11, the time
// to 18, the 18 characters of lat_lon at 19 to 36, the symbol at 37 and the course text at 38 to
// 44. Tests that overwrite column 11 or read columns 19 to 26 depend on this layout, so lat_lon
// must stay 18 characters long.
std::string Position(const std::string& call, const std::string& lat_lon, char symbol = '>') {
  Line80 r(call);
  r.setCols(11, "@221200z" + lat_lon + symbol + "000/000");
  return r.text();
}

class LogsTest : public testing::StationTest {
 protected:
  // Tests that skip this call do so on purpose, to get the missing-directory error from the
  // writers.
  void MakeDirs() {
    fs::create_directory(dir() / "HSTS");
    fs::create_directory(dir() / "LOGS");
  }
  // Slot 1 is overwritten for each position and then copied into the history. The call's last
  // digit is i % 10, so it tells which entry landed in a slot; each new call of AddTracks starts
  // again at N0CALL-0.
  void AddTracks(int count) {
    st().tables.PosCount = 1;
    for (int i = 0; i < count; ++i) {
      st().tables.PosList[1].assign(Position("N0CALL-" + std::to_string(i % 10), "4000.00N/08000.00W"));
      AddTrackHistory(st(), 1);
    }
  }
  void AddTrafficLines(int count) {
    for (int i = 1; i <= count; ++i) AddTraffic(st(), "N0CALL    221200 >status " + std::to_string(i));
  }
  // The name carries the clock's starting stamp, so it fits while a test has not moved the clock
  // to another minute.
  fs::path HistoryFile() const { return dir() / "HSTS" / "TK221200.HST"; }
  fs::path TrafficFile(const std::string& prefix = "BL") const {
    return dir() / "LOGS" / (prefix + "221200.LOG");
  }
};

TEST_F(LogsTest, The198thPositionFlushesAndContinuesEmpty) {
  struct Case {
    int logging;
    bool written;
  };
  // -1 stands for logging on and 0 for off. With logging off the full table is emptied all the
  // same, and its positions go unwritten.
  for (const Case c : {Case{-1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.logging);
    // Both cases use the same file name, so a file left by the first would make the second look
    // written.
    fs::remove_all(dir() / "HSTS");
    MakeDirs();
    st().settings.Logging = c.logging;
    // The case before leaves one entry behind, which would bring the flush forward by one.
    st().tables.TrackCount = 0;
    AddTracks(kTrackFlushCount);
    EXPECT_EQ(st().tables.TrackCount, kTrackFlushCount);
    EXPECT_FALSE(fs::exists(HistoryFile()));
    AddTracks(1);
    EXPECT_EQ(st().tables.TrackCount, 1);
    EXPECT_EQ(fs::exists(HistoryFile()), c.written);
    if (c.written) {
      // The position that set off the flush is not in the file; it is the single entry left in the
      // table.
      EXPECT_EQ(CountLines(ReadFile(HistoryFile())), kTrackFlushCount);
    }
  }
}

TEST_F(LogsTest, HistoryLinesLoseTheirTrailingBlanks) {
  MakeDirs();
  AddTracks(2);
  FlushTrackHistory(st(), true);
  const std::string line = Position("N0CALL-0", "4000.00N/08000.00W");
  const std::string trimmed = line.substr(0, line.find_last_not_of(' ') + 1);
  const std::string second = Position("N0CALL-1", "4000.00N/08000.00W");
  // Both calls have the same length, so the trimmed length of the first line (44 columns) also
  // fits the second.
  EXPECT_EQ(ReadFile(HistoryFile()), trimmed + "\r\n" + second.substr(0, trimmed.size()) + "\r\n");
  // The note is 25 characters from column 25, so it ends at 49, just before the traffic log's note
  // at column 50.
  EXPECT_EQ(screen().text_at(st().screen.Lines - 2, 25, 25), " Saving HSTS\\TK221200.HST");
  EXPECT_FALSE(tones().tones.empty());
}

// The backup save's two cases: BACKUP.BK (nothing forced) and any other name (forced).
TEST_F(LogsTest, BackupNameDecidesWhetherLogsAreWritten) {
  struct Case {
    bool force;
    bool written;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.force);
    fs::remove_all(dir() / "HSTS");
    fs::remove_all(dir() / "LOGS");
    MakeDirs();
    // With Logging off, the force argument alone decides whether files appear.
    st().settings.Logging = false;
    st().tables.TrafficCount = 0;
    AddTracks(3);
    AddTrafficLines(3);
    FlushTrackHistory(st(), c.force);
    WriteTrafficLog(st(), c.force);
    // The track history is emptied even when nothing was written.
    EXPECT_EQ(st().tables.TrackCount, 0);
    EXPECT_EQ(st().tables.TrafficCount, 3) << "the traffic log is never cleared";
    EXPECT_EQ(fs::exists(HistoryFile()), c.written);
    EXPECT_EQ(fs::exists(TrafficFile()), c.written);
  }
}

TEST_F(LogsTest, TrafficLogHoldsEveryLineAndSetsTheMarker) {
  MakeDirs();
  AddTrafficLines(3);
  EXPECT_EQ(st().tables.LogMarker, "");
  WriteTrafficLog(st(), true);
  std::string expected;
  // The lines are expected just as the table holds them; unlike the history, nothing is trimmed.
  for (int i = 1; i <= 3; ++i) expected += st().tables.TrafficLog[i].text() + "\r\n";
  EXPECT_EQ(ReadFile(TrafficFile()), expected);
  EXPECT_EQ(st().tables.LogMarker, st().tables.TrafficLog[2].text());
  EXPECT_EQ(screen().text_at(st().screen.Lines - 2, 50, 25), " Saving LOGS\\BL221200.LOG");
}

TEST_F(LogsTest, FileNamesFollowTheLocalStamp) {
  MakeDirs();
  devices().clock.advance(2 * 86400 + 3 * 3600 + 7 * 60);  // the 24th, 15:07
  // Cluster mode changes the traffic log's prefix from BL to DX; the history keeps TK.
  st().settings.DxClusterMode = true;
  AddTracks(1);
  AddTrafficLines(1);
  FlushTrackHistory(st(), true);
  WriteTrafficLog(st(), true);
  EXPECT_TRUE(fs::exists(dir() / "HSTS" / "TK241507.HST"));
  EXPECT_TRUE(fs::exists(dir() / "LOGS" / "DX241507.LOG"));
  // No main loop runs here, so the stamp has to be renewed by the log calls themselves.
  EXPECT_EQ(st().stamps.LocalStamp, "241507");
}

TEST_F(LogsTest, SaveRequestWritesOnlyWithLoggingOn) {
  MakeDirs();
  AddTrafficLines(2);
  // Unlike WriteTrafficLog with force, this request heeds Logging. The refused call leaves the
  // lines in the table for the second one.
  SaveTrafficLog(st());
  EXPECT_FALSE(fs::exists(TrafficFile()));
  st().settings.Logging = true;
  SaveTrafficLog(st());
  EXPECT_TRUE(fs::exists(TrafficFile()));
}

TEST_F(LogsTest, MissingDirectoryKeepsTheTables) {
  AddTracks(5);
  AddTrafficLines(4);
  FlushTrackHistory(st(), true);
  // MakeDirs was not called, and 76 is the code a missing directory gives. The entries stay, so a
  // later flush can still write them.
  EXPECT_EQ(st().errors.ErrorCode, 76);
  EXPECT_EQ(st().tables.TrackCount, 5);
  EXPECT_EQ(st().errors.FileName, "HSTS\\TK221200.HST");
  WriteTrafficLog(st(), true);
  EXPECT_EQ(st().errors.ErrorCode, 76);
  // ErrorCode was already 76 from the history, so the new file name is what shows that the second
  // write failed too.
  EXPECT_EQ(st().errors.FileName, "LOGS\\BL221200.LOG");
  EXPECT_EQ(st().tables.LogMarker, "");
  EXPECT_EQ(st().tables.TrafficCount, 4);
}

TEST_F(LogsTest, FullHistoryThatCannotBeWrittenDropsOnlyItsOldest) {
  // Logging must be on: with it off the full table would be emptied without trying to write.
  st().settings.Logging = true;
  AddTracks(kTrackFlushCount);
  AddTracks(1);
  EXPECT_EQ(st().errors.ErrorCode, 76);
  EXPECT_EQ(st().tables.TrackCount, kTrackFlushCount);
  EXPECT_EQ(st().tables.TrackHist[1].cols(1, 8), "N0CALL-1");
  // After the drop each entry has moved down one slot, so slot n holds the position made with i =
  // n. The digit 7 holds because kTrackFlushCount ends in 8; another value of the constant changes
  // this line. The last slot has N0CALL-0 from the second AddTracks.
  EXPECT_EQ(st().tables.TrackHist[kTrackFlushCount - 1].cols(1, 8), "N0CALL-7");
  EXPECT_EQ(st().tables.TrackHist[kTrackFlushCount].cols(1, 8), "N0CALL-0");
}

TEST_F(LogsTest, ChangedPositionsPrintByKind) {
  struct Case {
    char kind;
    char symbol;
    int flags;
    bool printed;
  };
  // Objects are known by '*' or '+' in column 11, weather by the symbol '_', whatever the other
  // flags would print. The last case sets four other bits together to show that none of them
  // prints a plain position.
  const Case cases[] = {
      {'*', '>', kPrintObjects, true},    {'+', '>', kPrintObjects, true},
      {'@', '>', kPrintObjects, false},   {'@', '_', kPrintWeather, true},
      {'*', '>', kPrintWeather, false},   {'@', '>', kPrintPositions, true},
      {'@', '_', 0, false},               {'@', '>', 1 | 2 | 8 | 16, false},
  };
  for (const Case& c : cases) {
    Line80 r(Position("N0CALL", "4000.00N/08000.00W", c.symbol));
    r.setCol(11, c.kind);
    EXPECT_EQ(PrintsChangedPosition(r, c.flags), c.printed) << c.kind << c.symbol << " flags " << c.flags;
  }
}

TEST_F(LogsTest, ChangedPositionGoesToThePrinterTrimmed) {
  st().settings.PrinterFlags = kPrintPositions;
  st().tables.PosCount = 1;
  st().tables.PosList[1].assign(Position("N0CALL", "4000.00N/08000.00W"));
  PrintChangedPosition(st(), 1);
  EXPECT_EQ(ReadFile(dir() / "LPT1.TXT"), st().tables.PosList[1].trimmed() + "\r\n");
}

TEST_F(LogsTest, NmeaLogNameIsHourMinuteDotDay) {
  // The first two digits, the day, become the extension and the next four the name. Leading zeros
  // stay, and the blank at the end is dropped.
  EXPECT_EQ(NmeaLogName("221234 "), "logs\\NMEA1234.22");
  EXPECT_EQ(NmeaLogName("010005 "), "logs\\NMEA0005.01");
}

TEST_F(LogsTest, NmeaLogOpensAppendsAndCloses) {
  MakeDirs();
  ToggleNmeaLog(st());
  ASSERT_TRUE(NmeaLogOpen(st()));
  // Reading 33 columns cuts the note just before its extension "22".
  EXPECT_EQ(screen().text_at(1, 18, 33), "OPENING NMEA FILE: logs\\NMEA1200.");
  AppendNmeaLog(st(), "N0CALL");
  AppendNmeaLog(st(), "$GPGGA,120000,4000.00,N,08000.00,W,1,05,1.0,100,M");
  ToggleNmeaLog(st());
  EXPECT_FALSE(NmeaLogOpen(st()));
  // This note has 29 characters; the four blanks after it show that nothing of the longer opening
  // note is left in these columns.
  EXPECT_EQ(screen().text_at(1, 18, 33), "CLOSING FILE logs\\NMEA1200.22    ");
  AppendNmeaLog(st(), "after closing");
  // The log is named with "logs" but must land in the LOGS directory made above. The line appended
  // after closing is dropped.
  EXPECT_EQ(ReadFile(dir() / "LOGS" / "NMEA1200.22"),
            "N0CALL\r\n$GPGGA,120000,4000.00,N,08000.00,W,1,05,1.0,100,M\r\n");
}

TEST_F(LogsTest, NmeaLogWithoutItsDirectoryStaysClosed) {
  ToggleNmeaLog(st());
  EXPECT_FALSE(NmeaLogOpen(st()));
  EXPECT_EQ(st().errors.ErrorCode, 76);
}

TEST_F(LogsTest, RecordLatLonReadsTheRecordText) {
  struct Case {
    std::string lat_lon;
    bool ok;
    float lat;
    float lon_west;
  };
  // Degrees and minutes become degrees, with north and west positive: 4030.00N is 40 + 30/60 =
  // 40.5, and 15112.30E is -(151 + 12.30/60) = -151.205. Zero is a valid position; a blank among
  // the digits, an unknown hemisphere letter or 75 minutes is refused.
  const Case cases[] = {
      {"4030.00N/08015.00W", true, 40.5f, 80.25f},
      {"3345.60S/15112.30E", true, -33.76f, -151.205f},
      {"0000.00N/00000.00W", true, 0, 0},
      {"40 0.00N/08015.00W", false, 0, 0},
      {"4030.00X/08015.00W", false, 0, 0},
      {"4075.00N/08015.00W", false, 0, 0},
      {"****************", false, 0, 0},
  };
  for (const Case& c : cases) {
    // No case expects 99, so a result that was not written shows up.
    float lat = 99;
    float lon = 99;
    EXPECT_EQ(RecordLatLon(Line80(Position("N0CALL", c.lat_lon)), &lat, &lon), c.ok) << c.lat_lon;
    if (!c.ok) continue;
    EXPECT_NEAR(lat, c.lat, 1e-4) << c.lat_lon;
    EXPECT_NEAR(lon, c.lon_west, 1e-4) << c.lat_lon;
  }
}

// The street file compared with its golden copy.
TEST_F(LogsTest, StreetFileMatchesItsGolden) {
  StationTables& t = st().tables;
  t.PosList[0].assign(Position("N0OWN", "4030.00N/08015.00W", '-'));
  t.PosList[1].assign(Position("W1AW-9", "4142.50N/07243.75W", '>'));
  t.PosList[2].assign(Position("NOWHERE", "0000.00N/00000.00W", '>'));
  t.PosList[3].assign(Position("VK2XYZ-12", "3345.60S/15112.30E", '_'));
  // A record with no readable position lies inside PosCount, so the writer has to cope with it on
  // its way through the table.
  t.PosList[4].assign("GARBLED   record without any position");
  t.PosCount = 4;
  st().tables.PosList[5].assign(Position("BEYOND", "4030.00N/08015.00W"));  // past PosCount
  WriteStreetFile(st());
  EXPECT_EQ(screen().text_at(1, 18, 29), "*** outputing STREETS.GPS ***");
  const std::string actual = ReadFile(dir() / "STREETS.GPS");
  // The golden copy depends on the records above; changing one of them means changing it as well.
  const fs::path golden = fs::path(KIVU_SOURCE_DIR) / "tests/kivu/core/golden/streets.gps";
  golden::Expect(golden, actual);
}

TEST_F(LogsTest, StreetFileTakesTheLast50Slots) {
  StationTables& t = st().tables;
  t.PosCount = 60;
  // Slots 0 to 60 are filled, and the last 50 are 11 to 60. S10 and S11 therefore stand on the two
  // sides of the limit.
  for (int i = 0; i <= 60; ++i) t.PosList[i].assign(Position("S" + std::to_string(i), "4030.00N/08015.00W"));
  const std::string text = StreetFileText(t);
  EXPECT_EQ(CountLines(text), 50);
  EXPECT_EQ(text.find("S10 "), std::string::npos);
  EXPECT_NE(text.find("S11 "), std::string::npos);
  EXPECT_NE(text.find("S60 "), std::string::npos);
}

}  // namespace
}  // namespace kivu
