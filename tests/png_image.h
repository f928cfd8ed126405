#pragma once
// A PNG file read back with libpng as 0xRRGGBB pixels, row by row: the
// screenshots of headless runs as the tests look at them.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_png {

struct Image {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint32_t> rgb;  // empty when the file could not be read

  std::uint32_t at(int x_px, int y_px) const {
    return rgb[static_cast<std::size_t>(y_px) * static_cast<std::size_t>(width_px) + static_cast<std::size_t>(x_px)];
  }
};

inline Image ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Image out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return out;
  out.width_px = int(image.width);
  out.height_px = int(image.height);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    out.rgb.push_back(std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
  }
  return out;
}

}  // namespace testing_png
