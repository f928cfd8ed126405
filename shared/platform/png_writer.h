#pragma once
// Screenshots: an RGB buffer or the screen's visible page as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Screen;

// Writes width_px x height_px pixels of 0xRRGGBB, row by row, as an 8-bit RGB
// PNG.  The file appears whole or not at all (a temporary file in the same
// directory is renamed over it).  False with a message on failure.
bool WritePng(const std::string& path, const std::vector<std::uint32_t>& rgb, int width_px,
              int height_px, std::string* error);

// The visible page, at the screen's size (640x350, or 640x200).
bool WriteScreenPng(const Screen& screen, const std::string& path, std::string* error);

}  // namespace platform
