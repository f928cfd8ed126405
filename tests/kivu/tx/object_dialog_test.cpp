// The object dialogs driven by typed keys: AddOBJ, the position edit, the
// area parameters, Save-pos and Up-pos, Edit, Ins, Create posit, game mode.
#include "kivu/app/object_dialog.h"

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "kivu/station/page_text.h"
#include "tests/kivu/station_fixture.h"

namespace kivu::testing {
namespace {

constexpr const char* kZulu = "221700z";
constexpr char kEnter = '\r';
const std::string E(1, kEnter);

// A keyboard that notes the screen's text rows each time it hands out a key,
// so that a test can see what was shown while a question waited.
class SeeingKeyboard : public TestKeyboard {
 public:
  explicit SeeingKeyboard(const platform::Screen* screen) : screen_(screen) {}
  std::string inkey() override {
    // Polls with nothing queued add nothing, so seen gets one picture per key, taken just before
    // that key is handed out. The line end keeps the text of two rows from running together in a
    // search.
    if (!empty())
      for (int row = 1; row <= screen_->text_lines(); ++row) seen += screen_->text_row(row) + "\n";
    return TestKeyboard::inkey();
  }
  std::string seen;

 private:
  const platform::Screen* screen_;
};

// A P-list record: name, mark blank, kind, then columns 12 on.
Line80 Rec(const std::string& name, char kind, const std::string& rest) {
  // With a full position the columns are: stamp 12 to 18, latitude 19 to 26, table character 27,
  // longitude 28 to 36, symbol 37, and data or comment from 38. In kStationRest course, speed and
  // their two slashes take 38 to 45, which puts "Going home" at 46.
  return Line80(Padded(name, 9) + " " + kind + rest);
}

// A station heard in a packet, with course/speed and a comment at column 46.
const std::string kStationRest = "221000z4000.00N/08000.00W>090/045/Going home";

// Runs the dialogs on the map page with the cursor at the own position. A dialog runs to its end
// within the call, so a test queues its keys first, in the order of the questions; one Enter too
// many or too few shifts the later answers to the wrong questions.
class ObjectDialogTest : public StationTest {
 protected:
  ObjectDialogTest() {
    auto keys = std::make_unique<SeeingKeyboard>(&screen());
    keys_ = keys.get();
    devices().keyboard = std::move(keys);
    std::filesystem::create_directories(dir() / "SYSTEM");
    std::filesystem::copy_file(std::string(KIVU_SOURCE_DIR) + "/data/station/SYSTEM/Symbols.sys",
                               dir() / "SYSTEM" / "Symbols.sys");
    st().stamps.ZuluStamp = kZulu;
    st().screen.CurrentPage = Page::kMap;
    // Degrees with west positive: 38.5 and 77.25 are 3830.00N and 07715.00W, since half a degree
    // is 30 minutes and a quarter is 15.
    st().CursorLat = 38.5f;
    st().CursorLon = 77.25f;
    st().tables.PosList[0] = Rec("N0XYZ-9", '@', "221100z3830.00N/07715.00W>000/000/Base");
  }
  void Keys(const std::string& text) {
    for (char c : text) keys_->push(std::string(1, c));
  }
  // Entry 0 is the own position, so the first added entry takes slot 1. The 300 and 99 only have
  // to differ from what a confirmed edit writes, 5 and the present time, so that a test sees
  // whether the entry was rescheduled.
  int Add(const Line80& rec) {
    const int slot = ++st().tables.PosCount;
    st().tables.PosList[static_cast<std::size_t>(slot)] = rec;
    st().tables.PosTxLevel[static_cast<std::size_t>(slot)] = 300;
    st().tables.PosNextTx[static_cast<std::size_t>(slot)] = 99;
    return slot;
  }
  bool Seen(const std::string& text) const { return keys_->seen.find(text) != std::string::npos; }
  bool Toned(double frequency_hz) {
    for (const auto& tone : tones().tones)
      if (tone.frequency_hz == frequency_hz) return true;
    return false;
  }
  const Line80& Pos(int slot) { return st().tables.PosList[static_cast<std::size_t>(slot)]; }
  float Now() { return st().platform.clock.timer(); }

  SeeingKeyboard* keys_ = nullptr;
};

// The record as an edit that changed nothing leaves it: "%" and the time.
Line80 Touched(Line80 rec) {
  rec.setCol(10, '%');
  rec.setCols(12, kZulu);
  return rec;
}

TEST_F(ObjectDialogTest, AddObjectCutsOrPadsTheNameAndHooksTheObject) {
  const struct {
    std::string typed, name;
  } cases[] = {{"Longer object name", "Longer ob"}, {"cp1", "cp1      "}, {"  Tent ", "Tent     "}};
  for (const auto& c : cases) {
    Keys(E + E + c.typed + E + E + E + E + E + E + "Y");  // position kept, 5 questions, confirmed
    AddObjectByName(st());
    const int slot = st().tables.PosCount;
    ASSERT_GE(slot, 1) << c.typed;
    EXPECT_EQ(Pos(slot).cols(1, 11), c.name + "%+") << c.typed;
    EXPECT_EQ(Pos(slot).cols(12, 50), std::string(kZulu) + "3830.00N/07715.00W/object" + std::string(7, ' '));
    EXPECT_EQ(st().tables.PosTxLevel[static_cast<std::size_t>(slot)], 5);
    EXPECT_EQ(st().tables.PosNextTx[static_cast<std::size_t>(slot)], Now());
    EXPECT_EQ(st().Hooked, slot);
    EXPECT_EQ(st().CurPos, slot);
  }
}

TEST_F(ObjectDialogTest, AddObjectRefusesABadPositionAndAsksBothAgain) {
  const struct {
    std::string lat, lon;  // typed at the first round ("" for ENTER)
    bool bad;
    std::string position;  // stored
  } cases[] = {
      {"4000.50N", "10530.25W", false, "4000.50N/10530.25W"},
      {"4000.5", "", true, "3830.00N/07715.00W"},          // no hemisphere: 7 characters
      {"", "20530.25W", true, "3830.00N/07715.00W"},       // longitude's first digit 2
      {"38N", "", true, "3830.00N/07715.00W"},             // overlaid: "38N0.00"
      {"3875.00N", "", true, "3830.00N/07715.00W"},        // 75 minutes
      {"3830.00N", "07715.00X", true, "3830.00N/07715.00W"},
  };
  for (const auto& c : cases) {
    keys_->seen.clear();
    // A refused position brings both questions back with the cursor's position as the default, so
    // two more Enters are queued and the expected result is that default. Without them "OBJ" would
    // go in as a latitude.
    const std::string again = c.bad ? E + E : "";
    Keys(c.lat + E + c.lon + E + again + "OBJ" + E + E + E + E + E + E + "Y");
    AddObjectByName(st());
    const int slot = st().tables.PosCount;
    EXPECT_EQ(Pos(slot).cols(19, 36), c.position) << c.lat << " " << c.lon;
    EXPECT_EQ(Seen("BAD FORMAT! Pse include leading zeros..."), c.bad) << c.lat << " " << c.lon;
  }
}

TEST_F(ObjectDialogTest, AddObjectNeedsTheMapAndAName) {
  Keys(E + E + E);  // the name left empty
  AddObjectByName(st());
  EXPECT_EQ(st().tables.PosCount, 0);
  st().screen.CurrentPage = Page::kPositions;
  keys_->seen.clear();
  Keys(E + E + "OBJ" + E + E + E + E + E + E + "Y");
  AddObjectByName(st());
  EXPECT_EQ(st().tables.PosCount, 0);
  EXPECT_FALSE(Seen("Latitude"));
}

TEST_F(ObjectDialogTest, EnterAtEveryQuestionChangesOnlyTheTimeAndTheMark) {
  // The number of Enters follows the record: symbol, course, speed, comment and time make five,
  // direction finder data add a sixth, and an area takes one Enter for all its parameters, four in
  // all. The last case has 43 characters from column 38, which end exactly at column 80.
  const struct {
    std::string what, rest, keys;
  } cases[] = {
      {"course and speed", kStationRest, E + E + E + E + E + "Y"},
      {"comment at 38", "211500z3900.00N/07700.00W/object  and more", E + E + E + E + E + "Y"},
      {"PHG", "211500z3900.00N/07700.00W#PHG5360/Digi on the hill", E + E + E + E + E + "Y"},
      // the DF bearing question too
      {"direction finder", "211500z3900.00N/07700.00W\\090/000/270/988/DFreport", E + E + E + E + E + E + "Y"},
      {"area", "211500z3900.00N\\07700.00Wl0121217 Field day", E + E + E + E + "Y"},
      {"comment to column 80", "211500z3900.00N/07700.00W>" + std::string(43, 'x'), E + E + E + E + E + "Y"},
  };
  for (const auto& c : cases) {
    const Line80 rec = Rec("W1ABC", '@', c.rest);
    Line80 work = rec;
    Keys(c.keys);
    EXPECT_TRUE(PositionEditDialog(st(), &work, 3)) << c.what;
    EXPECT_EQ(work, Touched(rec)) << c.what << "\n" << work.text() << "\n" << rec.text();
  }
}

TEST_F(ObjectDialogTest, TypedAnswersFillTheRecord) {
  // The answers go to symbol, course, speed and comment; the loop adds the Enter for the time and
  // the Y. Course and speed are filled with zeros to three digits, so 7 becomes 007. A comment
  // that begins with PHG and its digits goes to column 38 and replaces course and speed.
  const struct {
    std::string what, keys, from38;
  } cases[] = {
      {"course and speed", E + "45" + E + "7" + E + "NEW PLACE" + E, "045/007/NEW PLACE"},
      {"speed only", E + E + "12" + E + E, "090/012/Going home"},
      {"bad course asked again", E + "ABC" + E + "400" + E + "180" + E + E + E, "180/045/Going home"},
      {"PHG at column 38", E + E + E + "PHG2360/Rooftop" + E, "PHG2360/ROOFTOP"},
  };
  for (const auto& c : cases) {
    Line80 work = Rec("W1ABC", '@', kStationRest);
    Keys(c.keys + E + "Y");
    ASSERT_TRUE(PositionEditDialog(st(), &work, 3)) << c.what;
    EXPECT_EQ(textutil::Rtrim(work.cols(38, 80)), c.from38) << c.what;
  }
}

TEST_F(ObjectDialogTest, TheTimeIsNowTheSameOrTyped) {
  // An empty answer takes the present stamp and S keeps the old one. Digits are filled with zeros
  // from the left and given a z, so 1830z becomes 001830z; x1 is refused and asked again, and the
  // 5 after it becomes 000005z.
  const struct {
    std::string typed, stamp;
  } cases[] = {{"", kZulu}, {"S", "221000z"}, {"221830", "221830z"}, {"1830z", "001830z"}, {"x1" + E + "5", "000005z"}};
  for (const auto& c : cases) {
    Line80 work = Rec("W1ABC", '@', kStationRest);
    Keys(E + E + E + E + c.typed + E + "Y");
    ASSERT_TRUE(PositionEditDialog(st(), &work, 3)) << c.typed;
    EXPECT_EQ(work.cols(12, 18), c.stamp) << c.typed;
  }
}

TEST_F(ObjectDialogTest, AreaParametersFromTheAnchorAndTheCursor) {
  // The seven columns hold a type digit, the north extent, the colour and the west extent: in
  // 0121217 these are 0, 12, 12 and 17. The box has the same extents although its cursor lies
  // south-east of the anchor, but a line gets type 1 towards the west and 6 towards the east. A
  // half-width goes in front of the comment, 25 as {025}.
  const struct {
    std::string what;
    float north_deg, west_deg;  // cursor from the anchor
    std::string keys;           // type, fill or half-width, colour
    std::string from38;
  } cases[] = {
      {"circle", 0.1f, 0.2f, "CN12" + E, "0121217 Site"},
      {"filled box, colour 5", -0.1f, -0.2f, "BY" + E, "912/517 Site"},
      {"triangle", 0.0f, 0.0f, "TN9" + E, "301/901 Site"},
      {"line westward", 0.1f, 0.2f, "L" + E + "3" + E, "112/317 Site"},
      {"line eastward", 0.1f, -0.2f, "L" + E + "3" + E, "612/317 Site"},
      {"line with a corridor", 0.1f, -0.2f, "L25" + E + "3" + E, "612/317 {025}Site"},
  };
  for (const auto& c : cases) {
    st().AnchorLat = 40;
    st().AnchorLon = 80;
    st().CursorLat = 40 + c.north_deg;
    st().CursorLon = 80 + c.west_deg;
    Line80 work = Rec("AREA", '+', "211500z4000.00N\\08000.00WlSite");
    Keys(E + c.keys + E + E + "Y");
    ASSERT_TRUE(PositionEditDialog(st(), &work, 3)) << c.what;
    EXPECT_EQ(textutil::Rtrim(work.cols(38, 80)), c.from38) << c.what;
    EXPECT_EQ(CommentColumn(work), 46) << c.what;
  }
}

TEST_F(ObjectDialogTest, AnAreaBeyondTheEncodingIsTruncatedWithAWarning) {
  // 6.5 degrees still fits as 98, while 8 and 20 exceed the two digits and are held at 99 with the
  // warning and the 700 Hz tone. One extent too large is enough for that, and the other keeps its
  // value.
  const struct {
    float north_deg, west_deg;
    bool warned;
    std::string extents;  // columns 39-40 and 43-44
  } cases[] = {{8, 0.5f, true, "9927"}, {0.5f, -20, true, "2799"}, {6.5f, 6.5f, false, "9898"}};
  for (const auto& c : cases) {
    keys_->seen.clear();
    tones().tones.clear();
    st().AnchorLat = 30;
    st().AnchorLon = 90;
    st().CursorLat = 30 + c.north_deg;
    st().CursorLon = 90 + c.west_deg;
    Line80 work = Rec("AREA", '+', "211500z3000.00N\\09000.00Wl");
    Keys(E + "CN" + E + E + E + "Y");
    ASSERT_TRUE(PositionEditDialog(st(), &work, 3));
    EXPECT_EQ(work.cols(39, 40) + work.cols(43, 44), c.extents);
    EXPECT_EQ(Seen("WARNING:  Size truncated to 400 miles. "), c.warned);
    EXPECT_EQ(Toned(700), c.warned);
  }
}

TEST(AreaParameters, FieldsOfTheSevenColumns) {
  EXPECT_EQ(AreaParameters(0, 12, 12, 17), "0121217");
  EXPECT_EQ(AreaParameters(6, 3, 3, 9), "603/309");
  EXPECT_EQ(AreaParameters(9, 99, 15, 99), "9991599");
  // The expected values fit the root of 1500 times the degrees, cut to a whole number: for 0.1 the
  // root of 150 is 12.2 and gives 12, for 0.2 it is 17.3 and gives 17. The sign drops out, and the
  // result is held between 1 and 99.
  EXPECT_EQ(AreaExtent(0.1f), 12);
  EXPECT_EQ(AreaExtent(-0.2f), 17);
  EXPECT_EQ(AreaExtent(0), 1);
  EXPECT_EQ(AreaExtent(50), 99);
}

TEST(CommentColumn, FollowsTheFieldsBeforeTheComment) {
  // Each data field takes eight columns from 38, closing slash or blank included: one field puts
  // the comment at 46, two put it at 54, and none leaves it at 38.
  const struct {
    std::string from37;
    int column;
  } cases[] = {
      {">090/045/Going home", 46}, {"/object", 38}, {"l0121217 Site", 46}, {"l512/517", 46},
      {"#PHG5360/Digi", 46}, {">090/045/PHG5360/Mobile", 54}, {"\\090/000/270/988/DF", 54},
      {"/DFS2360/       /Omni", 54}, {"-abc@def", 46}, {"", 38},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommentColumn(Rec("X", '@', "211500z3900.00N/07700.00W" + c.from37)), c.column) << c.from37;
}

TEST_F(ObjectDialogTest, NoAtTheConfirmationOrLockChangesNothing) {
  const struct {
    std::string what, confirm;
    bool lock;
  } cases[] = {{"no", "N", false}, {"other keys, then no", "XQN", false}, {"locked", "Y", true}};
  for (const auto& c : cases) {
    tones().tones.clear();
    st().settings.InputLock = c.lock ? -1 : 0;
    const int slot = Add(Rec("W1ABC", '@', kStationRest));
    const auto before = st().tables;
    Keys(E + "123" + E + E + "NEW" + E + E + c.confirm);
    EditPosition(st(), slot);
    ObjectDialogAtCursor(st());  // nothing is selected: nothing is asked
    st().CurPos = slot;
    Keys(E + E + E + E + E + c.confirm);
    ObjectDialogAtCursor(st());
    EXPECT_EQ(st().tables.PosList, before.PosList) << c.what;
    EXPECT_EQ(st().tables.PosTxLevel, before.PosTxLevel) << c.what;
    EXPECT_EQ(st().tables.PosNextTx, before.PosNextTx) << c.what;
    // Only the case with more than one confirmation key contains wrong ones; neither N nor the
    // lock sounds 700 Hz.
    EXPECT_EQ(Toned(700), c.confirm.size() > 1) << c.what;
    st().CurPos = -1;
  }
  Keys(E + E + "OBJ" + E + E + E + E + E + E + "N");
  AddObjectByName(st());
  EXPECT_EQ(st().tables.PosCount, 3);
}

TEST_F(ObjectDialogTest, ConfirmedEditMakesAnOwnObjectOrTheOwnBeaconDue) {
  const int station = Add(Rec("W1ABC", '@', kStationRest));
  st().tx.NextPositTime = Now() + 600;
  st().tx.PositPeriod = 600;
  // Slot 0 is the own position: it keeps its kind @ and resets the beacon's time and period, where
  // another station's entry turns into an own object with + and gets a schedule of its own.
  for (int slot : {station, 0}) {
    Keys(E + E + E + E + E + "Y");
    EditPosition(st(), slot);
  }
  EXPECT_EQ(Pos(station).col(11), '+');
  EXPECT_EQ(Pos(station).col(10), '%');
  EXPECT_EQ(st().tables.PosTxLevel[static_cast<std::size_t>(station)], 5);
  EXPECT_EQ(st().tables.PosNextTx[static_cast<std::size_t>(station)], Now());
  EXPECT_EQ(Pos(0).col(11), '@');
  EXPECT_EQ(textutil::Rtrim(Pos(0).cols(46, 80)), "Base-790-");
  EXPECT_EQ(st().tx.NextPositTime, Now());
  EXPECT_EQ(st().tx.PositPeriod, 5);
  Keys(E + E + E + E + E + "Y");  // a second edit does not add the version again
  EditPosition(st(), 0);
  EXPECT_EQ(textutil::Rtrim(Pos(0).cols(46, 80)), "Base-790-");
}

TEST_F(ObjectDialogTest, InsPlacesTheHookedEntryAtTheCursor) {
  const int slot = Add(Rec("W1ABC", '@', "221000z4000.00N\\08000.00Wk"));
  st().Hooked = slot;
  st().CurPos = slot;
  // Negative values mean south and east: -12.5 gives 1230.00S and -100.75 gives 10045.00E. The
  // record's old position is replaced, while its table character and symbol stay.
  st().CursorLat = -12.5f;
  st().CursorLon = -100.75f;
  Keys(E + E + E + E + E + "Y");
  ObjectDialogAtCursor(st());
  EXPECT_EQ(Pos(slot).cols(19, 37), "1230.00S\\10045.00Ek");
  EXPECT_EQ(Pos(slot).col(11), '+');
  EXPECT_EQ(st().tables.PosTxLevel[static_cast<std::size_t>(slot)], 5);
}

TEST_F(ObjectDialogTest, SavePosAndUpPosNameCopiesOfTheOwnPosition) {
  // The name is the last three characters of the call without its suffix, then the number, cut to
  // nine characters: XYZ and 1234567 give XYZ123456.
  const struct {
    std::string call;
    int number;
    std::string name;
  } names[] = {{"N0XYZ-9", 1, "XYZ1"}, {"N0XYZ", 2, "XYZ2"}, {"KB0XYZ-12", 3, "XYZ3"},
               {"W1AW", 10, "1AW10"}, {"KB0XYZ", 1234567, "XYZ123456"}, {"", 1, "1"}};
  for (const auto& n : names) EXPECT_EQ(SavedPositionName(n.call, n.number), n.name) << n.call;

  SaveOwnPosition(st(), '*');
  SaveOwnPosition(st(), '+');
  ASSERT_EQ(st().tables.PosCount, 2);
  Line80 expected = Pos(0);
  // The copies carry the own record from column 12 on, old stamp included, except that the speed
  // in columns 42 to 44 reads "zro". Both kinds share one running number, so the second copy is
  // XYZ2.
  expected.setCols(42, "zro");
  for (const auto& [slot, name, kind] : {std::tuple{1, "XYZ1     ", '*'}, std::tuple{2, "XYZ2     ", '+'}}) {
    EXPECT_EQ(Pos(slot).cols(1, 11), std::string(name) + " " + kind);
    EXPECT_EQ(Pos(slot).cols(12, 80), expected.cols(12, 80));
  }
}

TEST_F(ObjectDialogTest, GameModeCountsTheMoveWithoutQuestions) {
  st().settings.GameMode = true;
  const int piece = Add(Rec("KNIGHT", '+', "221000z4000.00N/08000.00W/"));
  const int other = Add(Rec("ROOK", '+', "221000z4000.00N/08000.00W/"));
  EditPosition(st(), piece);
  EXPECT_EQ(Pos(piece).cols(45, 51), "Move #1");
  // Column 18, the end of the stamp, turns to * in the record of the piece that was not moved.
  EXPECT_EQ(Pos(other).col(18), '*');
  EditPosition(st(), other);
  EXPECT_EQ(Pos(other).cols(45, 51), "Move #2");
  EXPECT_EQ(Pos(piece).col(18), '*');
  EXPECT_EQ(st().GameMyMove, 2);
  EXPECT_FALSE(Seen("New position report"));
}

TEST_F(ObjectDialogTest, CreatePositHooksAnEntryForTheStation) {
  st().tables.LatestList[1].assign("W1ABC     221000 >Hello");
  st().tables.LatestCount = 1;
  CreatePositFor(st(), 1);
  ASSERT_EQ(st().tables.PosCount, 1);
  EXPECT_EQ(Pos(1).cols(1, 9), "W1ABC    ");
  EXPECT_EQ(st().Hooked, 1);
  CreatePositFor(st(), 1);  // a second time finds the entry
  EXPECT_EQ(st().tables.PosCount, 1);
  CreatePositFor(st(), 2);  // no such L-list entry
  EXPECT_EQ(st().tables.PosCount, 1);
}

}  // namespace
}  // namespace kivu::testing
