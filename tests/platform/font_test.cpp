/*
 * Checks a PSF font loader with fonts built in memory, whose glyphs carry their own index in the
 * first row, so that a lookup by CP437 code tells which glyph was picked. Each font is written to
 * a scratch directory, plain or gzipped, read back through Font::Load or Font::LoadSystem, and
 * then probed by row. The directory searched for system fonts comes from an environment variable,
 * which is state of the whole process, so a fixture puts it back after each test that may change
 * it.
 */
#include "shared/platform/font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <random>
#include <set>

#include "tests/platform/font_fixture.h"

namespace {

using font_test::Bytes;
using font_test::MakePsf1;
using font_test::MakePsf2;
using font_test::ScratchDir;
using font_test::WriteFile;
using platform::Font;

// The glyph index a made font shows for a character (its first row).
int GlyphIndex(const Font& font, std::uint8_t cp437) { return font.glyph(cp437)[0]; }

// Gzip counterpart of WriteFile. The data is complete on disk only after gzclose, which flushes
// what zlib still holds; the path is returned so that the call can stand inside a list of files.
std::string WriteGzip(const std::filesystem::path& path, const Bytes& bytes) {
  gzFile file = gzopen(path.string().c_str(), "wb");
  gzwrite(file, bytes.data(), unsigned(bytes.size()));
  gzclose(file);
  return path.string();
}

// The samples cover the places where CP437 leaves ASCII: the pictures below 0x20, 0x7F, and the
// upper half. Code 0x01, for one, must be the smiling face U+263A and not a control character.
TEST(FontCp437, TableHasTheConsoleForms) {
  const struct {
    int cp437;
    char32_t unicode;
  } cases[] = {{0x00, 0x0000}, {0x01, 0x263A}, {0x03, 0x2665}, {0x10, 0x25BA}, {0x1F, 0x25BC},
               {'A', U'A'},    {0x7E, U'~'},   {0x7F, 0x2302}, {0x80, 0x00C7}, {0x81, 0x00FC},
               {0x9E, 0x20A7}, {0xAF, 0x00BB}, {0xB0, 0x2591}, {0xC4, 0x2500}, {0xDB, 0x2588},
               {0xE1, 0x00DF}, {0xF0, 0x2261}, {0xF8, 0x00B0}, {0xFE, 0x25A0}, {0xFF, 0x00A0}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::kCp437ToUnicode[std::size_t(c.cp437)], c.unicode) << "CP437 " << c.cp437;
  }
  // A set drops repeats, so a size of 256 means that no two codes share a code point.
  // ReversedTable needs this: each character then belongs to exactly one glyph.
  const std::set<char32_t> distinct(platform::kCp437ToUnicode.begin(), platform::kCp437ToUnicode.end());
  EXPECT_EQ(distinct.size(), 256u) << "every character has its own code point";
}

// Glyph g of the made font shows the character that is g places down this list.
std::vector<std::vector<char32_t>> ReversedTable() {
  // 'A' is 65, so glyph 190 lists it. A loader that ignored the table would answer 65 instead of
  // 190, and since 255 is odd no code maps to itself, so the two can't be confused.
  std::vector<std::vector<char32_t>> table(256);
  for (int g = 0; g < 256; ++g) table[std::size_t(g)] = {platform::kCp437ToUnicode[std::size_t(255 - g)]};
  return table;
}

TEST(FontLoad, GlyphsComeThroughTheUnicodeTableInBothVersions) {
  ScratchDir dir("font");
  const std::string files[] = {WriteFile(dir.path() / "v1.psf", MakePsf1(14, ReversedTable())),
                               WriteFile(dir.path() / "v2.psf", MakePsf2(14, 256, ReversedTable())),
                               WriteGzip(dir.path() / "v2.psf.gz", MakePsf2(14, 256, ReversedTable()))};
  // The same glyph order goes through a 16-bit table, a UTF-8 table and a gzipped file, and must
  // give the same answers from all three.
  for (const auto& path : files) {
    std::string error;
    const auto font = Font::Load(path, &error);
    ASSERT_TRUE(font) << path << ": " << error;
    EXPECT_EQ(font->width_px(), 8);
    EXPECT_EQ(font->height_px(), 14);
    for (int c : {0x01, int('A'), 0x82, 0xDB, 0xF8}) EXPECT_EQ(GlyphIndex(*font, std::uint8_t(c)), 255 - c) << path;
    // GlyphRows puts the height in the last row; at 8 pixels wide a row is one byte, so row 13 of
    // 14 holds 14.
    EXPECT_EQ(font->glyph('A')[13], 14) << "all rows of the glyph";
  }
}

TEST(FontLoad, MissingCharactersFallBackToQuestionMarkThenBlank) {
  ScratchDir dir("font");
  // Glyph 0 shows "?", glyph 1 "A", glyph 2 the pointer right; nothing else.
  const std::vector<std::vector<char32_t>> with_question = {{U'?'}, {U'A', U'a'}, {0x25B6}};
  std::string error;
  auto font = Font::Load(WriteFile(dir.path() / "q.psf", MakePsf2(8, 3, with_question)), &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(GlyphIndex(*font, 'A'), 1);
  // CP437 0x10 is U+25BA, which this font lacks; it lists only U+25B6.
  EXPECT_EQ(GlyphIndex(*font, 0x10), 2) << "a look-alike stands in for the pointer right";
  EXPECT_EQ(GlyphIndex(*font, 'B'), 0);
  // The index 0 seen for 'B' would also fit a blank glyph, whose rows are all 0. The height in the
  // last row proves that it is glyph 0, the question mark.
  EXPECT_EQ(font->glyph('B')[7], 8) << "the whole '?' glyph";

  font = Font::Load(WriteFile(dir.path() / "noq.psf", MakePsf2(8, 2, {{U'A'}, {U'B'}})), &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(GlyphIndex(*font, 'B'), 1);
  // Glyph 0 also starts with a 0 row, but ends with 8, so all the rows have to be looked at to
  // tell a blank from it.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(font->glyph('Z')[row], 0) << "blank glyph, row " << row;
}

TEST(FontLoad, FontWithoutTableIsInCodePageOrder) {
  ScratchDir dir("font");
  std::string error;
  // An empty table clears the Unicode flag in the header, so code c must be glyph c.
  const auto font = Font::Load(WriteFile(dir.path() / "plain.psf", MakePsf2(8, 256, {})), &error);
  ASSERT_TRUE(font) << error;
  for (int c : {0, int('A'), 0xB3, 0xFF}) EXPECT_EQ(GlyphIndex(*font, std::uint8_t(c)), c);
}

TEST(FontLoad, BadFilesGiveAMessageAndNoFont) {
  ScratchDir dir("font");
  Bytes truncated = MakePsf2(14, 256, {});
  // The header takes 32 bytes, which leaves 68 of the 256 * 14 = 3584 glyph bytes it announces.
  truncated.resize(100);
  Bytes psf1_header_only = {0x36, 0x04, 0x00, 0x0E};
  Bytes zero_height = MakePsf1(14, {});
  // Byte 3 of a PSF1 header is the glyph height.
  zero_height[3] = 0;
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {(dir.path() / "absent.psf.gz").string(), "cannot open"},
      {WriteFile(dir.path() / "garbage.psf", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}), "not a PSF"},
      {WriteFile(dir.path() / "empty.psf", Bytes{}), "not a PSF"},
      {WriteFile(dir.path() / "short.psf", truncated), "truncated"},
      {WriteFile(dir.path() / "header.psf", psf1_header_only), "truncated"},
      {WriteFile(dir.path() / "zero.psf", zero_height), "damaged"},
      {WriteFile(dir.path() / "bad.psf.gz", Bytes{0x1F, 0x8B, 0x08, 0x00, 0x01, 0x02}), "font file"},
      {dir.path().string(), "directory"},
  };
  // Each message has to name the file as well as the cause, so that a user with several fonts
  // knows which one failed.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Font::Load(c.path, &error), nullptr) << c.path;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(FontLoad, DamagedFontsNeverCrash) {
  ScratchDir dir("font");
  // The fixed seed makes each run damage the fonts in the same way, so a failure can be repeated.
  std::mt19937 random(7);
  const Bytes sources[] = {MakePsf1(14, font_test::Cp437Table()), MakePsf2(8, 256, font_test::Cp437Table())};
  for (int round = 0; round < 120; ++round) {
    Bytes bytes = sources[round % 2];
    // The new size may be 0, which is why the loop below checks for empty bytes before it takes a
    // remainder by their size.
    if (round % 3 == 0) bytes.resize(random() % bytes.size());
    for (int flips = 0; flips < 6 && !bytes.empty(); ++flips) {
      const std::size_t at = round % 4 == 0 ? random() % std::min<std::size_t>(32, bytes.size())
                                            : random() % bytes.size();
      bytes[at] = std::uint8_t(random());
    }
    std::string error;
    const auto font = Font::Load(WriteFile(dir.path() / "damaged.psf", bytes), &error);
    if (font) {
      for (int c = 0; c < 256; ++c) {
        const std::uint8_t* glyph = font->glyph(std::uint8_t(c));
        // Reads the last byte of the glyph, index 13 for 14 rows of one byte. A damaged font may
        // still load, but then its sizes must match its memory; volatile keeps the compiler from
        // dropping the read.
        volatile std::uint8_t last = glyph[font->height_px() * font->bytes_per_row() - 1];
        (void)last;
      }
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

class FontSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied because a later setenv may invalidate the pointer that getenv returned.
    const char* old = std::getenv("KIVU_FONT_DIR");
    had_dir_ = old != nullptr;
    if (old) old_dir_ = old;
  }
  void TearDown() override {
    if (had_dir_) setenv("KIVU_FONT_DIR", old_dir_.c_str(), 1);
    else unsetenv("KIVU_FONT_DIR");
  }
  // Tells a variable that was unset from one set to an empty string, which old_dir_ alone could
  // not.
  bool had_dir_ = false;
  std::string old_dir_;
};

TEST_F(FontSystem, PrefersUni2ThenLat15ThenAnyOfTheSize) {
  ScratchDir dir("fontdir");
  setenv("KIVU_FONT_DIR", dir.path().c_str(), 1);
  std::string error;
  EXPECT_EQ(Font::LoadSystem(14, &error), nullptr);
  EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;

  // Each candidate shows a different glyph for 'A', so the one chosen is known.
  const auto table_with_a_at = [](int g) {
    std::vector<std::vector<char32_t>> table(4);
    table[std::size_t(g)] = {U'A'};
    return table;
  };
  // Only the first file has the right size. VGA140 would match a careless prefix test and
  // Lat15-VGA8 has a preferred name but the wrong height; either would show 0 instead of 3.
  WriteGzip(dir.path() / "Other-VGA14.psf.gz", MakePsf2(14, 4, table_with_a_at(3)));
  WriteGzip(dir.path() / "Other-VGA140.psf.gz", MakePsf2(14, 4, table_with_a_at(0)));
  WriteGzip(dir.path() / "Lat15-VGA8.psf.gz", MakePsf2(8, 4, table_with_a_at(0)));
  auto font = Font::LoadSystem(14, &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(GlyphIndex(*font, 'A'), 3);
  // Each better candidate is added beside the earlier ones, so the answer goes from 3 to 2 to 1 by
  // preference alone.
  WriteGzip(dir.path() / "Lat15-VGA14.psf.gz", MakePsf2(14, 4, table_with_a_at(2)));
  EXPECT_EQ(GlyphIndex(*Font::LoadSystem(14, &error), 'A'), 2);
  WriteGzip(dir.path() / "Uni2-VGA14.psf.gz", MakePsf2(14, 4, table_with_a_at(1)));
  EXPECT_EQ(GlyphIndex(*Font::LoadSystem(14, &error), 'A'), 1);
  WriteFile(dir.path() / "Uni2-VGA14.psf.gz", Bytes{'x'});
  EXPECT_EQ(GlyphIndex(*Font::LoadSystem(14, &error), 'A'), 2) << "a damaged first choice is passed over";
}

TEST_F(FontSystem, DebianConsoleFontsShowCodePage437) {
  unsetenv("KIVU_FONT_DIR");
  for (int height : {14, 8}) {
    std::string error;
    const auto font = Font::LoadSystem(height, &error);
    // Real fonts depend on the machine, so their absence skips the test instead of failing it.
    if (!font) GTEST_SKIP() << "no console fonts on this machine: " << error;
    EXPECT_EQ(font->height_px(), height);
    EXPECT_EQ(font->width_px(), 8);
    const std::uint8_t* block = font->glyph(0xDB);
    const std::uint8_t* space = font->glyph(' ');
    for (int row = 0; row < height; ++row) {
      EXPECT_EQ(block[row], 0xFF) << "full block, row " << row;
      EXPECT_EQ(space[row], 0) << "space, row " << row;
    }
    const auto same = [&](std::uint8_t a, std::uint8_t b) {
      return std::equal(font->glyph(a), font->glyph(a) + height, font->glyph(b));
    };
    EXPECT_FALSE(same('A', 'B'));
    // A character the font lacks would be drawn as '?', so a glyph that differs from it was really
    // found.
    for (int c : {0x01, 0x10, 0xAF, 0xB3, 0xF0, 0xF8}) EXPECT_FALSE(same(std::uint8_t(c), '?')) << c;
  }
}

}  // namespace
