/*
 * Gives each test its own small tree with names in mixed case for case-blind lookups to find, and
 * lets it reach the disk without the code under test.
 */
#pragma once
// A station directory in a fresh temporary directory, removed afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The tree:
//   <tmp>/station/CFIG790.KIV, BAKS/BACKUP.BK, BAKS/old.bk, Maps/Usa.Map, README/
//   <tmp>/outside.txt
class StationFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "kivu-files-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so the string must be writable and is the path
    // afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    top_ = tmpl;
    root_ = top_ / "station";
    fs::create_directories(root_ / "BAKS");
    fs::create_directories(root_ / "Maps");
    fs::create_directories(root_ / "README");
    Put(root_ / "CFIG790.KIV", "config\r\n");
    Put(root_ / "BAKS" / "BACKUP.BK", "c, 45 ,-93 , 50\r\n");
    Put(root_ / "BAKS" / "old.bk", "old\r\n");
    Put(root_ / "Maps" / "Usa.Map", "map\r\n");
    Put(top_ / "outside.txt", "outside\n");
  }
  void TearDown() override { std::filesystem::remove_all(top_); }

  // Binary, so that CR LF stays as given; the directory must already exist.
  static void Put(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // A missing file reads as an empty string.
  static std::string Get(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::filesystem::path top_;
  std::filesystem::path root_;
};
