#pragma once
// Small PSF fonts made on the spot, so that tests do not depend on the fonts
// installed on the machine.  Glyph g of a made font has g in its first row and
// its own height in its last row, which makes every glyph recognisable.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "shared/platform/font.h"

namespace font_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes GlyphRows(int glyph, int height_px) {
  Bytes rows(std::size_t(height_px), 0);
  rows.front() = std::uint8_t(glyph);
  rows.back() = std::uint8_t(height_px);
  return rows;
}

inline void PutLe32(Bytes* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(std::uint8_t(v >> (8 * i)));
}

inline void PutUtf8(Bytes* out, char32_t cp) {
  if (cp < 0x80) {
    out->push_back(std::uint8_t(cp));
  } else if (cp < 0x800) {
    out->push_back(std::uint8_t(0xC0 | cp >> 6));
    out->push_back(std::uint8_t(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(std::uint8_t(0xE0 | cp >> 12));
    out->push_back(std::uint8_t(0x80 | (cp >> 6 & 0x3F)));
    out->push_back(std::uint8_t(0x80 | (cp & 0x3F)));
  }
}

// A PSF2 font of `count` glyphs; table[g] lists the characters glyph g shows
// (no Unicode table at all when table is empty).
inline Bytes MakePsf2(int height_px, int count, const std::vector<std::vector<char32_t>>& table) {
  Bytes out = {0x72, 0xB5, 0x4A, 0x86};
  for (std::uint32_t v : {0u, 32u, table.empty() ? 0u : 1u, std::uint32_t(count), std::uint32_t(height_px),
                          std::uint32_t(height_px), 8u}) {
    PutLe32(&out, v);
  }
  for (int g = 0; g < count; ++g) {
    const Bytes rows = GlyphRows(g, height_px);
    out.insert(out.end(), rows.begin(), rows.end());
  }
  for (const auto& chars : table) {
    for (char32_t cp : chars) PutUtf8(&out, cp);
    out.push_back(0xFF);
  }
  return out;
}

// A PSF1 font of 256 glyphs with a 16-bit Unicode table.
inline Bytes MakePsf1(int height_px, const std::vector<std::vector<char32_t>>& table) {
  Bytes out = {0x36, 0x04, 0x02, std::uint8_t(height_px)};
  for (int g = 0; g < 256; ++g) {
    const Bytes rows = GlyphRows(g, height_px);
    out.insert(out.end(), rows.begin(), rows.end());
  }
  for (int g = 0; g < 256; ++g) {
    if (g < int(table.size())) {
      for (char32_t cp : table[std::size_t(g)]) {
        out.push_back(std::uint8_t(cp));
        out.push_back(std::uint8_t(cp >> 8));
      }
    }
    out.push_back(0xFF);
    out.push_back(0xFF);
  }
  return out;
}

// Glyph g shows code page 437 character g.
inline std::vector<std::vector<char32_t>> Cp437Table() {
  std::vector<std::vector<char32_t>> table;
  for (char32_t cp : platform::kCp437ToUnicode) table.push_back({cp});
  return table;
}

inline std::string WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
  return path.string();
}

// A scratch directory of the test, removed with the object.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("kivu-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(std::uintptr_t(this)))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A made 8-wide font of the given height in CP437 order, loaded through Font::Load.
inline std::shared_ptr<platform::Font> MadeFont(int height_px) {
  ScratchDir dir("font");
  std::string error;
  return platform::Font::Load(WriteFile(dir.path() / "made.psf", MakePsf2(height_px, 256, Cp437Table())), &error);
}

}  // namespace font_test
