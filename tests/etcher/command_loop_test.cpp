/*
 * Drives the editor with scripted keys and checks the screen rows it leaves, then the texts and
 * results of the error report. Start takes the whole script, RunKey handles one command, and that
 * command reads its further keys from the same script.
 */
#include "etcher/command_loop.h"

#include <gtest/gtest.h>

#include "etcher/error_handler.h"
#include "etcher/screen_rows.h"
#include "tests/etcher/editor_run.h"

namespace etcher::testing {
namespace {

class CommandLoopRun : public EditorRun {};

TEST_F(CommandLoopRun, TheFilesMenuAsksWithItsPrompt) {
  Editor& e = Start("F");
  RunKey(e, WaitKey(e));
  EXPECT_TRUE(Row(kKeyRow).starts_with("FILES:  Dir, Load, New, Open, Quit, Save, Viewmaplist? _")) << Row(kKeyRow);
}

TEST_F(CommandLoopRun, AnotherKeyInTheFilesMenuDoesNothing) {
  // RunKey is given the F, and the Z is left for the menu to read. Starting the count at 2 would
  // show a reset as well as an increase.
  Editor& e = Start("FZ");
  e.model.ModCount = 2;
  RunKey(e, WaitKey(e));
  EXPECT_FALSE(e.Quitting);
  EXPECT_EQ(e.model.ModCount, 2);
}

TEST_F(CommandLoopRun, HelpThenIntroductionThenTheMap) {
  Editor& e = Start("HH");
  RunKey(e, WaitKey(e));
  EXPECT_TRUE(Row(kKeyRow).starts_with(" H for HELP or SPACE BAR for map...")) << Rows();
  Editor& back = Start("H ");
  RunKey(back, WaitKey(back));
  EXPECT_TRUE(Row(1).substr(19).starts_with("LOADtime")) << Rows();
}

TEST(ErrorHandler, TextsOfTheTable) {
  EXPECT_EQ(ErrorText(53, "\\KIVU\\MAPS\\X.MAP"), " file-\\KIVU\\MAPS\\X.MAP-not-found");
  EXPECT_EQ(ErrorText(70, ""), " WRITE PROTECTED!...");
  EXPECT_EQ(ErrorText(76, ""), " Wrong Path!");
  EXPECT_EQ(ErrorText(71, ""), " no disk!");
  EXPECT_EQ(ErrorText(64, ""), " BadFile name");
  EXPECT_EQ(ErrorText(5, ""), "");
}

TEST_F(CommandLoopRun, AnErrorWithoutATextAsksToResume) {
  Editor& e = Start("x{Enter}");
  EXPECT_EQ(ReportError(e, 5), AfterError::kBackToLoop);
  EXPECT_EQ(e.ErrorCount, 1);
  EXPECT_NE(Row(kErrorRow).find("Hit ENTER to resume"), std::string::npos) << Row(kErrorRow);
  // The 2 that begins the row is the error count, which the first report had raised to 1.
  EXPECT_EQ(ReportError(e, 53, "A.MAP"), AfterError::kContinue);
  EXPECT_TRUE(Row(kErrorRow).starts_with(" 2 file-A.MAP-not-found")) << Row(kErrorRow);
}

}  // namespace
}  // namespace etcher::testing
