/*
 * Checks the saved digipeater paths and the dialogs that work on them. Settings hold twelve slots,
 * each a two-letter name followed by its " VIA ..." text, or "*" when free; choosing a name copies
 * that text into the path in force and sends it to the TNC. Each test queues its keystrokes, runs
 * a dialog to its end, then looks at the settings, the screen rows and the text sent to a scripted
 * port. The last tests cover the dialog that asks the TNC itself for its path and sets it there.
 */
#include "kivu/station/digi_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kivu/app/menus.h"
#include "kivu/ui/digipath_dialogs.h"
#include "tests/kivu/link/scripted_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::ScriptedPort;

class DigiPathsTest : public testing::StationTest {
 protected:
  DigiPathsTest() { Attach({}); }
  // Replaces the port on the TNC's place, so port() and its record of sent text start afresh. An
  // empty script, as the constructor gives, is a TNC that does not answer.
  void Attach(std::vector<ScriptedPort::Chunk> script) {
    auto port = std::make_unique<ScriptedPort>(devices().clock, std::move(script));
    port_ = port.get();
    devices().ports[0] = std::move(port);
  }
  ScriptedPort& port() { return *port_; }
  // Slots are numbered from 1 to 12, and the number is used directly as the index.
  std::string& Slot(int slot) { return st().settings.DigiPaths[static_cast<std::size_t>(slot)]; }
  // Answers the Digipath dialog's first question, then the lines that follow.
  void Menu(const std::vector<std::string>& answers) {
    // All the answers must be queued before the dialog starts, because it reads them within the
    // one call.
    for (const std::string& answer : answers) type(answer + "\r");
    DigipathMenu(st());
  }

 private:
  ScriptedPort* port_ = nullptr;
};

struct NamedCase {
  std::string name;
  bool found;
  std::string path;  // the path in force afterwards
};

class UseNamedPathTest : public DigiPathsTest, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(UseNamedPathTest, TheFirstTwoLettersChooseTheSlot) {
  const NamedCase& c = GetParam();
  st().link.PathInForce = " VIA OLD";
  Slot(3) = "*X VIA FREE";  // free, whatever follows the "*"
  // The default slot 12 is named WW too; the path "VIA FIRST" expected for WW shows that the
  // lowest matching slot wins.
  Slot(5) = "WW VIA FIRST";
  EXPECT_EQ(UseNamedPath(st(), c.name), c.found) << c.name;
  EXPECT_EQ(st().link.PathInForce, c.path) << c.name;
  if (c.found) EXPECT_NE(port().sent.find("UN KIVU" + c.path + "\r"), std::string::npos) << port().sent;
  else EXPECT_EQ(port().sent, "");
}

INSTANTIATE_TEST_SUITE_P(
    Names, UseNamedPathTest,
    ::testing::Values(NamedCase{"RW", true, " VIA RELAY,WIDE"}, NamedCase{"RWXYZ", true, " VIA RELAY,WIDE"},
                      NamedCase{"NO", true, " VIA NONE"}, NamedCase{"WW", true, " VIA FIRST"},
                      NamedCase{"R", false, " VIA OLD"}, NamedCase{"", false, " VIA OLD"},
                      NamedCase{"ZZ", false, " VIA OLD"}, NamedCase{"*X", false, " VIA OLD"},
                      NamedCase{"* ", false, " VIA OLD"}, NamedCase{"rw", false, " VIA OLD"}));

TEST_F(DigiPathsTest, ThePromptNamesEverySlot) {
  EXPECT_EQ(DigipathPrompt(st()), "Enter/List/Save/Del/Alt, * , * , * , * , * , * , * , * , * , NO, RW, WW");
  Slot(1) = "AB VIA X";
  EXPECT_EQ(DigipathPrompt(st()).substr(0, 29), "Enter/List/Save/Del/Alt, AB, ");
}

TEST_F(DigiPathsTest, ANameTypedInTheDialogBecomesTheConfiguredPath) {
  st().settings.TxPath = " VIA OLD";
  // UseNamedPath itself refuses "rw", so the dialog must turn the answer into capitals first. The
  // choice then reaches three places: the path in force, the main alternate's name and the
  // configured path.
  Menu({"rw"});
  EXPECT_EQ(st().link.PathInForce, " VIA RELAY,WIDE");
  EXPECT_EQ(st().settings.AltPaths[0], "RW");
  EXPECT_EQ(st().settings.TxPath, " VIA RELAY,WIDE");
}

TEST_F(DigiPathsTest, AnUnknownNameChangesNothing) {
  const Settings before = st().settings;
  Menu({"QQ"});
  EXPECT_EQ(st().settings, before);
  EXPECT_EQ(port().sent, "");
  const std::string note = screen().text_row(st().screen.Lines - 2);
  EXPECT_NE(note.find("NO Digipath saved under that name."), std::string::npos) << note;
}

struct SaveCase {
  std::string answer;
  int slot;  // 0: nothing stored
};

class SavePathTest : public DigiPathsTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavePathTest, ANewNameTakesTheLastFreeSlotAnOldNameItsOwn) {
  const SaveCase& c = GetParam();
  const Settings before = st().settings;
  Menu({"S", c.answer});
  // Checking all twelve slots also shows that the others stay untouched. By default 1 to 9 are
  // free and 10 to 12 hold NO, RW and WW, so the new name AB lands in 9 and RW goes back to 11. An
  // answer needs five characters: "AB VI" is stored and "AB V" is not.
  for (int slot = 1; slot <= 12; ++slot) {
    const std::string expected = slot == c.slot ? c.answer : before.DigiPaths[static_cast<std::size_t>(slot)];
    EXPECT_EQ(Slot(slot), expected) << c.answer << " slot " << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, SavePathTest,
                         ::testing::Values(SaveCase{"AB VIA W1,W2", 9}, SaveCase{"RW VIA WIDE", 11},
                                           SaveCase{"WW VIA WIDE", 12}, SaveCase{"AB VI", 9},
                                           SaveCase{"AB V", 0}, SaveCase{"", 0}));

TEST_F(DigiPathsTest, WithNoFreeSlotANewNameReplacesTheLast) {
  for (int slot = 1; slot <= 9; ++slot) Slot(slot) = "P" + std::to_string(slot) + " VIA X";
  // With nothing free, slot 12 is overwritten although it holds another name, WW.
  Menu({"S", "AB VIA W1"});
  EXPECT_EQ(Slot(12), "AB VIA W1");
  EXPECT_EQ(Slot(9), "P9 VIA X");
}

TEST_F(DigiPathsTest, DeleteFreesEverySlotOfTheWholeName) {
  Slot(2) = "WW VIA SECOND";
  Menu({"D", "WW"});
  EXPECT_EQ(Slot(2), "*");
  EXPECT_EQ(Slot(12), "*");
  EXPECT_EQ(Slot(11), "RW VIA RELAY,WIDE");
  // "R" is just the first letter of RW, so nothing is freed.
  Menu({"D", "R"});
  EXPECT_EQ(Slot(11), "RW VIA RELAY,WIDE");
  EXPECT_EQ(screen().text_at(15, 1, 4), "*   ");  // the list again, with slot 12 free
}

TEST_F(DigiPathsTest, AlternatesTakeCappedPercentagesAndTheMainPathTheRest) {
  st().settings.AltPaths[0] = "RW";
  // Names and percentages alternate until an empty name ends the list. WW gets its 30; NO asks for
  // 60 and is held to 50, though 70 were left. The main path RW keeps the rest, 100 - 30 - 50 =
  // 20.
  Menu({"A", "WW", "30", "NO", "60", ""});
  const Settings& s = st().settings;
  EXPECT_EQ(s.AltPaths[1], "WW");
  EXPECT_FLOAT_EQ(s.AltPathPct[1], 30);
  EXPECT_EQ(s.AltPaths[2], "NO");
  EXPECT_FLOAT_EQ(s.AltPathPct[2], 50);
  EXPECT_EQ(s.AltPaths[3], "");
  EXPECT_FLOAT_EQ(s.AltPathPct[0], 20);
  // A slot is listed on the row three below its number, so slot 10 is on row 13. The percentage
  // begins at column 65, after 64 columns of path text.
  EXPECT_EQ(screen().text_at(13, 1, 68), "NO VIA NONE" + std::string(53, ' ') + " 50 ");
  EXPECT_EQ(screen().text_at(14, 1, 68), "RW VIA RELAY,WIDE" + std::string(47, ' ') + " 20 ");
  EXPECT_EQ(screen().text_at(15, 1, 68), "WW VIA WIDE,WIDE" + std::string(48, ' ') + " 30 ");
}

TEST_F(DigiPathsTest, AnEmptyPercentageRepeatsTheLastAndAnEmptyNameClearsTheRest) {
  Settings& s = st().settings;
  s.AltPaths = {"RW", "NO", "WW", "RW"};
  s.AltPathPct = {0, 10, 10, 10};
  // The empty answer after NO repeats the 20 given to WW. The empty name that follows wipes the
  // old fourth entry, both its name and its percentage.
  Menu({"A", "WW", "20", "NO", "", ""});
  EXPECT_EQ(s.AltPaths[1], "WW");
  EXPECT_EQ(s.AltPaths[2], "NO");
  EXPECT_FLOAT_EQ(s.AltPathPct[2], 20);
  EXPECT_EQ(s.AltPaths[3], "");
  EXPECT_FLOAT_EQ(s.AltPathPct[3], 0);
}

TEST_F(DigiPathsTest, TheListPageShowsEverySlotUnderItsHeadings) {
  Slot(1) = "AB VIA W1,W2";
  ListDigiPaths(st());
  EXPECT_EQ(st().screen.CurrentPage, Page::kDigiPaths);
  EXPECT_EQ(screen().text_at(2, 3, 24), " DIGIPEATER PATHS SAVED ");
  EXPECT_EQ(screen().text_at(2, 58, 19), " AltPATH Usage (%) ");
  EXPECT_EQ(screen().text_at(4, 1, 66), "AB VIA W1,W2" + std::string(54, ' '));
  EXPECT_EQ(screen().text_at(5, 1, 2), "* ");
  EXPECT_EQ(screen().text_at(14, 1, 17), "RW VIA RELAY,WIDE");
}

TEST_F(DigiPathsTest, TheOperationsMenuOpensTheDialog) {
  // "D" is taken by the operations menu, and "L" with its return answers the dialog that opens.
  type("D");
  type("L\r");
  OperationsMenu(st());
  EXPECT_EQ(st().screen.CurrentPage, Page::kDigiPaths);
}

constexpr const char* kFirstReply = "UN \r\nUNPROTO KIVU VIA RELAY,WIDE\r\n";

TEST_F(DigiPathsTest, PathDialogSetsTheTncPathAndReadsItBack) {
  Attach({{0.01, kFirstReply}, {1.5, "UN \r\nUNPROTO KIVU VIA W1,W2\r\n"}});
  st().settings.TxPath = " VIA OLD";
  type("w1,w2\r");
  PathDialog(st());
  // Control-C gets the TNC's attention, "UN " asks for its path, the new path is set, a second "UN
  // " reads it back, and "conv" returns to converse mode. The dialog has put the answer in
  // capitals and added " VIA ".
  EXPECT_EQ(port().sent, "\x03UN \rUN KIVU VIA W1,W2\rUN \rconv\r");
  EXPECT_EQ(st().settings.TxPath, " VIA W1,W2");
  EXPECT_EQ(st().link.PathInForce, " VIA W1,W2");
  EXPECT_TRUE(port().script_done());
}

TEST_F(DigiPathsTest, PathDialogShowsTheTncPathAndNoneSendsTheHeadAlone) {
  Attach({{0.01, kFirstReply}});
  type("none\r");
  PathDialog(st());
  EXPECT_NE(port().sent.find("\rUN KIVU\rUN \r"), std::string::npos) << port().sent;
  EXPECT_EQ(screen().text_at(st().screen.Lines, 1, 42), " Current digipeater path is VIA RELAY,WIDE");
  // The answer "none" does not by itself empty the configured path.
  EXPECT_EQ(st().settings.TxPath, " VIA RELAY,WIDE");  // the TNC said nothing more
}

TEST_F(DigiPathsTest, PathDialogWithAnEmptyAnswerSendsNoPath) {
  type("\r");
  st().settings.TxPath = " VIA KEPT";
  PathDialog(st());
  // The path is still asked for twice and converse mode restored; just the setting command between
  // them is left out.
  EXPECT_EQ(port().sent, "\x03UN \rUN \rconv\r");
  EXPECT_EQ(st().settings.TxPath, " VIA KEPT");  // a silent TNC leaves the configured path
}

TEST_F(DigiPathsTest, MeteorScatterSendsTheHeadAloneWhateverTheAnswer) {
  st().settings.MeteorScatter = true;
  type("W1\r");
  PathDialog(st());
  // The typed W1 is dropped, and the command sent is the same as for "none".
  EXPECT_EQ(port().sent, "\x03UN \rUN KIVU\rUN \rconv\r");
}

}  // namespace
}  // namespace kivu
