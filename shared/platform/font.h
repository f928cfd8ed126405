#pragma once
// Console bitmap fonts (PSF 1 and 2, optionally gzip-compressed) with their
// Unicode tables; glyphs are looked up by code page 437 character.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Unicode code point of each code page 437 character (0..255).
extern const std::array<char32_t, 256> kCp437ToUnicode;

class Font {
 public:
  // Loads a PSF file (.psf or .psf.gz).  Returns null and sets error when the
  // file is missing or not a PSF font.
  static std::shared_ptr<Font> Load(const std::string& path, std::string* error);
  // The console fonts the programs use: 8x14 and 8x8 from the system's console
  // font directory (or $KIVU_FONT_DIR).  Null with a message when absent.
  static std::shared_ptr<Font> LoadSystem(int height_px, std::string* error);

  int width_px() const { return width_; }
  int height_px() const { return height_; }
  int bytes_per_row() const { return bytes_per_row_; }
  // Rows of the glyph for CP437 character ch: height_px() rows of
  // bytes_per_row() bytes (one byte for fonts up to 8 pixels wide), bit 7 leftmost.
  const std::uint8_t* glyph(std::uint8_t cp437) const;

 private:
  int width_ = 8;
  int height_ = 0;
  int bytes_per_row_ = 1;
  std::vector<std::uint8_t> bitmaps_;       // glyph-major
  std::array<std::uint32_t, 256> index_{};  // CP437 -> glyph index
};

}  // namespace platform
