// The whole road of a map edit: the built etcher opens a bundled state map on
// a key script, adds a feature of three points in colour 13 with a name and a
// label, saves it in LineFormat under a new name and quits; the built kivu
// then loads that map through its map list and draws the feature.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shared/mapfile/map_file.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kColour13 = 0xFF55FF;  // light magenta, used by no bundled map

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

int Shell(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()); }

// Pixels of a colour in a PNG; -1 when the file is no PNG.
int CountColour(const fs::path& path, std::uint32_t rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return -1;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return -1;
  int count = 0;
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    count += (std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]) == rgb;
  return count;
}

class EditThenKivu : public ::testing::Test {
 protected:
  EditThenKivu() {
    char dir_template[] = "/tmp/etcher-kivu-XXXXXX";
    dir_ = mkdtemp(dir_template);
  }
  ~EditThenKivu() override { fs::remove_all(dir_); }

  // kivu on a station directory whose map list holds one map, drawn at 128
  // miles around the demo station; the PNG it leaves.
  fs::path DrawInKivu(const std::string& name, const fs::path& map_file) {
    const fs::path home = dir_ / ("kivu-" + name);
    fs::create_directories(home / "MAPLISTS");
    fs::create_directories(home / "MAPS");
    fs::copy_file(fs::path(KIVU_SOURCE_DIR) / "data/demo/CFIG790.KIV", home / "CFIG790.KIV");
    fs::copy_file(map_file, home / "MAPS" / (name + ".MAP"));
    Write(home / "MAPLISTS/MAPLIST.USA", " 39, Default latitude\n 105.55, Default longitude\n 128, Default range\n"
                                         " 0,\n* BEGIN *\n" + name + ",39.0,105.55,131,the map under test\n");
    const fs::path shot = dir_ / (name + ".png");
    Write(dir_ / "kivu-keys.txt", "{wait 3}{PgUp}{wait 3}{shot " + shot.string() + "}QQ{Enter}{Enter}");
    EXPECT_EQ(Shell(std::string(KIVU_BIN) + " --headless --home " + Quoted(home) +
                  " --clock 2026-12-22T12:00:00 --keys " + Quoted(dir_ / "kivu-keys.txt")),
              0);
    return shot;
  }

  fs::path dir_;
};

TEST_F(EditThenKivu, AFeatureAddedInTheEditorIsDrawnByTheStation) {
  const fs::path home = dir_ / "etcher";
  // In the scratch directory: the script's {shot} is written there.
  ASSERT_EQ(Shell("cd " + Quoted(dir_) + " && " + ETCHER_BIN + " --headless --home " + Quoted(home) +
                " --clock 2026-12-22T12:00:00 --keys " +
                Quoted(fs::path(KIVU_SOURCE_DIR) / "tests/etcher/scripts/edit_for_kivu.txt")),
            0);
  const fs::path saved = home / "MAPS/COEDIT.map";
  ASSERT_TRUE(fs::exists(saved));

  // The saved map: LineFormat, the bundled map's features and labels and one
  // more of each (LineFormat keeps no feature names: they read back as numbers).
  const mapfile::ReadResult original = mapfile::ReadMap(Read(fs::path(KIVU_SOURCE_DIR) / "data/station/MAPS/CO.MAP"));
  const mapfile::ReadResult edited = mapfile::ReadMap(Read(saved));
  EXPECT_TRUE(edited.problems.empty());
  EXPECT_EQ(edited.encoding, mapfile::Encoding::LineFormat);
  ASSERT_EQ(edited.map.FeatureNames.size(), original.map.FeatureNames.size() + 1);
  ASSERT_EQ(edited.map.Records.size(), original.map.Records.size() + 4);  // a start and three points
  EXPECT_EQ(edited.map.Records[edited.map.Records.size() - 5].Y, 13);     // the new feature's colour
  ASSERT_EQ(edited.map.Labels.size(), original.map.Labels.size() + 1);
  EXPECT_EQ(edited.map.Labels.back().Name, "TEST LABEL");

  // kivu draws the feature in its colour; the bundled map has none of it.
  const fs::path with_feature = DrawInKivu("COEDIT", saved);
  const fs::path without = DrawInKivu("CO", fs::path(KIVU_SOURCE_DIR) / "data/station/MAPS/CO.MAP");
  EXPECT_GT(CountColour(with_feature, kColour13), 100);
  EXPECT_EQ(CountColour(without, kColour13), 0);
}

}  // namespace
