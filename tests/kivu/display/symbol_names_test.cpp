// Choosing a symbol by its name, from the bundled name list.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/kivu/display/symbol_fixture.h"

namespace kivu::testing {
namespace {

// A keyboard that notes the screen's text rows each time it hands out a key,
// so that a test can see the prompts that were asked.
class WatchingKeyboard : public TestKeyboard {
 public:
  explicit WatchingKeyboard(const platform::Screen* screen) : screen_(screen) {}
  // The rows are saved only while a key is waiting, and before the base class takes it, so each
  // snapshot shows the prompt that this key answers. Polling an empty keyboard adds nothing.
  std::string inkey() override {
    if (!empty()) {
      for (int row = 1; row <= screen_->text_lines(); ++row) seen += screen_->text_row(row) + "\n";
    }
    return TestKeyboard::inkey();
  }
  // Grows through the whole test and is not cleared between prompts, so a search that must find
  // nothing covers each prompt answered so far.
  std::string seen;

 private:
  const platform::Screen* screen_;
};

class SymbolNamesTest : public SymbolTest {
 protected:
  SymbolNamesTest() {
    // The plain pointer is taken before the move, which leaves `keys` empty. The devices own the
    // keyboard, so keys_ is good only while this one stays installed.
    auto keys = std::make_unique<WatchingKeyboard>(&screen());
    keys_ = keys.get();
    devices().keyboard = std::move(keys);
  }
  void InstallNames() {
    // copy_file is given no overwrite option and throws if the target exists, so a test calls this
    // once.
    std::filesystem::create_directories(dir() / "SYSTEM");
    std::filesystem::copy_file(std::string(KIVU_SOURCE_DIR) + "/data/station/SYSTEM/Symbols.sys",
                               dir() / "SYSTEM" / "Symbols.sys");
  }
  void Keys(const std::string& text) {
    // A newline in the text stands for the Enter key and is pushed as a carriage return; other
    // characters become one key each.
    for (char c : text) keys_->push(c == '\n' ? std::string("\r") : std::string(1, c));
  }
  WatchingKeyboard* keys_ = nullptr;
};

TEST_F(SymbolNamesTest, LetterThenNumberChoosesTheSymbol) {
  InstallNames();
  Keys("T\n2\n");
  EXPECT_EQ(ChooseSymbolByName(st(), "/>"), "/T");
  EXPECT_NE(keys_->seen.find("Enter first letter of Symbol name"), std::string::npos);
  EXPECT_NE(keys_->seen.find(" Select: 1.Telephone  2.Television SSTV  3.Truck stop"),
            std::string::npos)
      << keys_->seen;
}

TEST_F(SymbolNamesTest, SevenCandidatesDropTheSelectWord) {
  InstallNames();
  Keys("W\n1\n");
  EXPECT_EQ(ChooseSymbolByName(st(), "/>"), "/Z");
  EXPECT_NE(keys_->seen.find("  1.Windows station  2.Weather station"), std::string::npos) << keys_->seen;
  EXPECT_EQ(keys_->seen.find("Select:"), std::string::npos) << keys_->seen;
}

TEST_F(SymbolNamesTest, ANumberBeyondTheCandidatesAsksForALetterAgain) {
  InstallNames();
  // T offers fewer than eight names, so the 8 chooses nothing and S is read as a new first letter.
  Keys("T\n8\nS\n1\n");
  EXPECT_EQ(ChooseSymbolByName(st(), "/>"), "/*");
}

TEST_F(SymbolNamesTest, ALetterAtTheNumberPromptSearchesAgain) {
  InstallNames();
  // The H typed instead of a number starts a new search, so the 3 counts among the H names, not
  // the W names.
  Keys("W\nH\n3\n");
  EXPECT_EQ(ChooseSymbolByName(st(), "/>"), "/H");
}

TEST_F(SymbolNamesTest, OverlaySymbolsAskForTheOverlay) {
  InstallNames();
  Keys("O\n4\n7\n");  // Overlay box, then the overlay 7
  EXPECT_EQ(ChooseSymbolByName(st(), "/>"), "7A");
  Keys("O\n4\nx\n");  // a lower-case letter is upper-cased by the prompt
  EXPECT_EQ(ChooseSymbolByName(st(), "/>"), "XA");
  Keys("O\n4\n\n");   // no overlay keeps the plain alternate symbol
  EXPECT_EQ(ChooseSymbolByName(st(), "/>"), "\\A");
}

TEST_F(SymbolNamesTest, NothingEnteredKeepsTheCode) {
  InstallNames();
  Keys("\n");
  EXPECT_EQ(ChooseSymbolByName(st(), "/>"), "/>");
  // Here the empty answer comes at the number prompt, after a letter has already found candidates.
  Keys("W\n\n");
  EXPECT_EQ(ChooseSymbolByName(st(), "/>"), "/>");
  EXPECT_EQ(ChooseSymbolByName(st(), "\\k"), "\\k") << "an empty keyboard gives up";
}

TEST_F(SymbolNamesTest, TheListIsReadOnce) {
  InstallNames();
  Keys("W\n1\n");
  ChooseSymbolByName(st(), "/>");
  // Entry 0 holds this marker once the list is loaded; the names to choose from start at entry 1.
  EXPECT_EQ(st().symbols.SymbolNames[0], "//None");
  // With the file gone, the second choice can succeed only from the names kept in memory.
  std::filesystem::remove(dir() / "SYSTEM" / "Symbols.sys");
  Keys("W\n2\n");
  EXPECT_EQ(ChooseSymbolByName(st(), "/>"), "/_");
}

TEST_F(SymbolNamesTest, MissingListKeepsTheCodeAndNamesTheFile) {
  Keys("W\n1\n");
  EXPECT_EQ(ChooseSymbolByName(st(), "/>"), "/>");
  EXPECT_EQ(st().errors.TraceText, "Cant find SYSTEM\\SYMBOLS.SYS");
  // A failed load must not leave the marker of a loaded list in entry 0.
  EXPECT_NE(st().symbols.SymbolNames[0], "//None");
  EXPECT_EQ(st().symbols.NameCount, 0);
}

TEST_F(SymbolNamesTest, BundledListKeepsItsLimits) {
  InstallNames();
  // An empty answer is enough to get the list loaded, which is all this test needs.
  Keys("\n");
  ChooseSymbolByName(st(), "/>");
  const SymbolState& names = st().symbols;
  ASSERT_GT(names.NameCount, 0);
  ASSERT_LE(names.NameCount, SymbolState::kMaxNames);
  std::map<char, int> per_letter;
  for (int i = 1; i <= names.NameCount; ++i) {
    const std::string& entry = names.SymbolNames[static_cast<std::size_t>(i)];
    // Fatal, because the checks below index the entry: two characters of code, then the name from
    // index 2.
    ASSERT_GE(entry.size(), 3u) << i;
    EXPECT_TRUE(entry[0] == '/' || entry[0] == '\\') << entry;
    EXPECT_TRUE(entry[2] >= 'A' && entry[2] <= 'Z') << entry;
    // The count is raised before it is compared, so the tenth name under one letter fails and is
    // the one printed.
    EXPECT_LE(++per_letter[entry[2]], 9) << entry;
  }
}

}  // namespace
}  // namespace kivu::testing
