// PNG output through libpng.  libpng reports errors by longjmp, so the part
// that talks to it handles only plain data and cleans up before returning.
#include "shared/platform/png_writer.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "shared/platform/screen.h"

namespace platform {

namespace {

// Encodes a pixel buffer into a temporary file and renames it over the target once everything is
// written. WritePng checks the size, packs the pixels, lets EncodeRgb drive libpng, and removes
// the temporary file on failure. The PngErrorText it owns is handed to libpng, so the message
// outlives the jump out of the library.
constexpr int kMaxSidePx = 1 << 15;

// A fixed buffer with no destructor, which a longjmp may pass over; an empty text means libpng
// reported nothing.
struct PngErrorText {
  char text[256] = "";
};

// libpng does not allow an error handler to return, so this jumps back to the setjmp in EncodeRgb.
void OnPngError(png_structp png, png_const_charp message) {
  auto* out = static_cast<PngErrorText*>(png_get_error_ptr(png));
  std::snprintf(out->text, sizeof out->text, "%s", message ? message : "libpng error");
  png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints warnings to standard error.
void OnPngWarning(png_structp, png_const_charp) {}

// Encodes packed RGB rows (3 bytes a pixel) to an open stream.
bool EncodeRgb(std::FILE* file, const std::uint8_t* rows, int width_px, int height_px, PngErrorText* error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // An error in the calls below lands here a second time. png and info are set before setjmp and
  // not reassigned until the destroy call, so both are still valid to destroy.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width_px), png_uint_32(height_px), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height_px; ++y) {
    // Widened before multiplying: 32768 x 32768 x 3 does not fit a 32-bit int.
    png_write_row(png, rows + std::size_t(y) * std::size_t(width_px) * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::vector<std::uint8_t> PackRgb(const std::vector<std::uint32_t>& rgb) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(rgb.size() * 3);
  for (const std::uint32_t pixel : rgb) {
    // 0xAA5500 becomes AA, 55, 00; the top byte is dropped.
    bytes.push_back(std::uint8_t(pixel >> 16));
    bytes.push_back(std::uint8_t(pixel >> 8));
    bytes.push_back(std::uint8_t(pixel));
  }
  return bytes;
}

bool Fail(std::string* error, const std::string& path, const std::string& why) {
  if (error) *error = "cannot write PNG '" + path + "': " + why;
  return false;
}

}  // namespace

bool WritePng(const std::string& path, const std::vector<std::uint32_t>& rgb, int width_px,
              int height_px, std::string* error) {
  if (width_px <= 0 || height_px <= 0 || width_px > kMaxSidePx || height_px > kMaxSidePx ||
      rgb.size() != std::size_t(width_px) * std::size_t(height_px)) {
    return Fail(error, path, "image size does not match its pixels");
  }
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return Fail(error, path, std::strerror(errno));
  // mkstemp creates the file readable by its owner only.
  fchmod(fd, 0644);
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    // Saved first, because close and unlink may change errno.
    const int why = errno;
    close(fd);
    unlink(temp.c_str());
    return Fail(error, path, std::strerror(why));
  }
  const std::vector<std::uint8_t> bytes = PackRgb(rgb);
  PngErrorText png_error;
  bool ok = EncodeRgb(file, bytes.data(), width_px, height_px, &png_error);
  // fclose stands first so that it runs even after a failed encode; its result matters because
  // buffered data may fail only now, as on a full disk.
  ok = (std::fclose(file) == 0) && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  const std::string why = png_error.text[0] ? png_error.text : std::strerror(errno);
  unlink(temp.c_str());
  return Fail(error, path, why);
}

bool WriteScreenPng(const Screen& screen, const std::string& path, std::string* error) {
  return WritePng(path, screen.visible_rgb(), Screen::kWidth, screen.height_px(), error);
}

}  // namespace platform
