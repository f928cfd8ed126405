#pragma once
// A station with a map view over 40N 105W at range 64 and helpers that build
// P-list records and read back what was drawn.
#include <set>
#include <string>

#include "kivu/ui/plotting.h"
#include "kivu/station/geometry.h"
#include "shared/text/basic.h"
#include "tests/kivu/station_fixture.h"

namespace kivu::testing {

// A P-list record from its parts: call, kind + stamp (8), latitude (8),
// table, longitude (9), symbol and the text from column 38.
inline std::string Rec(const std::string& call, const std::string& stamp, const std::string& lat, char table,
                       const std::string& lon, char symbol, const std::string& rest = "") {
  return textutil::Left(call + std::string(10, ' '), 10) + stamp + lat + std::string(1, table) + lon +
         std::string(1, symbol) + rest;
}

class PlotTest : public StationTest {
 protected:
  PlotTest() {
    st().stamps.ZuluStamp = "221200z";
    st().stamps.LocalStamp = "220700";
    st().screen.CurrentPage = Page::kMap;
    SetView(40, 105, 64);
  }
  void SetView(float lat, float lon, float range) {
    st().view = {lat, lon, range};
    st().ZoomRange = range;
    ComputeProjection(st());
  }
  void Put(int slot, const std::string& record) {
    st().tables.PosList[static_cast<std::size_t>(slot)].assign(record);
    if (slot > st().tables.PosCount) st().tables.PosCount = slot;
  }
  bool Draw(int slot, int mode = kDrawNormal) { return DrwUnit(st(), 0, slot, st().DisplayFilter, 0, mode); }
  // The colours drawn in the box (x0, y0) .. (x1, y1), black left out.
  std::set<int> Colours(int x0, int y0, int x1, int y1) {
    std::set<int> found;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (int c = screen().point(x, y); c > 0) found.insert(c);
    return found;
  }
  std::set<int> ColoursNear(int x, int y, int half = 10) { return Colours(x - half, y - half, x + half, y + half); }
  std::set<int> AllColours() { return Colours(0, 0, 639, 349); }
};

}  // namespace kivu::testing
