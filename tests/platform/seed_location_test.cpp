#include "shared/platform/seed_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::ChooseSeedDir;
using platform::SeedCandidates;

// A fake file system of places the seed may be: an installation under
// prefix/ (program prefix/bin/kivu, data prefix/share/kivu), a source tree's
// data/station, and a second installation elsewhere (the build's prefix).
class SeedLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = fs::temp_directory_path() /
           ("kivu-seed-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(top_);
    fs::create_directories(top_ / "prefix" / "bin");
  }
  void TearDown() override { fs::remove_all(top_); }

  fs::path Make(const std::string& relative) {
    fs::create_directories(top_ / relative);
    return top_ / relative;
  }
  SeedCandidates All() const {
    return {.override_dir = "",
            .program = top_ / "prefix" / "bin" / "kivu",
            .program_to_data = "../share/kivu",
            .build_tree = top_ / "src" / "data" / "station",
            .installed = top_ / "usr" / "share" / "kivu"};
  }
  fs::path top_;
};

TEST_F(SeedLocation, TheOverrideWinsEvenWhenItDoesNotExist) {
  Make("prefix/share/kivu");
  Make("src/data/station");
  SeedCandidates c = All();
  c.override_dir = (top_ / "mine").string();
  EXPECT_EQ(ChooseSeedDir(c), top_ / "mine");
}

TEST_F(SeedLocation, AnInstalledProgramTakesTheDataOfItsOwnInstallation) {
  Make("prefix/share/kivu");
  Make("src/data/station");
  Make("usr/share/kivu");
  EXPECT_EQ(ChooseSeedDir(All()), top_ / "prefix" / "share" / "kivu");
}

TEST_F(SeedLocation, AProgramInItsBuildTreeTakesTheSourceTreesData) {
  Make("src/data/station");
  Make("usr/share/kivu");
  EXPECT_EQ(ChooseSeedDir(All()), top_ / "src" / "data" / "station");
}

TEST_F(SeedLocation, WithoutTheBuildTreeThePrefixsDataIsTheLastResort) {
  Make("usr/share/kivu");
  EXPECT_EQ(ChooseSeedDir(All()), top_ / "usr" / "share" / "kivu");
  SeedCandidates unknown_program = All();
  unknown_program.program.clear();
  Make("prefix/share/kivu");
  EXPECT_EQ(ChooseSeedDir(unknown_program), top_ / "usr" / "share" / "kivu");
}

// With nothing there, the error names where the installed data should be.
TEST_F(SeedLocation, WithNothingThereTheInstalledPlaceIsNamed) {
  EXPECT_EQ(ChooseSeedDir(All()), top_ / "usr" / "share" / "kivu");
}

// The running program's own candidates: $KIVU_DATA_DIR when set and not
// empty, and its own path.
TEST(SeedCandidatesOfThisProgram, TakeTheOverrideAndTheProgramsPath) {
  const char* before = std::getenv("KIVU_DATA_DIR");
  const std::string saved = before ? before : "";
  ::setenv("KIVU_DATA_DIR", "/somewhere/seed", 1);
  EXPECT_EQ(platform::ThisProgramsSeedCandidates().override_dir, "/somewhere/seed");
  ::setenv("KIVU_DATA_DIR", "", 1);
  EXPECT_EQ(platform::ThisProgramsSeedCandidates().override_dir, "");
  if (before) {
    ::setenv("KIVU_DATA_DIR", saved.c_str(), 1);
  } else {
    ::unsetenv("KIVU_DATA_DIR");
  }
  EXPECT_EQ(platform::ThisProgramsSeedCandidates().program.filename(), "kivu_tests");
}

}  // namespace
