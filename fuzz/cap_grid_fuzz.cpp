// libFuzzer target of the search-grid sector table "SYSTEM\CAPGRID.dat": the
// input is read as that file and the grid drawn with PLOTS "CAP grid", the
// first byte choosing a wide view (sector names) or a close one (the
// numbered cells around the cursor) and where the cursor stands.
#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_station.h"
#include "kivu/station/geometry.h"
#include "kivu/ui/map_plots.h"

namespace {

using namespace kivu::fuzzing;

struct Place {
  float lat;
  float lon;
};
constexpr std::array<Place, 4> kCursors = {{{39.74f, 104.99f}, {44.9f, 116.9f}, {33.1f, 93.1f}, {0, 0}}};
constexpr std::array<float, 4> kRanges = {4, 32, 64, 256};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  WriteStationFile("SYSTEM/CAPGRID.dat", Bytes(data + 1, size - 1));
  const auto st = FreshStation();
  const Place cursor = kCursors[data[0] & 3];
  st->view = {cursor.lat, cursor.lon, kRanges[(data[0] >> 2) & 3]};
  st->CursorLat = cursor.lat;
  st->CursorLon = cursor.lon;
  kivu::ComputeProjection(*st);
  kivu::DrawCapGrid(*st);
  return 0;
}
