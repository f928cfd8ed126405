#pragma once
// Pixel patches for screen tests: a rectangle of the active page as text, one
// character a pixel ('.' for colour 0, a hex digit otherwise), compared with
// a fixture file under tests/platform/fixtures/ (a golden file: see
// tests/golden_file.h for rewriting them from what the screen shows).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "shared/platform/screen.h"
#include "tests/golden_file.h"

namespace screen_test {

inline std::string PatchText(const platform::Screen& screen, int x_px, int y_px, int width_px, int height_px) {
  std::string text;
  for (int y = y_px; y < y_px + height_px; ++y) {
    for (int x = x_px; x < x_px + width_px; ++x) {
      const int c = screen.point(x, y);
      text.push_back(c < 0 ? '#' : c == 0 ? '.' : "0123456789abcdef"[c]);
    }
    text.push_back('\n');
  }
  return text;
}

inline std::string FixturePath(const std::string& name) {
  return std::string(KIVU_SOURCE_DIR) + "/tests/platform/fixtures/" + name + ".txt";
}

// The fixture without its '#' comment lines.
inline std::string ReadPatch(const std::string& name) { return golden::ReadWithoutComments(FixturePath(name)); }

inline void ExpectPatch(const platform::Screen& screen, const std::string& name, const std::string& what,
                        int x_px, int y_px, int width_px, int height_px) {
  const std::string actual = PatchText(screen, x_px, y_px, width_px, height_px);
  std::ostringstream header;
  header << "# " << what << "\n# pixels x " << x_px << ".." << x_px + width_px - 1 << ", y " << y_px << ".."
         << y_px + height_px - 1 << "; '.' is colour 0, hex digits the others\n";
  golden::ExpectWithHeader(FixturePath(name), header.str(), actual);
}

}  // namespace screen_test
