// The configuration file: the demo file and a full setup against their
// written form, the reader's tolerance of what people and crashes leave in a
// file, start-up loading and the save dialogue with its extensions.
#include "kivu/app/config_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/model/station.h"
#include "shared/platform/error_numbers.h"
#include "tests/golden_file.h"
#include "tests/kivu/station_fixture.h"
#include "tests/file_text.h"

namespace kivu {
namespace {

namespace fs = std::filesystem;
using testing::StationTest;

// KIVU_SOURCE_DIR is set by the build, so both paths hold whatever directory the tests are started
// from.
const fs::path kGoldenDir = fs::path(KIVU_SOURCE_DIR) / "tests/kivu/core/golden";
const fs::path kDemoConfig = fs::path(KIVU_SOURCE_DIR) / "data/demo/CFIG790.KIV";

using testfiles::ReadFile;

// The parent directory is made first because an ofstream does not create one. Binary mode keeps
// each line end as the test gives it, which matters where a bare line feed or a missing last line
// end is the case under test.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void ExpectGolden(const std::string& actual, const std::string& golden_name) {
  golden::Expect(kGoldenDir / golden_name, actual);
}

using testfiles::Lines;

// Every item of the file away from its default, with a negative number, a
// fraction, a text with a comma and one with blanks at its ends among them.
Settings FullSetup() {
  // The list fields are written in groups with the comma operator, so each source line is one
  // statement. TncPresent is set to false because its default is on. ClockIsUtc is on, so the
  // offset of -4.5 does not move the time stamp: a clock of 05:00 is stamped as 0500z.
  Settings s;
  s.TncPortName = "COM3:", s.DeviceType = "TNC", s.TncType = TncModel::kAea, s.DualPortTnc = DualPortModel::kPk900, s.TncPresent = false;
  s.TncBaud = "9600", s.HfAlias = "HFGATE", s.VhfAlias = "WIDE1", s.MapListName = "MAPLIST.EUR";
  s.CentreLat = 51.4775f, s.CentreLon = -0.0014f, s.Range = 128, s.MaxSecs = 600;
  s.TxPath = " VIA WIDE2-2", s.HfBand = true, s.AltNetTo = "ALTNET";
  s.AuxGps = true, s.AuxPortName = "COM2:", s.GpsOnTnc = true, s.HspMode = true, s.AuxBaud = "2400";
  s.AuxWx = WxUnit::kDavisBarometer, s.RainGaugeRes = 100, s.WxLog = true, s.AuxDf = DfUnit::kDfjr, s.DfOnTnc = TncDfUnit::kDfjr, s.StreetFileOut = true;
  s.AuxOutGga = true, s.SpaceAuto = true, s.SpaceMode = true, s.DeviceRefresh = 15, s.DeviceTxPeriod = 300;
  s.DgpsForward = true, s.ArnavMode = true;
  s.UtcOffset = -4.5f, s.ClockIsUtc = true, s.OtherFilter = false, s.QuietBeeps = true, s.ScreenSaver = true;
  s.DxClusterMode = true, s.CwSpeed = 22, s.Logging = true, s.CwDxFreq = true, s.DxBandFilter = 2;
  s.RedrawPeriod = 900, s.MagVar = -12, s.AvgGndLvl = 5280, s.AlarmHighTemp = 101.5f;
  s.AlarmLowTemp = -40, s.AlarmRain = 2.25f, s.AlarmWind = 45, s.MetricUnits = true, s.AlarmRange = 0.5f;
  s.MaxLines = 25;
  s.InputLock = true, s.TimedRedraw = true, s.WxLabel = 9, s.WxShowAlways = true, s.NetRole = NetPart::kSlave;
  s.NetUpdatePeriod = 120, s.NetPath = "\\\\SERVER\\KIVU\\";
  s.SavedLat = 51.5f, s.SavedLon = 0.125f, s.OutNewGga = true, s.DeadReckoning = false, s.JunkFilter = true;
  s.TwoPortTnc = true, s.GateFilter = true, s.GpsChoice = GpsSentences::kRmcOnly, s.PrinterFlags = 3;
  for (std::size_t slot = 1; slot <= 12; ++slot) s.DigiPaths[slot] = "P" + std::to_string(slot) + " VIA WIDE";
  s.AltPaths = {" VIA A,B", "VIA ECHO ", "", "GATE"};
  s.AltPathPct = {25, 50, 0, 12.5f};
  return s;
}

class ConfigFileTest : public StationTest {
 protected:
  // 2026-12-22 05:00 local: with the demo's UTC offset of -7 it is 12:00 UTC.
  static constexpr std::int64_t kFiveAm = 20809LL * 86400 + 5 * 3600;
  // 20809 days after 1970-01-01 is 2026-12-22, hence the day 22 in every expected stamp. With the
  // demo's offset the stamp reads 221200z; where the clock counts as UTC it reads 220500z.
  ConfigFileTest() : StationTest(kFiveAm) {}

  // Fills everything the file carries: the settings, the own position, the own status and the
  // digit views 3, 5, 7 and 9. The view numbers are exact binary fractions, so the tests can
  // compare them with EXPECT_EQ after a trip through text.
  void FullStation(Station& s) {
    s.settings = FullSetup();
    // The time in this record already equals the fixture's clock. Reading stamps the position
    // anew, and with any other time here the record read back would differ from this one.
    s.tables.PosList[0].assign("G0ABC-9   @220500z5128.65N/00000.08W>Mobile, on the move");
    s.tables.LatestList[0].assign("G0ABC-9   221000 >QRV 145.800");
    s.DigitViews[3] = {51.25f, -0.5f, 16};
    s.DigitViews[5] = {-33.875f, -151.25f, 2048};
    s.DigitViews[7] = {0, 0, 0.25f};
    s.DigitViews[9] = {89.5f, 179.75f, 8192};
  }

  fs::path file(const std::string& name) const { return dir() / name; }
};

TEST_F(ConfigFileTest, TheDemoFileParsesToTheValuesItMeans) {
  ParseConfig(st(), Lines(ReadFile(kDemoConfig)));
  const Settings& s = st().settings;
  EXPECT_EQ(st().tables.PosList[0].trimmed(), "N0CALL    @221200z3944.50N/10459.20W-KIVU demo station");
  EXPECT_EQ(st().tables.LatestList[0].trimmed(), "N0CALL    221200 >221200zKIVU demo station near Denver");
  EXPECT_EQ(s.MapListName, "MAPLIST.USA");
  EXPECT_EQ(s.TncPortName, "COM1:");
  EXPECT_TRUE(s.TncPresent);
  EXPECT_EQ(s.TncBaud, "4800");
  EXPECT_FLOAT_EQ(s.CentreLat, 39.74167f);
  EXPECT_FLOAT_EQ(s.CentreLon, 104.9867f);
  EXPECT_FLOAT_EQ(s.Range, 64);
  EXPECT_FLOAT_EQ(s.UtcOffset, -7);
  EXPECT_EQ(s.AuxPortName, "NONE");
  EXPECT_EQ(s.VhfAlias, "RELAY");
  EXPECT_FLOAT_EQ(s.SavedLat, 39.74167f);
  // Settings compare exactly, so the coordinates are copied from what was read; the two latitudes
  // and the centre longitude were compared as floats above. A setting that strays from its default
  // without being named here fails the comparison.
  Settings expected;
  expected.CentreLat = s.CentreLat, expected.CentreLon = s.CentreLon, expected.Range = 64;
  expected.UtcOffset = -7, expected.SavedLat = s.SavedLat, expected.SavedLon = s.SavedLon;
  EXPECT_EQ(s, expected) << "everything else is the default";
}

// Reading replaces the time in the own position, so equal bytes also depend on the fixture's
// clock: 05:00 plus the file's seven hours gives the 221200z of the demo record.
TEST_F(ConfigFileTest, TheDemoFileIsWrittenBackByteForByte) {
  const std::string demo = ReadFile(kDemoConfig);
  ParseConfig(st(), Lines(demo));
  EXPECT_EQ(FormatConfig(st()), demo);
}

TEST_F(ConfigFileTest, AFullSetupIsWrittenAsTheGoldenFile) {
  FullStation(st());
  ExpectGolden(FormatConfig(st()), "config_full.kiv");
}

TEST_F(ConfigFileTest, AFullSetupReadsBackTheSame) {
  FullStation(st());
  const std::string text = FormatConfig(st());
  // A second station on the same devices shares the clock but starts from default settings, so a
  // value that matches afterwards must have come from the text.
  Station again(devices());
  ParseConfig(again, Lines(text));
  EXPECT_EQ(again.settings, st().settings);
  EXPECT_EQ(again.tables.LatestList[0], st().tables.LatestList[0]);
  for (int key : {3, 5, 7, 9}) {
    EXPECT_EQ(again.DigitViews[key].lat, st().DigitViews[key].lat) << key;
    EXPECT_EQ(again.DigitViews[key].lon, st().DigitViews[key].lon) << key;
    EXPECT_EQ(again.DigitViews[key].range, st().DigitViews[key].range) << key;
  }
  // The own position is stamped as it is read (the PC clock keeps UTC here).
  EXPECT_EQ(again.tables.PosList[0].cols(11, 18), "@220500z");
  // The whole record can be compared because FullStation gave it the time that the read stamps.
  EXPECT_EQ(again.tables.PosList[0], st().tables.PosList[0]);
}

TEST_F(ConfigFileTest, ReservedItemsAreWrittenEmptyAndIgnoredWhenRead) {
  std::vector<std::string> lines = Lines(FormatConfig(st()));
  EXPECT_EQ(lines[8], "\"\", 0");
  EXPECT_EQ(lines[12], " 0, 0, 0, 0, 0, 0, 0");
  EXPECT_EQ(lines[15], " 0, 0,\"\", 0,-1, 0, 0, 0, 0, 0");
  // Only reserved items are changed here. The first two numbers of lines[12] and the items around
  // the text in lines[15] stay as they were written.
  lines[8] = "\"something\", 0";
  lines[12] = " 0, 0, 5, 6, 7, 8, 9";
  lines[15] = " 0, 0,\"KEPT?\", 0,-1, 0, 0, 0, 0, 0";
  ParseConfig(st(), lines);
  Station fresh(devices());
  ParseConfig(fresh, {});  // stamps the own position as the read did
  // Had the reader kept a reserved item, the first station would write it back and the two texts
  // would differ.
  EXPECT_EQ(FormatConfig(st()), FormatConfig(fresh));
}

struct MapListCase {
  const char* line;
  const char* name;
};

TEST_F(ConfigFileTest, OnlyAMapListLineStartingWithMaplistIsKept) {
  // The test is for the exact capitals MAPLIST in column 1; what follows is free, even nothing.
  // Small letters, a leading blank or one missing letter give the default name MAPLIST.USA.
  const MapListCase cases[] = {
      {"MAPLIST.USA", "MAPLIST.USA"}, {"MAPLIST.EUR", "MAPLIST.EUR"}, {"MAPLIST", "MAPLIST"},
      {"MAPLISTS\\MINE", "MAPLISTS\\MINE"}, {"maplist.eur", "MAPLIST.USA"}, {" MAPLIST.EUR", "MAPLIST.USA"},
      {"MAPLIS.EUR", "MAPLIST.USA"}, {"", "MAPLIST.USA"}, {"MYMAPS.LST", "MAPLIST.USA"},
  };
  for (const MapListCase& c : cases) {
    // The name is set to a value of neither kind first, which shows that a refused line puts the
    // default back and does not leave the earlier name standing.
    st().settings.MapListName = "before";
    ParseConfig(st(), {"", "", c.line});
    EXPECT_EQ(st().settings.MapListName, c.name) << '"' << c.line << '"';
  }
}

struct ListLineCase {
  const char* line;
  int tnc_type;
  int dual_port;
  int present;
  const char* baud;
  const char* alias;
};

TEST_F(ConfigFileTest, ListItemsAreReadWithOrWithoutBlanksAndQuotes) {
  // Numbers may carry a sign, a decimal point or an exponent: +9, 2.0 and -1E0 read as 9, 2 and
  // -1. Text after a closing quote is dropped up to the comma, and a quote left open runs to the
  // end of the line. Items that are missing or empty keep their defaults, here 4800 and ECHO. One
  // bad item refuses the whole line: with the alias HF X, the valid 9 and 2 before it are not
  // taken either.
  const ListLineCase cases[] = {
      {" 9, 2,-1,\"9600\",\"HFX\"", 9, 2, -1, "9600", "HFX"},
      {"9,2,-1,9600,HFX", 9, 2, -1, "9600", "HFX"},
      {"  9 ,  2 , -1 ,  9600  ,  HFX  ", 9, 2, -1, "9600", "HFX"},
      {"+9,2.0,-1E0,\"1200\",\"H-1\"", 9, 2, -1, "1200", "H-1"},
      {"9,2,-1,\"9600\" trailing words,\"HFX", 9, 2, -1, "9600", "HFX"},
      {"\"9\",2,-1", 9, 2, -1, "4800", "ECHO"},
      {"9,2,-1,,", 9, 2, -1, "4800", "ECHO"},  // empty items are not given
      {"", 0, 0, -1, "4800", "ECHO"},
      // A line with an item that fails its check is not taken at all.
      {"  9 ,  2 , -1 ,  9600  ,  HF X  ", 0, 0, -1, "4800", "ECHO"},     // not a call sign
      {"+9,2.0,-1E0,\" 96,00 \",\"\"", 0, 0, -1, "4800", "ECHO"},      // not a baud rate
      {"x,2.5,--1,,", 0, 0, -1, "4800", "ECHO"},                         // not numbers
      {" 3, 2,-1,\"9600\",\"HFX\"", 0, 0, -1, "4800", "ECHO"},          // no such TNC type
      {" 9, 2,-1,\"8280222280\",\"HFX\"", 0, 0, -1, "4800", "ECHO"},    // a baud rate too big
  };
  for (const ListLineCase& c : cases) {
    // Each case gets a new station; otherwise a value left by the case before could pass for one
    // that was read, or hide a default that should have stayed.
    Station fresh(devices());
    ParseConfig(fresh, {"", "", "", "", c.line});
    const Settings& s = fresh.settings;
    EXPECT_EQ(ToFileNumber(s.TncType), c.tnc_type) << c.line;
    EXPECT_EQ(ToFileNumber(s.DualPortTnc), c.dual_port) << c.line;
    EXPECT_EQ(s.TncPresent ? -1 : 0, c.present) << c.line;  // the flag as the file keeps it
    EXPECT_EQ(s.TncBaud, c.baud) << c.line;
    EXPECT_EQ(s.HfAlias, c.alias) << c.line;
  }
}

// A flag is a bool in the settings and -1 (on) or 0 (off) in the file; a
// hand-edited 1 reads as on too and is written back as -1.
TEST_F(ConfigFileTest, FlagsAreReadAsOnOrOffAndWrittenAsMinusOneOrNought) {
  const std::pair<const char*, bool> cases[] = {
      {"0,0,-1,\"4800\",\"ECHO\"", true}, {"0,0,0,\"4800\",\"ECHO\"", false}, {"0,0,1,\"4800\",\"ECHO\"", true}};
  for (const auto& [line, present] : cases) {
    Station fresh(devices());
    ParseConfig(fresh, {"", "", "", "", line});
    EXPECT_EQ(fresh.settings.TncPresent, present) << line;
    // A number that is not negative is written with a blank in the place of its sign. Off
    // therefore appears as ", 0," and on as ",-1,", and the search text has to follow that
    // spacing.
    EXPECT_NE(FormatConfig(fresh).find(present ? "0, 0,-1,\"4800\"" : "0, 0, 0,\"4800\""), std::string::npos)
        << line << "\n" << FormatConfig(fresh);
  }
}

TEST_F(ConfigFileTest, NumberAndNoteLinesReadOnlyTheirNumber) {
  // The range runs from 60 to 86400 with both ends valid: 59 and 86401 leave the default of 1800,
  // while 86400 is taken. 1E+39 is above the largest float, about 3.4E+38, and leaves the default
  // too. The note after the comma plays no part.
  const std::pair<const char*, float> cases[] = {
      {" 1800 , Maximum seconds between packets", 1800}, {"600", 600}, {"-5,note", 1800},
      {"0", 1800}, {"59", 1800}, {"86400", 86400}, {"86401", 1800},
      {"lots, of words", 1800}, {"1E+39 , too big for single precision", 1800},
  };
  for (const auto& [line, secs] : cases) {
    Station fresh(devices());
    ParseConfig(fresh, {"", "", "", "", "", "", line});
    EXPECT_FLOAT_EQ(fresh.settings.MaxSecs, secs) << line;
  }
}

TEST_F(ConfigFileTest, AFileWithMissingLongAndGarbledLinesLoadsWhatItCan) {
  FullStation(st());
  // The damage starts from a valid full file, so each difference from the full setup at the end
  // can be traced to one of the changes below.
  std::vector<std::string> lines = Lines(FormatConfig(st()));
  lines[0] = std::string(500, 'X');                          // longer than a record
  // The centre's latitude, longitude and range share this line. 12.5 is a valid latitude, but it
  // is lost along with the bad longitude, so all three are expected to be 0.
  lines[5] = " 12.5, garbage";                               // centre longitude unreadable: not taken
  lines[13] = lines[13] + std::string(5000, ',');            // thousands of extra items
  lines[16] = std::string(100000, 'P');                      // a huge plain line
  // The length of 8 is given because the first byte is zero; without it the string would end there
  // and be empty.
  lines[20] = std::string("\x00\xff\x1b\"\r,,\x7f", 8);      // arbitrary bytes
  lines.resize(30);                                          // the last six lines lost
  Station loaded(devices());
  ParseConfig(loaded, lines);
  Settings expected = st().settings;
  expected.CentreLat = 0, expected.CentreLon = 0, expected.Range = 0;
  // A plain text line longer than kMaxVariableText is cut to that length and kept, unlike a line
  // with control characters, which is refused.
  expected.DigiPaths[1] = std::string(kMaxVariableText, 'P');
  expected.DigiPaths[5] = Settings().DigiPaths[5];  // control characters: not taken
  expected.AltPaths[2] = "", expected.AltPaths[3] = "";  // lines 31 and 32 lost
  expected.AltPathPct[2] = 0, expected.AltPathPct[3] = 0;
  EXPECT_EQ(loaded.settings, expected);
  // The 500 characters are cut to one record and the time stamp is then written over columns 11 to
  // 18, so the X's show in columns 1 to 10.
  EXPECT_EQ(loaded.tables.PosList[0].cols(1, 10), std::string(10, 'X'));
  EXPECT_EQ(loaded.tables.PosList[0].cols(11, 18), "@220500z");
  EXPECT_EQ(loaded.DigitViews[3].range, 0) << "digit views are not in the file";
}

TEST_F(ConfigFileTest, ArbitraryBytesNeverCrashTheReader) {
  // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
  std::mt19937 random(790);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> lines(static_cast<std::size_t>(random() % 40));
    for (std::string& line : lines) {
      line.resize(random() % 120);
      // About one byte in four is picked from the seven characters that matter to the reader, such
      // as the comma, the quote and the minus sign. Purely random bytes would seldom form items or
      // numbers and would leave most of the parsing untried.
      for (char& ch : line) ch = static_cast<char>(random() % 4 == 0 ? ",\" -.E9"[random() % 7] : random());
    }
    Station fresh(devices());
    ParseConfig(fresh, lines);
    const std::vector<std::string> written = Lines(FormatConfig(fresh));
    // The written file has 36 lines whatever was read. A line end that got into a setting would
    // show here as an extra line.
    EXPECT_EQ(written.size(), 36u);
  }
}

TEST_F(ConfigFileTest, AMissingFileIsNotAnErrorAndStartUpTablesAreSet) {
  fs::create_directories(file("SYSTEM"));
  // The row is filled beforehand so that finding it blank afterwards proves that LoadConfig clears
  // the table.
  st().tables.HeardHours[4].assign("ABC");
  EXPECT_FALSE(LoadConfig(st()));
  EXPECT_TRUE(st().tables.HeardHours[4].blank());
  EXPECT_EQ(st().errors.ErrorCode, platform::kFileNotFound) << "from the symbol file only";
  EXPECT_EQ(screen().text_at(1, 52, 26), "SYSTEM\\CHARS.SYS-NotFound ");
  for (const std::string& glyph : st().tables.SymbolDraw) EXPECT_EQ(glyph, "");
}

TEST_F(ConfigFileTest, TheSymbolDrawingStringsAreTheFirst37LinesOfTheirFile) {
  std::string chars;
  for (int i = 0; i < 40; ++i) chars += "BM" + std::to_string(i) + ",0 R2\r\n";
  WriteFile(file("system/chars.sys"), chars);
  LoadConfig(st());
  EXPECT_EQ(st().tables.SymbolDraw[0], "BM0,0 R2");
  EXPECT_EQ(st().tables.SymbolDraw[36], "BM36,0 R2");
  // This second file has a bare line feed and no line end after its last line, and both lines are
  // still read. Entry 2 held BM2,0 R2 from the first load, so finding it empty shows that a new
  // load leaves nothing of the old one.
  WriteFile(file("system/chars.sys"), "U1\n" + std::string(1000, 'D'));
  LoadConfig(st());
  EXPECT_EQ(st().tables.SymbolDraw[0], "U1");
  EXPECT_EQ(st().tables.SymbolDraw[1].size(), static_cast<std::size_t>(kMaxVariableText));
  EXPECT_EQ(st().tables.SymbolDraw[2], "");
}

TEST_F(ConfigFileTest, LoadsTheFileOfTheChosenExtensionCaseBlind) {
  // Without a symbol file the load would set an error code, and the check for ErrorCode 0 below
  // would fail.
  WriteFile(file("SYSTEM/CHARS.SYS"), "U1\r\n");
  FullStation(st());
  // The name on disk is in small letters and the extension asked for in capitals, so the load
  // succeeds only if case is ignored.
  WriteFile(file("cfig790.mob"), FormatConfig(st()));
  Station loaded(devices());
  loaded.ConfigExtension = "MOB";
  EXPECT_TRUE(LoadConfig(loaded));
  EXPECT_EQ(loaded.settings, st().settings);
  EXPECT_EQ(loaded.errors.ErrorCode, 0);
  EXPECT_EQ(loaded.screen.MaxLines, 25) << "the file's 25 lines";
}

TEST_F(ConfigFileTest, TheAdapterLimitsTheTextLinesTheFileAsksFor) {
  // Pairs of the lines asked for in the file and the lines in force after loading. 0 and 50 both
  // come out as 43, the most this adapter shows.
  const std::pair<int, int> cases[] = {{43, 43}, {25, 25}, {0, 43}, {50, 43}};
  for (const auto& [in_file, max_lines] : cases) {
    Station loaded(devices());
    loaded.settings.MaxLines = in_file;
    // An own call sign is needed here: LoadConfig answers false for a file without one and takes
    // nothing from it.
    loaded.tables.PosList[0].assign("W1AW      @000000z4142.00N/07243.00W-");
    WriteFile(file("CFIG790.KIV"), FormatConfig(loaded));
    EXPECT_TRUE(LoadConfig(loaded));
    EXPECT_EQ(loaded.screen.MaxLines, max_lines) << in_file;
  }
  Station small(devices());
  small.tables.PosList[0].assign("W1AW      @000000z4142.00N/07243.00W-");
  WriteFile(file("CFIG790.KIV"), FormatConfig(small));  // 43 lines in the file
  small.screen.MaxLines = 25;  // the probe found no 43-line mode
  LoadConfig(small);
  EXPECT_EQ(small.screen.MaxLines, 25);
}

TEST_F(ConfigFileTest, AShortFileKeepsTheRestAndEndsInputPastEnd) {
  WriteFile(file("CFIG790.KIV"), "W1AW      @000000z4142.00N/07243.00W-\r\n\r\nMAPLIST.NE\r\n");
  EXPECT_TRUE(LoadConfig(st()));
  // The time 000000z in the file is replaced on reading. The default UTC offset leaves the clock's
  // 05:00 as it is.
  EXPECT_EQ(st().tables.PosList[0].trimmed(), "W1AW      @220500z4142.00N/07243.00W-");
  EXPECT_EQ(st().settings.MapListName, "MAPLIST.NE");
  EXPECT_EQ(st().settings.MaxSecs, 1800);
  EXPECT_EQ(st().errors.ErrorCode, platform::kInputPastEnd);
}

TEST_F(ConfigFileTest, ABadFileNameIsToldAndTheDefaultsStay) {
  st().ConfigExtension = "A*B";
  // The answer is true although nothing was loaded. False would start the first-run setup, which
  // is meant for a missing file or one without an own call sign, not for a name that cannot be
  // opened.
  EXPECT_TRUE(LoadConfig(st()));
  EXPECT_EQ(st().errors.ErrorCode, platform::kBadFileName);
  EXPECT_EQ(screen().text_at(1, 52, 20), "\\CFIG790.A*B-BadName");
  EXPECT_EQ(st().settings, Settings());
}

struct ExtensionCase {
  const char* typed;
  const char* extension;
};

TEST_F(ConfigFileTest, TheSaveAnswerGivesTheExtension) {
  // One leading slash is dropped, then the rest is cut or padded with blanks to three characters,
  // and an empty rest gives KIV. For //X the first slash goes and /X is padded to "/X ".
  const ExtensionCase cases[] = {
      {"", "KIV"}, {"/MOB", "MOB"}, {"MOB", "MOB"}, {"MO", "MO "}, {"/W", "W  "},
      {"GPSX", "GPS"}, {"/", "KIV"}, {"//X", "/X "},
  };
  for (const ExtensionCase& c : cases) EXPECT_EQ(ConfigExtensionFor(c.typed), c.extension) << c.typed;
}

TEST_F(ConfigFileTest, SavingAsksForTheExtensionAndWritesTheFile) {
  FullStation(st());
  // The view differs from the centre in FullSetup, so the saved line shows which of the two the
  // save uses.
  st().view = {40.5f, 105.25f, 32};
  // The answer is queued before SaveConfig runs, because the dialogue reads it from the keyboard.
  // It is typed in small letters, and the file name comes out in capitals.
  type("/mob\r");
  SaveConfig(st());
  EXPECT_EQ(ConfigFileName(st()), "\\CFIG790.MOB");
  ASSERT_TRUE(fs::exists(file("CFIG790.MOB")));
  const std::vector<std::string> lines = Lines(ReadFile(file("CFIG790.MOB")));
  EXPECT_EQ(lines[5], " 40.5, 105.25, 32") << "the view in force is saved";
  // FullSetup asks for 25 lines, yet 43 is written: the value comes from the screen in use and not
  // from the setting.
  EXPECT_TRUE(lines[13].ends_with(",\"WIDE1\", 43,\"ALTNET\"")) << "the adapter's lines: " << lines[13];
  EXPECT_EQ(st().SavedView.lat, 40.5f);
  EXPECT_EQ(st().SavedView.range, 32);
  const int prompt_row = st().screen.Lines - 2;
  // The saving note gives way to status row A, drawn again after the save.
  EXPECT_EQ(screen().text_at(prompt_row, 1, 36), " DFj |G-ALL| LOCKED  |LogW|GFL| JUNK");
  EXPECT_EQ(screen().text_at(prompt_row - 2, 1, 35), " You may specify a 3 char extension");
  EXPECT_EQ(screen().text_at(prompt_row - 1, 1, 23), " invoke KIVU from DOS, ");
  EXPECT_EQ(screen().point(0, static_cast<int>(st().screen.RowPixels * (st().screen.Lines - 4.5f))), 14);
}

TEST_F(ConfigFileTest, ATwoLetterAnswerSavesToANameEndingInABlank) {
  st().tables.PosList[0].assign("W1AW      @000000z4142.00N/07243.00W-");
  type("MO\r");
  SaveConfig(st());
  EXPECT_TRUE(fs::exists(file("CFIG790.MO "))) << "as the name was always made";
  Station loaded(devices());
  // The padding blank is part of the extension, so loading needs "MO " to arrive at the same file
  // name.
  loaded.ConfigExtension = "MO ";
  EXPECT_TRUE(LoadConfig(loaded));
}

TEST_F(ConfigFileTest, AnEmptyAnswerSavesToTheKivFile) {
  // An extension is in force before the save, which shows that an empty answer goes back to KIV
  // and does not keep the current one.
  st().ConfigExtension = "WX";
  type("\r");
  SaveConfig(st());
  EXPECT_TRUE(fs::exists(file("CFIG790.KIV")));
  EXPECT_EQ(st().ConfigExtension, "KIV");
}

TEST_F(ConfigFileTest, AFailedSaveIsToldAndLeavesTheOldFileWhole) {
  WriteFile(file("CFIG790.KIV"), "the old file\r\n");
  // The hook lets the other write stages pass with 0 and fails the rename. The new text is put in
  // place by that last step, so a failure there leaves the old file complete.
  devices().files->set_fault_hook([](platform::StationFiles::WriteStage stage) {
    return stage == platform::StationFiles::WriteStage::kRename ? int{platform::kDeviceFault} : 0;
  });
  FullStation(st());
  type("\r");
  SaveConfig(st());
  EXPECT_EQ(ReadFile(file("CFIG790.KIV")), "the old file\r\n");
  EXPECT_EQ(st().errors.ErrorCode, platform::kDeviceFault);
  EXPECT_EQ(screen().text_at(1, 52, 16), " *DEVICE FAULT* ");
  // A failed save must not cost the operator the settings in memory.
  EXPECT_EQ(st().settings.HfAlias, "HFGATE");
}

// The demo file with some of its lines (1-based) replaced.
std::string DemoWith(const std::vector<std::pair<int, std::string>>& changes) {
  std::vector<std::string> lines = Lines(ReadFile(kDemoConfig));
  // The number must be between 1 and the count of lines in the demo file, as it is used as an
  // index without a check.
  for (const auto& [number, text] : changes) lines[static_cast<std::size_t>(number) - 1] = text;
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One whole file text with the answer and the messages expected from loading it. The numbers in
// bad_lines count from 1, as the messages do.
struct BadFileCase {
  const char* name;
  std::string text;
  bool found;                    // LoadConfig's answer: false runs the first-run setup
  std::vector<int> bad_lines;
  std::string why;               // in the reason given for the first bad line
};

// Files that are garbage in part or whole: what is valid is loaded, every bad
// line is named with its reason on the operator's terminal and the screen says
// so; a file without an own call sign is no configuration at all.
TEST_F(ConfigFileTest, BadLinesAreNamedAndNotTaken) {
  const BadFileCase cases[] = {
      {"empty", "", false, {1}, "empty"},
      {"binary junk", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\r\n\xff\xfe\x1b[2J\x03\r\nMAPLIST\0x\r\n", 27),
       false, {1}, "control characters"},
      {"no call", DemoWith({{1, "          @221200z3944.50N/10459.20W-"}}), false, {1}, "no call sign"},
      {"baud overflow", DemoWith({{5, " 0, 0,-1,\"8280222280\",\"ECHO\""}}), true, {5}, "not a baud rate"},
      {"no time between packets", DemoWith({{7, " 0 , Maximum seconds between packets"}}), true, {7},
       "out of range 60 to 86400"},
      {"negative time between packets", DemoWith({{7, "-30"}}), true, {7}, "out of range"},
      {"escape in the path", DemoWith({{8, " VIA RELAY\x1b,WIDE"}}), true, {8}, "control characters"},
      {"a port and a latitude", DemoWith({{4, "\"COM9:\",\"TNC\""}, {6, " 91, 104.9867, 64"}}), true, {4, 6},
       "not COM1: to COM4: or NONE"},
      {"alias and digi path",
       DemoWith({{14, "-7, 0,-1, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 999,-99, 99, 99, 0, 1024,\"RE LAY\", 43,\"\""},
                 {20, "P4 VIA \xe9WIDE"}}),
       true, {14, 20}, "item 20: \"RE LAY\" is not a call sign"},
      {"a digit view far away", DemoWith({{34, " 10, 20, 1E30"}}), true, {34}, "out of range"},
  };
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file("CFIG790.KIV"), c.text);
    Station loaded(devices());
    std::ostringstream notes;
    devices().notes = &notes;
    EXPECT_EQ(LoadConfig(loaded), c.found);
    // The devices outlive this loop round while the stream does not, so the pointer is cleared
    // before the stream is destroyed.
    devices().notes = nullptr;
    std::string told = notes.str();
    for (const int line : c.bad_lines)
      EXPECT_NE(told.find("\\CFIG790.KIV line " + std::to_string(line) + ": "), std::string::npos) << told;
    EXPECT_NE(told.find(c.why), std::string::npos) << told;
    EXPECT_EQ(screen().text_at(1, 52, 21), "\\CFIG790.KIV-BadLines");
    const Settings defaults;
    if (c.found) {
      // One set of checks serves every case because the demo file holds the default for these
      // settings. Whether a line was read or refused, the value must be the default, and a bad
      // value that slipped through would show. The call sign and SavedLat are no defaults, so they
      // prove that the good lines were loaded.
      EXPECT_EQ(loaded.settings.TncBaud, "4800");
      EXPECT_EQ(loaded.settings.MaxSecs, 1800);
      EXPECT_EQ(loaded.settings.TxPath, defaults.TxPath);
      EXPECT_EQ(loaded.settings.VhfAlias, "RELAY");
      EXPECT_EQ(loaded.settings.TncPortName, "COM1:");
      EXPECT_EQ(loaded.settings.DigiPaths[4], defaults.DigiPaths[4]);
      EXPECT_EQ(loaded.tables.PosList[0].cols(1, 9), "N0CALL   ") << "the good lines are taken";
      EXPECT_FLOAT_EQ(loaded.settings.SavedLat, 39.74167f);
    } else {
      EXPECT_EQ(loaded.settings, defaults) << "nothing is taken from a file without an own call";
    }
  }
}

// A setting holding a line end or another control character would break the
// file: the save is refused with a message and the old file stays.
TEST_F(ConfigFileTest, ASettingThatWouldBreakTheFileIsNotSaved) {
  const std::pair<const char*, std::string> cases[] = {
      {"line end in the status", "status"}, {"escape in the path", "path"}, {"line feed in an alias", "alias"}};
  for (const auto& [name, which] : cases) {
    SCOPED_TRACE(name);
    WriteFile(file("CFIG790.KIV"), "the old file\r\n");
    // The setup is filled again for each case, which removes the damage done by the case before.
    FullStation(st());
    // Written out as it stands, this status would end at the line break and MAPLIST.X would become
    // a line of its own, moving every later line down by one.
    if (which == "status") st().tables.LatestList[0].assign("G0ABC-9   221000 >QRV\r\nMAPLIST.X");
    if (which == "path") st().settings.TxPath = " VIA WIDE\x1b";
    if (which == "alias") st().settings.VhfAlias = "WIDE\n";
    std::ostringstream notes;
    devices().notes = &notes;
    type("\r");
    SaveConfig(st());
    devices().notes = nullptr;
    EXPECT_EQ(ReadFile(file("CFIG790.KIV")), "the old file\r\n");
    EXPECT_NE(notes.str().find("NOT saved"), std::string::npos) << notes.str();
    EXPECT_EQ(screen().text_at(1, 52, 21), "\\CFIG790.KIV-BadLines");
  }
  // The same station saves once its settings are valid again, so a refusal does not block later
  // saves.
  FullStation(st());
  type("\r");
  SaveConfig(st());
  EXPECT_EQ(Lines(ReadFile(file("CFIG790.KIV"))).size(), 36u) << "a clean setup is saved";
}

// The typed device kinds and port roles in the file: each value is written as
// its number and read back as itself; a number no value has is refused.
// Where a kind sits in the file: the setting, its list line and item (1-based).
template <class E>
struct Place {
  // The pointer to member lets one template set and read any of the kinds. The enum type E also
  // selects the matching table of file numbers.
  E Settings::*setting;
  int line;
  std::size_t item;
};

class DeviceKindsFileTest : public StationTest {
 protected:
  // A position without a call sign is itself reported as a problem. The tests below expect no
  // problem or exactly one, so the record must have a call.
  DeviceKindsFileTest() { st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W>"); }
  // Returns the item with its blanks by reading up to a comma as often as asked: item 2 of " 0,
  // 0,-1" is " 0". Quotes are not looked at, so no text with a comma may stand before the item,
  // and the line must have that many items.
  static std::string Item(const std::string& line, std::size_t item) {
    std::istringstream in(line);
    std::string text;
    for (std::size_t i = 0; i < item; ++i) std::getline(in, text, ',');
    return text;
  }

  // Each value is written as its number in its place and read back as itself.
  template <class E>
  void ExpectFileRoundTrip(Place<E> place) {
    // The E{} argument carries no information of its own; its type picks the list of values and
    // numbers for this kind.
    for (const FileNumber<E>& entry : FileNumbers(E{})) {
      st().settings.*place.setting = entry.value;
      const std::vector<std::string> lines = Lines(FormatConfig(st()));
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(kConfigLines));
      const std::string& line = lines[static_cast<std::size_t>(place.line) - 1];
      EXPECT_EQ(std::stoi(Item(line, place.item)), entry.number) << line;
      Station again(devices());
      const auto numbers = FileNumbers(E{});
      // The second station starts with a value other than the one expected: the last in the list
      // or, where that is the one under test, the first. A read that left the setting alone would
      // then be noticed.
      again.settings.*place.setting = entry.value == numbers.back().value ? numbers.front().value : numbers.back().value;
      EXPECT_TRUE(ParseConfig(again, lines).empty()) << line;
      EXPECT_EQ(again.settings.*place.setting, entry.value) << entry.number;
      EXPECT_EQ(again.settings, st().settings) << entry.number;
    }
  }

  // A number no value has is refused with the numbers the item may hold, and
  // the line changes nothing.
  template <class E>
  void ExpectStrangerRefused(Place<E> place, const std::string& stranger, const std::string& told) {
    std::vector<std::string> lines = Lines(FormatConfig(st()));
    std::string& line = lines[static_cast<std::size_t>(place.line) - 1];
    const std::string old_item = Item(line, place.item);
    std::size_t at = 0;
    // Skips item - 1 commas, so item 1 starts at 0. For item 2 of " 0, 0,-1" the comma is at index
    // 2 and the item starts at 3; putting 1.5 in place of its two characters gives " 0,1.5,-1".
    for (std::size_t i = 1; i < place.item; ++i) at = line.find(',', at) + 1;
    line.replace(at, old_item.size(), stranger);
    Station again(devices());
    const std::vector<ConfigProblem> problems = ParseConfig(again, lines);
    ASSERT_EQ(problems.size(), 1u) << line;
    EXPECT_EQ(problems[0].line, place.line);
    EXPECT_NE(problems[0].why.find(told), std::string::npos) << problems[0].why;
    // Both stations hold default settings apart from the refused number, so equality shows that
    // the line changed nothing.
    EXPECT_EQ(again.settings, st().settings);
  }
};

TEST_F(DeviceKindsFileTest, EveryValueGoesThroughTheFileUnchanged) {
  // Each call leaves the last value of its kind in the station, so the kinds that follow are
  // tested with the earlier ones away from their starting values.
  ExpectFileRoundTrip(Place<TncModel>{&Settings::TncType, 5, 1});
  ExpectFileRoundTrip(Place<DualPortModel>{&Settings::DualPortTnc, 5, 2});
  ExpectFileRoundTrip(Place<WxUnit>{&Settings::AuxWx, 12, 1});
  ExpectFileRoundTrip(Place<DfUnit>{&Settings::AuxDf, 12, 4});
  ExpectFileRoundTrip(Place<TncDfUnit>{&Settings::DfOnTnc, 12, 5});
  ExpectFileRoundTrip(Place<NetPart>{&Settings::NetRole, 15, 5});
  ExpectFileRoundTrip(Place<GpsSentences>{&Settings::GpsChoice, 16, 9});
}

TEST_F(DeviceKindsFileTest, ANumberNoValueHasIsRefused) {
  // The numbers tried lie near valid ones. 1.5 lies between two of them, so it must be refused and
  // not rounded or cut to 1 or 2.
  ExpectStrangerRefused(Place<TncModel>{&Settings::TncType, 5, 1}, "3", "is not one of 0, -1, 9");
  ExpectStrangerRefused(Place<DualPortModel>{&Settings::DualPortTnc, 5, 2}, "1.5", "is not one of 0, 1, 2");
  ExpectStrangerRefused(Place<WxUnit>{&Settings::AuxWx, 12, 1}, "-3", "is not one of 0, -1, -4, -5");
  ExpectStrangerRefused(Place<DfUnit>{&Settings::AuxDf, 12, 4}, "97", "is not one of 0, -1, 99, 98");
  ExpectStrangerRefused(Place<NetPart>{&Settings::NetRole, 15, 5}, "2", "is not one of 0, 1, -1");
  ExpectStrangerRefused(Place<GpsSentences>{&Settings::GpsChoice, 16, 9}, "-6", "is not one of 0, 7, -7");
  ExpectStrangerRefused(Place<TncDfUnit>{&Settings::DfOnTnc, 12, 5}, "56", "is not one of 0, 55, 66");
}

}  // namespace
}  // namespace kivu
