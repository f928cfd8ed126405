// KIVU.INI: the message form read at start-up, chosen with SETUP FORMATS
// "Oldmsgs" and kept there at once; the configuration file is left as it is.
#include "kivu/station/station_ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/ui/tnc_setup.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

namespace fs = std::filesystem;

struct ReadCase {
  std::vector<std::string> lines;
  MessageForm form;                // what the station then sends in (it started in today's)
  std::vector<int> problem_lines;  // the lines told
};

// GoogleTest finds this function through the namespace of ReadCase and prints the lines instead of
// raw bytes when a case fails.
void PrintTo(const ReadCase& c, std::ostream* os) {
  for (const std::string& line : c.lines) *os << '"' << line << "\" ";
}

class ReadIniTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadIniTest, TakesTheMessageFormAndTellsTheLinesItCannot) {
  Settings s;
  std::vector<int> told;
  // ReadStationIni changes the settings in place and returns the lines it could not take, numbered
  // from 1.
  for (const LineProblem& p : ReadStationIni(s, GetParam().lines)) told.push_back(p.line);
  EXPECT_EQ(s.MsgForm, GetParam().form);
  EXPECT_EQ(told, GetParam().problem_lines);
}

INSTANTIATE_TEST_SUITE_P(
    StationIni, ReadIniTest,
    ::testing::Values(ReadCase{{}, MessageForm::kNew, {}},
                      ReadCase{{"MessageForm=old"}, MessageForm::kOld, {}},
                      ReadCase{{"; a comment", "", "  messageform = OLD  "}, MessageForm::kOld, {}},
                      ReadCase{{"MessageForm=new"}, MessageForm::kNew, {}},
                      ReadCase{{"MessageForm=ancient"}, MessageForm::kNew, {1}},
                      ReadCase{{"MessageForm"}, MessageForm::kNew, {1}},
                      ReadCase{{"MesageForm=old"}, MessageForm::kNew, {1}},
                      ReadCase{{"MessageForm=old\x07"}, MessageForm::kNew, {1}},
                      ReadCase{{"Colour=blue", "MessageForm=old"}, MessageForm::kOld, {1}}));

TEST(StationIni, WritingChangesOnlyTheMessageFormLine) {
  // The existing line is replaced where it stands and in the standard spelling, while the empty
  // line after it is kept. Without such a line, one is added at the end.
  EXPECT_EQ(StationIniWith({"; mine", "Colour=blue", " messageform = new", ""}, MessageForm::kOld),
            "; mine\r\nColour=blue\r\nMessageForm=old\r\n\r\n");
  EXPECT_EQ(StationIniWith({"; mine"}, MessageForm::kNew), "; mine\r\nMessageForm=new\r\n");
}

TEST(StationIni, ANewFileSaysWhatItIs) {
  Settings s;
  const std::string text = StationIniWith({}, MessageForm::kOld);
  EXPECT_TRUE(text.starts_with("; KIVU's own settings")) << text;
  std::vector<std::string> lines;
  std::istringstream in(text);
  // The text has CR LF endings and getline removes only the LF, so the CR is cut off here. A line
  // without a CR is kept whole.
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  EXPECT_TRUE(ReadStationIni(s, lines).empty());
  EXPECT_EQ(s.MsgForm, MessageForm::kOld);
}

class StationIniTest : public testing::StationTest {
 protected:
  fs::path Ini() { return dir() / "KIVU.INI"; }
  // Binary mode keeps the CR LF pairs exactly as given. The temporary stream closes at the end of
  // the statement, so the file is complete before the next call reads it.
  void WriteIni(const std::string& text) { std::ofstream(Ini(), std::ios::binary) << text; }
  std::string ReadIni() {
    std::stringstream text;
    text << std::ifstream(Ini(), std::ios::binary).rdbuf();
    return text.str();
  }
  // SETUP FORMATS with one key; returns the bottom row after it.
  std::string Formats(const std::string& key) {
    // F selects FORMATS in the setup menu and the key then answers it; both are queued beforehand
    // because SetupMenu returns only when it is done.
    type("F" + key);
    std::string result;
    SetupMenu(st(), &result);
    return screen().text_row(st().screen.Lines);
  }
};

TEST_F(StationIniTest, WithoutAFileTheStationSendsTodaysForm) {
  LoadStationIni(st());
  EXPECT_EQ(st().settings.MsgForm, MessageForm::kNew);
  EXPECT_FALSE(fs::exists(Ini()));
}

TEST_F(StationIniTest, StartUpReadsTheOldForm) {
  WriteIni("; kept for the club net\r\nMessageForm=old\r\n");
  LoadStationIni(st());
  EXPECT_EQ(st().settings.MsgForm, MessageForm::kOld);
  EXPECT_TRUE(st().ConfigNote.empty());
}

TEST_F(StationIniTest, ABadLineIsToldOnTheScreenAndTheTerminalAndKeepsTheDefault) {
  std::ostringstream notes;
  devices().notes = &notes;
  WriteIni("MessageForm=ancient\r\n");
  LoadStationIni(st());
  // The stream is local to this test while the devices outlive it, so the pointer is taken back
  // before the stream is destroyed.
  devices().notes = nullptr;
  EXPECT_EQ(st().settings.MsgForm, MessageForm::kNew);
  // The terminal gets the reason with the offending value, while the note for the screen below
  // names only the line and the outcome.
  EXPECT_EQ(notes.str(),
            "kivu: \\KIVU.INI line 1: MessageForm is new or old, not \"ancient\"\n"
            "kivu: \\KIVU.INI: not taken, the defaults stay\n");
  EXPECT_EQ(st().ConfigNote, " \\KIVU.INI line 1: not taken, the defaults stay");
  EXPECT_EQ(ReadIni(), "MessageForm=ancient\r\n") << "reading never writes";
}

// The menu entry switches the form both ways and keeps it at once; the
// operator's other lines stay.
TEST_F(StationIniTest, TheFormatsMenuSwitchesTheFormAndKeepsIt) {
  WriteIni("; mine\r\nColour=blue\r\n");
  EXPECT_EQ(Formats("O").substr(0, 69), " Messages go in the OLD form (addressee first), kept in KIVU.INI     ");
  EXPECT_EQ(st().settings.MsgForm, MessageForm::kOld);
  EXPECT_EQ(ReadIni(), "; mine\r\nColour=blue\r\nMessageForm=old\r\n");
  EXPECT_EQ(Formats("O").substr(0, 56), " Messages go in today's form (\":\" + addressee), kept in ");
  EXPECT_EQ(st().settings.MsgForm, MessageForm::kNew);
  EXPECT_EQ(ReadIni(), "; mine\r\nColour=blue\r\nMessageForm=new\r\n");
  // Memory now says old while the file says new, so the last check passes only if loading really
  // takes the form from the file.
  st().settings.MsgForm = MessageForm::kOld;
  LoadStationIni(st());
  EXPECT_EQ(st().settings.MsgForm, MessageForm::kNew);
}

TEST_F(StationIniTest, TheMenuWritesANewFileWhenThereIsNone) {
  Formats("O");
  Settings read;
  std::vector<std::string> lines;
  std::istringstream in(ReadIni());
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  EXPECT_TRUE(ReadStationIni(read, lines).empty());
  // A fresh Settings starts in today's form, as the cases above show, so the old form can only
  // come from the file just written.
  EXPECT_EQ(read.MsgForm, MessageForm::kOld);
}

// A file that cannot be read is not written over: the choice holds until
// the program ends and the operator is told it was not written.
TEST_F(StationIniTest, AFileThatCannotBeReadIsNotWrittenOver) {
  // A directory of that name exists but cannot be read as a file. The one inside keeps it from
  // being empty, so it cannot simply be removed or replaced by a rename either.
  fs::create_directory(Ini());
  fs::create_directory(Ini() / "inside");
  const std::string bottom = Formats("O");
  EXPECT_EQ(st().settings.MsgForm, MessageForm::kOld);
  EXPECT_NE(bottom.find("NOT written"), std::string::npos) << bottom;
  EXPECT_TRUE(fs::is_directory(Ini() / "inside"));
}

TEST_F(StationIniTest, AFailedWriteIsTold) {
  // The hook ignores the stage it is given, so the write fails at the first stage that asks it. 61
  // is BASIC's number for a full disk.
  devices().files->set_fault_hook([](platform::StationFiles::WriteStage) { return 61; });  // disk full
  const std::string bottom = Formats("O");
  devices().files->set_fault_hook(nullptr);
  EXPECT_NE(bottom.find(", but KIVU.INI NOT written"), std::string::npos) << "[" << bottom << "]";
  // A failed write must leave no partial KIVU.INI behind, which the next start would read.
  EXPECT_FALSE(fs::exists(Ini()));
}

}  // namespace
}  // namespace kivu
