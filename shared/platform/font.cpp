// PSF console fonts.  Both versions share one shape: a header, the glyph
// bitmaps (rows of whole bytes, bit 7 leftmost), then an optional table that
// lists, glyph by glyph, the Unicode characters each glyph shows.
//   PSF1: 36 04 mode height; 256 or 512 glyphs of `height` bytes; table of
//         16-bit little-endian code points, FFFE starts sequences, FFFF ends a glyph.
//   PSF2: 72 b5 4a 86, then seven 32-bit fields (version, header size, flags,
//         glyph count, bytes per glyph, height, width); table in UTF-8,
//         FE starts sequences, FF ends a glyph.
#include "shared/platform/font.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>

namespace platform {

namespace {

// A font as read from its file, before the code page 437 index is built.
struct Parsed {
  int width_px = 8;
  int height_px = 0;
  int bytes_per_row = 1;
  std::uint32_t glyph_count = 0;
  std::vector<std::uint8_t> bitmaps;
  bool has_unicode = false;
  std::unordered_map<char32_t, std::uint32_t> unicode;  // code point -> first glyph showing it
};

constexpr std::size_t kMaxFontBytes = 8u << 20;
constexpr std::uint32_t kMaxGlyphs = 65536;
constexpr int kMaxGlyphSidePx = 64;
constexpr std::uint32_t kNoGlyph = 0xFFFFFFFFu;

using Bytes = std::vector<std::uint8_t>;

bool Fail(std::string* error, const std::string& path, const std::string& why) {
  if (error) *error = "font file '" + path + "': " + why;
  return false;
}

// The whole file, decompressed when it is gzip data (gzread passes plain files through).
bool ReadAll(const std::string& path, Bytes* bytes, std::string* error) {
  if (std::filesystem::is_directory(path)) return Fail(error, path, "is a directory");
  errno = 0;
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return Fail(error, path, std::string("cannot open (") + std::strerror(errno ? errno : ENOENT) + ")");
  std::uint8_t chunk[16384];
  int got = 0;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0 && bytes->size() <= kMaxFontBytes) {
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  gzclose(file);
  if (got < 0) return Fail(error, path, "cannot read (corrupt compressed data)");
  if (bytes->size() > kMaxFontBytes) return Fail(error, path, "too large for a console font");
  return true;
}

std::uint32_t Le32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

// Glyph bitmaps of `count` glyphs of `glyph_bytes` each, starting at `at`.
bool TakeBitmaps(const Bytes& b, std::size_t at, std::size_t glyph_bytes, Parsed* p) {
  const std::size_t size = glyph_bytes * p->glyph_count;
  if (at > b.size() || b.size() - at < size) return false;
  p->bitmaps.assign(b.begin() + at, b.begin() + at + size);
  return true;
}

void MapGlyph(Parsed* p, char32_t code_point, std::uint32_t glyph) {
  p->unicode.emplace(code_point, glyph);  // the first glyph listed for a character wins
}

void ParsePsf1Table(const Bytes& b, std::size_t at, Parsed* p) {
  std::uint32_t glyph = 0;
  bool in_sequence = false;
  for (; at + 1 < b.size() && glyph < p->glyph_count; at += 2) {
    const std::uint16_t value = std::uint16_t(b[at] | b[at + 1] << 8);
    if (value == 0xFFFF) {
      ++glyph;
      in_sequence = false;
    } else if (value == 0xFFFE) {
      in_sequence = true;
    } else if (!in_sequence) {
      MapGlyph(p, value, glyph);
    }
  }
}

bool ParsePsf1(const Bytes& b, Parsed* p) {
  const std::uint8_t mode = b[2];
  p->height_px = b[3];
  p->glyph_count = (mode & 0x01) ? 512 : 256;
  if (p->height_px == 0 || p->height_px > kMaxGlyphSidePx) return false;
  if (!TakeBitmaps(b, 4, std::size_t(p->height_px), p)) return false;
  p->has_unicode = (mode & 0x06) != 0;
  if (p->has_unicode) ParsePsf1Table(b, 4 + p->bitmaps.size(), p);
  return true;
}

// One UTF-8 character at b[at]; advances at.  Malformed bytes give kNoGlyph.
char32_t NextUtf8(const Bytes& b, std::size_t& at) {
  const std::uint8_t lead = b[at++];
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead >= 0x80 && extra == 0) return kNoGlyph;
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (at >= b.size() || (b[at] & 0xC0) != 0x80) return kNoGlyph;
    cp = cp << 6 | (b[at++] & 0x3F);
  }
  return cp;
}

void ParsePsf2Table(const Bytes& b, std::size_t at, Parsed* p) {
  std::uint32_t glyph = 0;
  bool in_sequence = false;
  while (at < b.size() && glyph < p->glyph_count) {
    if (b[at] == 0xFF) {
      ++glyph;
      in_sequence = false;
      ++at;
    } else if (b[at] == 0xFE) {
      in_sequence = true;
      ++at;
    } else {
      const char32_t cp = NextUtf8(b, at);
      if (!in_sequence && cp != kNoGlyph) MapGlyph(p, cp, glyph);
    }
  }
}

bool ParsePsf2(const Bytes& b, Parsed* p) {
  if (b.size() < 32) return false;
  const std::uint32_t header_size = Le32(b, 8);
  const std::uint32_t flags = Le32(b, 12);
  const std::uint32_t count = Le32(b, 16);
  const std::uint32_t glyph_bytes = Le32(b, 20);
  const std::uint32_t height = Le32(b, 24);
  const std::uint32_t width = Le32(b, 28);
  if (header_size < 32 || count == 0 || count > kMaxGlyphs) return false;
  if (width == 0 || height == 0 || width > kMaxGlyphSidePx || height > kMaxGlyphSidePx) return false;
  if (glyph_bytes != height * ((width + 7) / 8)) return false;
  p->width_px = int(width);
  p->height_px = int(height);
  p->bytes_per_row = int((width + 7) / 8);
  p->glyph_count = count;
  if (!TakeBitmaps(b, header_size, glyph_bytes, p)) return false;
  p->has_unicode = (flags & 1) != 0;
  if (p->has_unicode) ParsePsf2Table(b, header_size + p->bitmaps.size(), p);
  return true;
}

// The glyph showing Unicode character cp; fonts without a table are taken to
// be in code page 437 order.
std::uint32_t Lookup(const Parsed& p, char32_t cp) {
  if (p.has_unicode) {
    const auto found = p.unicode.find(cp);
    return found == p.unicode.end() ? kNoGlyph : found->second;
  }
  const auto at = std::find(kCp437ToUnicode.begin(), kCp437ToUnicode.end(), cp);
  const auto index = std::uint32_t(at - kCp437ToUnicode.begin());
  return index < p.glyph_count && at != kCp437ToUnicode.end() ? index : kNoGlyph;
}

// Stand-ins for code page 437 characters that the Debian VGA fonts leave out.
char32_t LookAlike(char32_t cp) {
  switch (cp) {
    case 0x0000: return U' ';      // NUL shows blank
    case 0x00A0: return U' ';      // no-break space
    case 0x25BA: return 0x25B6;    // the pointers right and left
    case 0x25C4: return 0x25C0;
    case 0x2261: return 0x039E;    // three bars
    default: return 0;
  }
}

// Glyph of each CP437 character: its own, else a look-alike, else "?", else
// the all-blank glyph appended after the font's own.
std::array<std::uint32_t, 256> Cp437Index(const Parsed& parsed) {
  std::array<std::uint32_t, 256> index{};
  for (int c = 0; c < 256; ++c) {
    const char32_t cp = kCp437ToUnicode[c];
    std::uint32_t g = Lookup(parsed, cp);
    if (g == kNoGlyph && LookAlike(cp) != 0) g = Lookup(parsed, LookAlike(cp));
    if (g == kNoGlyph) g = Lookup(parsed, U'?');
    index[c] = g == kNoGlyph ? parsed.glyph_count : g;
  }
  return index;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  Bytes bytes;
  if (!ReadAll(path, &bytes, error)) return nullptr;
  Parsed parsed;
  bool ok = false;
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
    ok = ParsePsf1(bytes, &parsed);
  } else if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A &&
             bytes[3] == 0x86) {
    ok = ParsePsf2(bytes, &parsed);
  } else {
    Fail(error, path, "not a PSF console font");
    return nullptr;
  }
  if (!ok) {
    Fail(error, path, "damaged PSF header or truncated glyph data");
    return nullptr;
  }
  auto font = std::make_shared<Font>();
  font->width_ = parsed.width_px;
  font->height_ = parsed.height_px;
  font->bytes_per_row_ = parsed.bytes_per_row;
  font->bitmaps_ = std::move(parsed.bitmaps);
  font->bitmaps_.resize(font->bitmaps_.size() + std::size_t(font->height_ * font->bytes_per_row_), 0);
  font->index_ = Cp437Index(parsed);
  return font;
}

const std::uint8_t* Font::glyph(std::uint8_t cp437) const {
  return bitmaps_.data() + std::size_t(index_[cp437]) * std::size_t(height_ * bytes_per_row_);
}

namespace {

// Candidate files in the order of preference: the full CP437 repertoire first.
std::vector<std::string> SystemFontCandidates(const std::string& dir, int height_px) {
  const std::string size = "VGA" + std::to_string(height_px);
  std::vector<std::string> names = {"Uni2-" + size + ".psf.gz", "Lat15-" + size + ".psf.gz"};
  std::vector<std::string> others;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    const auto at = name.find(size);
    const bool exact = at != std::string::npos && (at + size.size() >= name.size() ||
                                                   !std::isdigit(static_cast<unsigned char>(name[at + size.size()])));
    if (exact) others.push_back(name);
  }
  std::sort(others.begin(), others.end());
  names.insert(names.end(), others.begin(), others.end());
  std::vector<std::string> paths;
  for (const auto& name : names) {
    if (std::filesystem::is_regular_file(dir + "/" + name, ec)) paths.push_back(dir + "/" + name);
  }
  return paths;
}

}  // namespace

std::shared_ptr<Font> Font::LoadSystem(int height_px, std::string* error) {
  const char* env = std::getenv("KIVU_FONT_DIR");
  const std::string dir = env && *env ? env : "/usr/share/consolefonts";
  std::string last_error;
  for (const auto& path : SystemFontCandidates(dir, height_px)) {
    auto font = Load(path, &last_error);
    if (font && font->height_px() == height_px) return font;
    if (font) last_error = "font file '" + path + "': glyphs are not " + std::to_string(height_px) + " pixels high";
  }
  if (error) {
    *error = last_error.empty() ? "no 8x" + std::to_string(height_px) + " console font (VGA" +
                                      std::to_string(height_px) + ") in " + dir +
                                      " (install console-setup-linux or set KIVU_FONT_DIR)"
                                : last_error;
  }
  return nullptr;
}

// Code page 437 as the PC shows it: 00-1F and 7F are the graphical forms.
const std::array<char32_t, 256> kCp437ToUnicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

}  // namespace platform
