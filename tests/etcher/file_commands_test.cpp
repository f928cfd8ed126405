// The FILES commands driven by key strokes, as the operator types them.
#include "etcher/file_commands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "etcher/error_handler.h"
#include "etcher/screen_rows.h"
#include "shared/platform/error_numbers.h"
#include "tests/etcher/editor_run.h"

namespace etcher::testing {
namespace {

using mapfile::MapRecord;

// A small normal-encoding map: one feature of two points, one label.
const std::string kSmallMap =
    " 40 ,\r\n 105 ,\r\n 240 ,Pixels per degree\r\n 39 ,LAT of CENTER\r\n 104 ,LON of CENTER\r\n"
    " 125 ,Map range from center\r\n 1 ,Reserved\r\nASCII\r\n0,0\r\n 4 ,Main St\r\n100,200\r\n300,400\r\n"
    " 0,-1\r\n0,Labels follow\r\nTOWN,39.5,104.5,64\r\n";

class FileCommands : public EditorRun {};

// The name is typed in lower case without directory or extension. The load turns it into upper
// case, puts MapsDir in front and adds .MAP, and MapFileName keeps the completed form.
TEST_F(FileCommands, LoadCompletesTheNameInMapsDir) {
  Put(home() / "MAPS" / "MYMAP.MAP", kSmallMap);
  Editor& e = Start("mymap{Enter}");
  LoadMap(e);
  EXPECT_EQ(e.model.MapFileName, "\\KIVU\\MAPS\\MYMAP.MAP");
  EXPECT_EQ(e.model.PointCount(), 4);  // feature start, two points, terminator
  EXPECT_EQ(e.model.map.FeatureNames[0], "Main St");
  EXPECT_EQ(e.view.DisplayRange, 64);  // 2^INT(log2 125)
  EXPECT_EQ(e.view.CentreLat, 39);
  EXPECT_EQ(e.model.SaveFormat, mapfile::Encoding::Normal);
}

// B.MAP exists in OTHER alone, so the second load, which types a bare "b", can succeed only if the
// first one moved MapsDir there.
TEST_F(FileCommands, ALoadFromAnotherDirectoryMakesItTheDefault) {
  std::filesystem::create_directories(home() / "OTHER");
  Put(home() / "OTHER" / "A.MAP", kSmallMap);
  Put(home() / "OTHER" / "B.MAP", kSmallMap);
  Editor& e = Start("\\OTHER\\A{Enter}b{Enter}");
  LoadMap(e);
  EXPECT_EQ(e.model.MapsDir, "\\OTHER\\");
  LoadMap(e);
  EXPECT_EQ(e.model.MapFileName, "\\OTHER\\B.MAP");
}

TEST_F(FileCommands, AMissingFileIsToldAndAskedAgain) {
  Put(home() / "MAPS" / "MYMAP.MAP", kSmallMap);
  // Three names that lead to no file: a plain one, one that climbs with "..", and one with a drive
  // letter. Each counts as one error and the prompt comes back, so a single LoadMap call uses up
  // the whole script and ends on the fourth name.
  Editor& e = Start("nothere{Enter}..\\..\\nothere{Enter}c:\\x\\y\\z{Enter}mymap{Enter}");
  LoadMap(e);
  EXPECT_EQ(e.ErrorCount, 3);
  EXPECT_EQ(e.model.MapFileName, "\\KIVU\\MAPS\\MYMAP.MAP");
}

TEST_F(FileCommands, QAtTheLoadPromptWithNothingLoadedAsksToQuit) {
  Editor& e = Start("Q{Enter}Y");
  LoadMap(e);
  EXPECT_TRUE(e.Quitting);
}

TEST_F(FileCommands, QWithAMapLoadedGoesBackToIt) {
  Put(home() / "MAPS" / "MYMAP.MAP", kSmallMap);
  // The first LoadMap reads "mymap", the second reads "Q". With a map in memory, Q leaves the
  // prompt without the quit question, so the script needs no Y as it does in the test above.
  Editor& e = Start("mymap{Enter}Q{Enter}");
  LoadMap(e);
  LoadMap(e);
  EXPECT_FALSE(e.Quitting);
  EXPECT_EQ(e.model.MapFileName, "\\KIVU\\MAPS\\MYMAP.MAP");
}

TEST_F(FileCommands, AnyBytesLoadWithoutHarm) {
  std::string junk;
  // 7919 is odd, so its multiples run through all 256 byte values before they repeat. The junk
  // thus holds control characters, line ends and high bytes, and is the same on each run.
  for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) % 256);
  Put(home() / "MAPS" / "JUNK.MAP", junk);
  Editor& e = Start("junk{Enter}");
  LoadMap(e);
  EXPECT_EQ(e.model.MapFileName, "\\KIVU\\MAPS\\JUNK.MAP");
  // A header read from junk can hold any range, so what is checked is that the view still ends up
  // between 1 and 8192 miles.
  EXPECT_GE(e.view.DisplayRange, 1);
  EXPECT_LE(e.view.DisplayRange, 8192);
}

TEST_F(FileCommands, AMapBeyondTheCapacityIsRefused) {
  std::string big = " 40 ,\r\n 105 ,\r\n 240 ,\r\n 39 ,\r\n 104 ,\r\n 125 ,\r\n 1 ,\r\nASCII\r\n0,0\r\n 4 ,x\r\n";
  // With the feature start before the points and the terminator after them, the file comes to
  // kMaxRecords + 2 records, two more than the map can hold.
  for (int i = 0; i < kMaxRecords; ++i) big += "1,1\r\n";
  big += " 0,-1\r\n0,end\r\n";
  Put(home() / "MAPS" / "BIG.MAP", big);
  Put(home() / "MAPS" / "MYMAP.MAP", kSmallMap);
  Editor& e = Start("big{Enter}mymap{Enter}");
  LoadMap(e);
  // The refusal does not end the command: the same LoadMap call asks again and takes "mymap". The
  // four points show that nothing of the big map stayed behind.
  EXPECT_EQ(e.model.MapFileName, "\\KIVU\\MAPS\\MYMAP.MAP");
  EXPECT_EQ(e.model.PointCount(), 4);  // feature start, two points, terminator
}

TEST_F(FileCommands, NewMapAt240DotsPerDegree) {
  // The answers are origin latitude, origin longitude and dots per degree. "xyz" is no number, so
  // that question is asked again and 240 is the answer that counts.
  Editor& e = Start("NEW{Enter}40{Enter}100{Enter}xyz{Enter}240{Enter} ");
  LoadMap(e);
  const mapfile::MapHeader& h = e.model.map.Header;
  EXPECT_EQ(h.OriginLat, 40);
  // The centre lies a fixed number of dots from the origin: at 240 dots per degree, 2.0833 degrees
  // is 500 dots south and 3.15 degrees is 756 dots east.
  EXPECT_NEAR(h.OriginLat - h.CenterLat, 2.0833, 1e-4);
  EXPECT_NEAR(h.OriginLon - h.CenterLon, 3.15, 1e-4);  // west positive: 3.15 degrees east
  EXPECT_FLOAT_EQ(h.MapRange, 125);
  EXPECT_EQ(e.view.DisplayRange, 64);
  // A new map is not empty: it holds the terminator record, and "Labels follow" is the name that
  // belongs to it.
  EXPECT_EQ(e.model.PointCount(), 1);
  EXPECT_EQ(e.model.map.FeatureNames, std::vector<std::string>{"Labels follow"});
  EXPECT_EQ(e.model.map.FormatLine, "NEW Map made by ETCHER...");
  EXPECT_EQ(e.view.CursorLon, h.CenterLon);
}

TEST_F(FileCommands, DegreesTakeDegreesAndMinutes) {
  EXPECT_EQ(DegreesOf("39,30"), 39.5f);
  // The sign covers the minutes too: -39,30 is -(39 + 30/60) = -39.5, where adding the minutes to
  // -39 would give -38.5. The values in these checks are exact in a float, so they can be compared
  // with EXPECT_EQ.
  EXPECT_EQ(DegreesOf("-39,30"), -39.5f);
  EXPECT_EQ(DegreesOf("39.25"), 39.25f);
  EXPECT_FALSE(DegreesOf("ABC").has_value());
  // Bad minutes make the whole answer invalid; it does not fall back to 39 degrees.
  EXPECT_FALSE(DegreesOf("39,X").has_value());
}

TEST_F(FileCommands, QuitAfterThreeChangesAsksToSave) {
  // The single Y confirms the quit. The script ends there, so the save question stays on the key
  // row for the test to read.
  Editor& e = Start("Y");
  e.model.ModCount = 3;
  QuitEditor(e);
  EXPECT_TRUE(Row(kKeyRow).starts_with("**** MAP HAS BEEN MODIFIED 3TIMES BUT NOT SAVED!!!  SAVE NOW? (Y)? _"))
      << Row(kKeyRow);
}

TEST_F(FileCommands, QuitWithoutSavingEnds) {
  Editor& e = Start("YN");
  e.model.ModCount = 3;
  QuitEditor(e);
  EXPECT_TRUE(e.Quitting);
}

TEST_F(FileCommands, QuitWhoseSaveFailsKeepsTheEditorRunning) {
  // Y confirms the quit, the second Y asks for a save, and N\NODIR\X names a file in a directory
  // that does not exist. A failed save has to cancel the quit and keep ModCount, or the changes
  // would be lost without a word.
  Editor& e = Start("YYN\\NODIR\\X{Enter}");
  e.model.ModCount = 3;
  QuitEditor(e);
  EXPECT_FALSE(e.Quitting);
  EXPECT_EQ(e.model.ModCount, 3);
}

TEST_F(FileCommands, SaveInEachEncodingReadsBack) {
  Put(home() / "MAPS" / "MYMAP.MAP", kSmallMap);
  // At the save prompt the first letter picks the encoding (C, L or N) and the rest is the file
  // name. A letter alone saves under the current name; a new name gets the extension .map.
  Editor& e = Start("mymap{Enter}C{Enter}LOUT{Enter}NOUT2{Enter}");
  LoadMap(e);
  e.model.ModCount = 2;
  ASSERT_TRUE(SaveMap(e));
  EXPECT_EQ(e.model.ModCount, 0);
  EXPECT_EQ(e.model.SaveFormat, mapfile::Encoding::Compressed);
  const std::string compressed = Get(home() / "MAPS" / "MYMAP.MAP");
  EXPECT_NE(compressed.find("\r\nCompressed\r\n 0,0\r\n 4 ,Main St\r\n"), std::string::npos);
  ASSERT_TRUE(SaveMap(e));
  EXPECT_EQ(e.model.MapFileName, "\\KIVU\\MAPS\\OUT.map");
  EXPECT_EQ(e.model.SaveFormat, mapfile::Encoding::LineFormat);
  ASSERT_TRUE(SaveMap(e));
  // The third save writes the map held in memory, so the LineFormat save before it must not have
  // dropped the feature name or the format line. The result equals the loaded file byte for byte.
  EXPECT_EQ(Get(home() / "MAPS" / "OUT2.map"), kSmallMap);  // normal keeps "ASCII" and the names
}

TEST_F(FileCommands, OutOfRangePointsFallBackToNormal) {
  Put(home() / "MAPS" / "MYMAP.MAP", kSmallMap);
  Editor& e = Start("mymap{Enter}C{Enter}");
  LoadMap(e);
  // Record 0 is the feature start, so record 2 is the second point. The compressed encoding cannot
  // hold 3599, so the C answer gives a normal file with the point as plain digits, and SaveFormat
  // reports what was really written.
  e.model.map.Records[2] = MapRecord{3599, 10};
  ASSERT_TRUE(SaveMap(e));
  EXPECT_EQ(e.model.SaveFormat, mapfile::Encoding::Normal);
  EXPECT_NE(Get(home() / "MAPS" / "MYMAP.MAP").find("3599,10\r\n"), std::string::npos);
}

TEST_F(FileCommands, CautionScreenFor3001Records) {
  Editor& e = Start("NBIG{Enter}");
  e.model.map = MakeNewMap(40, 105, 240);
  // One record more than 3000 brings up the caution. The first and last are then replaced by a
  // feature start and a terminator, so that the records match the two names.
  e.model.map.Records.assign(3001, MapRecord{5, 5});
  e.model.map.Records.front() = MapRecord{0, 4};
  e.model.map.Records.back() = MapRecord{};
  e.model.map.FeatureNames = {"f", "Labels follow"};
  // The caution is a warning and no refusal: the save still succeeds.
  ASSERT_TRUE(SaveMap(e));
  EXPECT_EQ(Row(9).substr(28, 8), "CAUTION!");
  EXPECT_TRUE(Row(11).starts_with("            The number of points, 3001 is greater than 3000 ")) << Rows();
  EXPECT_TRUE(Row(18).substr(11).starts_with(" Therefore this map will not work with KIVU (yet) ")) << Rows();
}

TEST_F(FileCommands, WriteProtectedAsksForTheEncodingAgain) {
  Editor& e = Start("CX{Enter}NX{Enter}");
  e.model.map = MakeNewMap(40, 105, 240);
  int calls = 0;
  // The hook fails just the first write stage, so the answer CX meets the protected disk and the
  // repeated question takes NX. It counts across both attempts; a hook that failed each time would
  // never let the save succeed.
  e.platform.files->set_fault_hook([&calls](platform::StationFiles::WriteStage) {
    return ++calls == 1 ? kWriteProtected : 0;
  });
  ASSERT_TRUE(SaveMap(e));
  EXPECT_EQ(e.ErrorCount, 1);
  EXPECT_EQ(e.model.SaveFormat, mapfile::Encoding::Normal);  // the second answer
  EXPECT_NE(Row(kErrorRow).find(" WRITE PROTECTED!..."), std::string::npos);
}

// Whichever write or rename fails, the map file on disk is the old one whole
// or the new one whole, and a failed save keeps the change count.
TEST_F(FileCommands, ACrashAtAnyStepLeavesTheOldOrTheNewMap) {
  const std::string old_map = kSmallMap;
  // Each round restores the old file and starts a fresh editor, then makes a different stage of
  // the write fail: the first, the second or the third.
  for (int fail_at = 1; fail_at <= 3; ++fail_at) {
    Put(home() / "MAPS" / "MYMAP.MAP", old_map);
    Editor& e = Start("mymap{Enter}N{Enter}");
    LoadMap(e);
    e.model.map.Records[2] = MapRecord{111, 222};
    e.model.ModCount = 1;
    int step = 0;
    e.platform.files->set_fault_hook([&step, fail_at](platform::StationFiles::WriteStage) {
      return ++step == fail_at ? platform::kDeviceIoError : 0;
    });
    const bool saved = SaveMap(e);
    const std::string on_disk = Get(home() / "MAPS" / "MYMAP.MAP");
    const std::string new_map = mapfile::WriteMap(e.model.map, mapfile::Encoding::Normal).bytes;
    // Which stages make the save fail is left open. What must agree is the return value, the bytes
    // on disk and the change count.
    if (saved) {
      EXPECT_EQ(on_disk, new_map) << fail_at;
      EXPECT_EQ(e.model.ModCount, 0);
    } else {
      EXPECT_EQ(on_disk, old_map) << fail_at;
      EXPECT_EQ(e.model.ModCount, 1);
    }
    // rfind with position 0 matches at the start of the name alone, so this finds any temporary
    // file left by the write.
    for (const auto& entry : std::filesystem::directory_iterator(home() / "MAPS"))
      EXPECT_EQ(entry.path().filename().string().rfind(".kivu-write.", 0), std::string::npos);
  }
}

TEST_F(FileCommands, LongNamesStopAtTheEndOfTheRow) {
  Editor& e = Start(std::string(200, 'A') + "{Enter}");
  e.model.map = MakeNewMap(40, 105, 240);
  LoadMap(e);  // the over-long name is not found; the script then ends
  EXPECT_EQ(e.ErrorCount, 1);
  EXPECT_LE(Row(kErrorRow).size(), 80u);
}

TEST_F(FileCommands, AQuestionMarkListsTheMapDirectory) {
  Put(home() / "MAPS" / "MYMAP.MAP", kSmallMap);
  Put(home() / "MAPS" / "OTHER.MAP", kSmallMap);
  Editor& e = Start("?{Enter}{Enter}");
  LoadMap(e);
  EXPECT_EQ(Row(1).substr(0, 19), "MAP FILES DIRECTORY");
  const std::string rows = Rows();
  EXPECT_NE(rows.find("MYMAP"), std::string::npos) << rows;
  EXPECT_NE(rows.find("OTHER"), std::string::npos) << rows;
}

TEST_F(FileCommands, ADeepMapsDirStillLeavesRoomForTheName) {
  // The directory is 63 characters long and ends in a backslash, because the file name is appended
  // to it as it stands. With MYMAP.MAP the full name comes to 72 characters.
  const std::string deep = "\\" + std::string(30, 'D') + "\\" + std::string(30, 'E') + "\\";
  std::filesystem::create_directories(home() / std::string(30, 'D') / std::string(30, 'E'));
  Put(home() / std::string(30, 'D') / std::string(30, 'E') / "MYMAP.MAP", kSmallMap);
  Editor& e = Start("mymap{Enter}");
  e.model.MapsDir = deep;
  LoadMap(e);
  EXPECT_EQ(e.model.MapFileName, deep + "MYMAP.MAP");
}

TEST_F(FileCommands, ViewMapListWarnsOfTooManyActiveMaps) {
  std::string list = " 39 ,lat\r\n 105 ,lon\r\n 128 ,range\r\n x\r\n* BEGIN *\r\n";
  for (int i = 0; i < 400; ++i) list += "M" + std::to_string(i) + ",39.123,105.456,64,  comment\r\n";
  Put(home() / "MAPLISTS" / "MAPLIST.USA", list);
  // No list name is typed: Enter alone opens MAPLIST.USA. The X keys answer the waits while the
  // list is shown.
  Editor& e = Start("{Enter}X" + std::string(9, 'X'));
  ViewMapList(e);
  ASSERT_TRUE(e.MapList.has_value());
  // Of the 400 entries in the file the first 340 are kept. Names count from 0, so M324 below is
  // entry 325, and its longitude 105.456 shows as 105.45, where rounding would give 105.46.
  EXPECT_EQ(e.MapList->entries.size(), 340u);
  EXPECT_TRUE(Row(kKeyRow).starts_with("LIST COMPLETE. CONTINUE WITH NEXT ETCHER COMMAND...")) << Row(kKeyRow);
  // The last page: entries 325 to 340, the numbers cut to two decimals.
  EXPECT_TRUE(Row(5).starts_with("M324          39.12  105.45  64    comment")) << Rows();
}

}  // namespace
}  // namespace etcher::testing
