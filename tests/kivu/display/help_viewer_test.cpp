/*
 * Runs the text file viewer and the help menu against a scripted keyboard and reads the result off
 * the screen. The fixture writes a 60-line help file and installs a keyboard that records the page
 * showing whenever a key is looked for. Keys have to be queued before the viewer is called,
 * because the call returns only when viewing has ended. A test then compares the recorded pages,
 * the final screen and any keys left in the queue.
 */
#include "kivu/ui/help_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kivu/model/station.h"
#include "shared/platform/keys.h"
#include "tests/kivu/menu_keyboard.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using platform::keys::Extended;
using testing::WatchingKeyboard;

class HelpViewerTest : public testing::StationTest {
 protected:
  HelpViewerTest() {
    // The callback reads the screen at the moment of the key check, before the key can change the
    // page.
    auto keys = std::make_unique<WatchingKeyboard>([this] { tops_.push_back(Top()); });
    // The raw pointer has to be taken before the move below, which hands ownership of the keyboard
    // to the devices.
    keys_ = keys.get();
    devices().keyboard = std::move(keys);
    std::string text;
    std::filesystem::create_directories(dir() / "SYSTEM");
    for (int i = 1; i <= 60; ++i) text += "LINE " + std::to_string(i) + "\r\n";
    EXPECT_EQ(devices().files->write_file("SYSTEM\\KIVUHLP.sys", text), 0);
  }
  // The first and last line of the page showing, as "first-last".
  std::string Top() {
    return textutil_trim(screen().text_row(1)) + "-" + textutil_trim(screen().text_row(kViewerPageLines));
  }
  static std::string textutil_trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  WatchingKeyboard* keys_ = nullptr;
  std::vector<std::string> tops_;  // the page each time the viewer looked for a key
};

TEST_F(HelpViewerTest, PagesTurnByPageAndByLine) {
  keys_->push(Extended(platform::keys::kPgDn));
  keys_->push(Extended(platform::keys::kDown));
  keys_->push("\r");
  keys_->push("q");
  ShowTextFile(st(), "\\SYSTEM\\KIVUHLP.sys");
  ASSERT_EQ(tops_.size(), 3u) << "the last page ends the viewer without a wait";
  EXPECT_EQ(tops_[0], "LINE 1-LINE 23");
  EXPECT_EQ(tops_[1], "LINE 24-LINE 46");
  EXPECT_EQ(tops_[2], "LINE 25-LINE 47");
  EXPECT_EQ(Top(), "LINE 48-");
  EXPECT_FALSE(keys_->empty());
  EXPECT_EQ(screen().text_row(st().screen.Lines).find_first_not_of(' '), std::string::npos)
      << "the bottom line is cleared at the end";
}

TEST_F(HelpViewerTest, SpaceTurnsThePageAndTheEndOfFileEndsTheViewer) {
  keys_->type("  ");
  keys_->push("x");
  ShowTextFile(st(), "\\SYSTEM\\KIVUHLP.sys");
  EXPECT_EQ(tops_.size(), 2u) << "two waits: after pages 1 and 2; page 3 ends the file";
  EXPECT_FALSE(keys_->empty()) << "the key after the end is left for the station";
}

// No key is queued, so the only way out is the idle limit, measured on the devices' clock. The
// upper bound catches a viewer that overstays by a second or more.
TEST_F(HelpViewerTest, SeventyFiveSecondsWithoutAKeyEndTheViewer) {
  const double start_s = devices().clock.elapsed();
  ShowTextFile(st(), "\\SYSTEM\\KIVUHLP.sys");
  const double waited_s = devices().clock.elapsed() - start_s;
  EXPECT_GE(waited_s, kViewerIdleLimit_s);
  EXPECT_LT(waited_s, kViewerIdleLimit_s + 1);
}

TEST_F(HelpViewerTest, OtherKeysKeepThePage) {
  keys_->push("z");
  keys_->push("Q");
  ShowTextFile(st(), "\\SYSTEM\\KIVUHLP.sys");
  ASSERT_EQ(tops_.size(), 2u);
  EXPECT_EQ(tops_[1], "LINE 1-LINE 23");
}

TEST_F(HelpViewerTest, MissingFileShowsNotFoundAndReturns) {
  std::filesystem::create_directories(dir() / "README");
  ShowTextFile(st(), "\\README\\NOSUCH");
  bool shown = false;
  // Every row is searched because the test does not fix where the message appears, only its text,
  // including the .TXT added to a name without an extension.
  for (int row = 1; row <= st().screen.Lines; ++row)
    shown = shown || screen().text_row(row).find("NOSUCH.TXT-NotFound") != std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_TRUE(tops_.empty());
}

TEST_F(HelpViewerTest, FileNames) {
  EXPECT_EQ(ViewerFileName("GUIDE", "\\README"), "\\README\\GUIDE.TXT");
  EXPECT_EQ(ViewerFileName("MAPS.DOC", "\\README"), "\\README\\MAPS.DOC");
  EXPECT_EQ(ViewerFileName("\\SYSTEM\\UNPROTO.sys", "\\README"), "\\SYSTEM\\UNPROTO.sys");
  EXPECT_EQ(ViewerFileName("A.B", "\\README"), "\\README\\A.B");
}

TEST_F(HelpViewerTest, FilesChoiceShowsAReadmeFile) {
  std::filesystem::create_directories(dir() / "README");
  ASSERT_EQ(devices().files->write_file("README\\GUIDE.TXT", "FIRST STEPS\r\n"), 0);
  keys_->push("F");
  // The name is typed in lower case, without directory or extension, and must still reach
  // README\GUIDE.TXT.
  keys_->type("guide\r");
  ShowHelp(st());
  EXPECT_EQ(Top(), "FIRST STEPS-");
}

TEST_F(HelpViewerTest, HelpMenuShowsTheMainHelp) {
  keys_->push("H");
  keys_->push("Q");
  ShowHelp(st());
  EXPECT_EQ(st().screen.CurrentPage, Page::kHelp);
  EXPECT_NE(screen().text_row(1).find(" Memory:"), std::string::npos);
}

// A help text that fits one page stays up until a key, and that key (the Q
// of "Q to QUIT") is the help's, not the next command.
TEST_F(HelpViewerTest, AOnePageHelpWaitsForAKeyAndTakesIt) {
  // This replaces the fixture's 60-line file, so the end of the file is reached on the first page.
  ASSERT_EQ(devices().files->write_file("SYSTEM\\KIVUHLP.sys", "KEYS (Q quits this help)\r\n"), 0);
  keys_->push("H");
  keys_->push("Q");
  ShowHelp(st());
  EXPECT_TRUE(keys_->empty()) << "the Q was left for the command loop";
  EXPECT_TRUE(tops_.back().starts_with("KEYS (Q quits this help)")) << "no wait on the help page";
  EXPECT_EQ(screen().text_row(st().screen.Lines).find_first_not_of(' '), std::string::npos);
}

}  // namespace
}  // namespace kivu
