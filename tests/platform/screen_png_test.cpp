// Screenshots as PNG files, read back with libpng.
#include <gtest/gtest.h>

#include <filesystem>

#include "shared/platform/png_writer.h"
#include "shared/platform/screen.h"
#include "tests/platform/font_fixture.h"
#include "tests/png_image.h"

namespace {

using platform::LineMode;
using platform::Screen;

using testing_png::Image;
using testing_png::ReadPng;

// Checks PNG output by writing into a scratch directory, reading the file back through ReadPng and
// comparing its size and pixels with what went in. One test draws on a Screen and saves it with
// WriteScreenPng, the others hand raw colour buffers to WritePng. FilesIn lists the directory
// afterwards, so anything a write leaves behind shows up as an extra name.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

TEST(PngWriter, VisiblePageReadsBackWithItsSizeAndColours) {
  font_test::ScratchDir dir("png");
  for (int mode : {9, 8}) {
    Screen screen(nullptr, nullptr);
    ASSERT_TRUE(screen.screen_mode(mode));
    // Sixteen bars of 40 pixels span the 640-pixel width; colour 4 takes x 160 to 199.
    for (int c = 0; c < 16; ++c) screen.line(c * 40, 0, c * 40 + 39, 99, c, LineMode::kFilledBox);
    screen.pset(639, screen.height_px() - 1, 14);
    // Drawing moves to page 1 while page 0 stays visible, so the next box must not reach the file.
    ASSERT_TRUE(screen.set_pages(1, 0));
    screen.line(0, 0, 639, 199, 15, LineMode::kFilledBox);  // not shown
    const std::string path = (dir.path() / ("shot" + std::to_string(mode) + ".png")).string();
    std::string error;
    ASSERT_TRUE(platform::WriteScreenPng(screen, path, &error)) << error;
    const Image image = ReadPng(path);
    EXPECT_EQ(image.width_px, 640);
    EXPECT_EQ(image.height_px, mode == 9 ? 350 : 200);
    EXPECT_EQ(image.rgb, screen.visible_rgb());
    EXPECT_EQ(image.rgb[4 * 40 + 640 * 50], 0xAA0000u);
    EXPECT_EQ(image.rgb.back(), 0xFFFF55u);
  }
  EXPECT_EQ(FilesIn(dir.path()).size(), 2u) << "no temporary files left";
}

TEST(PngWriter, AnyBufferAndReplacingAFile) {
  font_test::ScratchDir dir("png");
  const std::string path = (dir.path() / "small.png").string();
  std::string error;
  ASSERT_TRUE(platform::WritePng(path, {0x123456, 0xFFFFFF, 0x000000, 0xABCDEF, 0x010203, 0xFF0000}, 3, 2, &error))
      << error;
  // The second image is smaller, so any size or data kept from the first would show.
  ASSERT_TRUE(platform::WritePng(path, {0x00FF00, 0x0000FF}, 1, 2, &error)) << error;
  const Image image = ReadPng(path);
  EXPECT_EQ(image.width_px, 1);
  EXPECT_EQ(image.height_px, 2);
  EXPECT_EQ(image.rgb, (std::vector<std::uint32_t>{0x00FF00, 0x0000FF}));
}

TEST(PngWriter, FailuresGiveAMessageAndLeaveNothing) {
  font_test::ScratchDir dir("png");
  // -1 times -1 is 1, the length of that case's buffer, so checking the product alone would accept
  // it.
  const struct {
    std::string path;
    std::vector<std::uint32_t> rgb;
    int width, height;
  } cases[] = {
      {(dir.path() / "no-such-dir" / "x.png").string(), {1, 2}, 2, 1},
      {(dir.path() / "wrong-size.png").string(), {1, 2, 3}, 2, 2},
      {(dir.path() / "zero.png").string(), {}, 0, 0},
      {(dir.path() / "negative.png").string(), {1}, -1, -1},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(platform::WritePng(c.path, c.rgb, c.width, c.height, &error)) << c.path;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
  }
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

}  // namespace
