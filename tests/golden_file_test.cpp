// The golden-file helper: KIVU_UPDATE_GOLDEN=1 rewrites, any other value or
// none compares, and a header of '#' lines is written but not compared.
#include "tests/golden_file.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives each test its own golden path and puts KIVU_UPDATE_GOLDEN back afterwards, since the tests
// change it for the whole process and it may be set when the run itself is regenerating.
class GoldenFileTest : public ::testing::Test {
 protected:
  GoldenFileTest() {
    if (const char* value = std::getenv("KIVU_UPDATE_GOLDEN")) saved_ = value;
    // The test's name keeps the directories apart. It is removed but not created here:
    // golden::Write makes the parent directories.
    dir_ = fs::path(KIVU_BINARY_DIR) / "golden_file_test" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
  }
  ~GoldenFileTest() override {
    // An unset variable and an empty one are restored differently, which is why saved_ is
    // optional.
    if (saved_) setenv("KIVU_UPDATE_GOLDEN", saved_->c_str(), 1);
    else unsetenv("KIVU_UPDATE_GOLDEN");
    fs::remove_all(dir_);
  }
  fs::path file() const { return dir_ / "sample.golden"; }

 private:
  std::optional<std::string> saved_;
  fs::path dir_;
};

TEST_F(GoldenFileTest, OnlyTheValueOneRewrites) {
  // "11" guards against a test of the first character alone, "true" against accepting any word.
  for (const char* value : {"", "0", "yes", "true", "11"}) {
    setenv("KIVU_UPDATE_GOLDEN", value, 1);
    EXPECT_FALSE(golden::Regenerating()) << "KIVU_UPDATE_GOLDEN=" << value;
  }
  unsetenv("KIVU_UPDATE_GOLDEN");
  EXPECT_FALSE(golden::Regenerating());
  setenv("KIVU_UPDATE_GOLDEN", "1", 1);
  EXPECT_TRUE(golden::Regenerating());
}

TEST_F(GoldenFileTest, RewritingWritesTheOutputAndComparingFindsTheDifference) {
  setenv("KIVU_UPDATE_GOLDEN", "1", 1);
  golden::Expect(file(), "first\n");
  EXPECT_EQ(golden::ReadAll(file()), "first\n");
  setenv("KIVU_UPDATE_GOLDEN", "0", 1);
  golden::Expect(file(), "first\n");
  // A difference is a non-fatal failure, so a test with several golden files reports them all; the
  // message must name the file.
  EXPECT_NONFATAL_FAILURE(golden::Expect(file(), "second\n"), "sample.golden");
  EXPECT_EQ(golden::ReadAll(file()), "first\n") << "comparing never writes";
}

TEST_F(GoldenFileTest, AMissingGoldenFileFailsWithItsName) {
  unsetenv("KIVU_UPDATE_GOLDEN");
  // A missing file fails through ASSERT_TRUE, hence the fatal form. That macro's statement cannot
  // use the fixture's non-static members, so the path is built here without file().
  EXPECT_FATAL_FAILURE(golden::Expect(fs::path(KIVU_BINARY_DIR) / "no-such.golden", "x"), "no-such.golden");
}

TEST_F(GoldenFileTest, TheHeaderIsWrittenButNotCompared) {
  setenv("KIVU_UPDATE_GOLDEN", "1", 1);
  golden::ExpectWithHeader(file(), "# what it shows\n", "..1\n.2.\n");
  EXPECT_EQ(golden::ReadAll(file()), "# what it shows\n..1\n.2.\n");
  unsetenv("KIVU_UPDATE_GOLDEN");
  // A different header passes because '#' lines are dropped before comparing; the next check shows
  // that the body still counts.
  golden::ExpectWithHeader(file(), "# another header\n", "..1\n.2.\n");
  EXPECT_NONFATAL_FAILURE(golden::ExpectWithHeader(file(), "# what it shows\n", "..1\n.3.\n"), "sample.golden");
}

}  // namespace
