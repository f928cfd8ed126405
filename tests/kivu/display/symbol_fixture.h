#pragma once
// A station whose screen draws symbols with the bundled character glyphs,
// and pixel patches around a symbol compared with golden files beside the
// tests (tests/golden_file.h).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "kivu/ui/symbols.h"
#include "tests/kivu/station_fixture.h"
#include "tests/golden_file.h"
#include "tests/platform/screen_patch.h"

namespace kivu::testing {

class SymbolTest : public StationTest {
 protected:
  static constexpr int kX = 100;  // where the symbols are drawn
  static constexpr int kY = 100;
  static constexpr int kHalfWidth = 20;
  static constexpr int kHalfHeight = 15;

  SymbolTest() {
    std::ifstream in(std::string(KIVU_SOURCE_DIR) + "/data/station/SYSTEM/CHARS.SYS");
    std::string line;
    for (std::size_t i = 0; i < st().tables.SymbolDraw.size() && std::getline(in, line); ++i) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      st().tables.SymbolDraw[i] = line;
    }
    st().view.range = 32;
  }

  // The pixels around (kX, kY) after drawing code there on a blank screen.
  std::string Draw(const std::string& code, int colour = 14, float course = 0, float second = 0) {
    screen().cls();
    DrawSymbol(st(), code, course, second, kX, kY, colour, 0);
    return Patch();
  }
  std::string Patch() {
    return screen_test::PatchText(screen(), kX - kHalfWidth, kY - kHalfHeight, 2 * kHalfWidth + 1,
                                  2 * kHalfHeight + 1);
  }
  // The colours on the whole screen.
  std::set<int> Colours() {
    std::set<int> found;
    const std::uint8_t* p = screen().page_pixels(screen().active_page());
    for (int i = 0; i < platform::Screen::kWidth * screen().height_px(); ++i) found.insert(p[i]);
    return found;
  }
  int LitPixels() {
    int lit = 0;
    const std::uint8_t* p = screen().page_pixels(screen().active_page());
    for (int i = 0; i < platform::Screen::kWidth * screen().height_px(); ++i) lit += p[i] != 0;
    return lit;
  }

  static std::string GoldenPath(const std::string& name) {
    return std::string(KIVU_SOURCE_DIR) + "/tests/kivu/display/symbols/" + name + ".txt";
  }
  void ExpectGolden(const std::string& name, const std::string& what, const std::string& patch) {
    const std::string header = "# " + what + "\n# " + std::to_string(2 * kHalfWidth + 1) + " x " +
                               std::to_string(2 * kHalfHeight + 1) +
                               " pixels centred on the symbol; '.' colour 0, hex digits the others\n";
    golden::ExpectWithHeader(GoldenPath(name), header, patch);
  }
};

}  // namespace kivu::testing
