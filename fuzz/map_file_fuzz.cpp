// libFuzzer target of the map file, in each of its three encodings: the
// input is read as the map the station's map list chooses ("MAPS\FUZZ.MAP")
// and drawn, the first byte choosing the view's range and whether labels at
// latitude or longitude 0 are kept (the station) or dropped (the editor).
// Then the property that saving is stable in every encoding: the read map
// written, read and written again gives the same bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_station.h"
#include "kivu/station/geometry.h"
#include "kivu/ui/map_loading.h"
#include "shared/mapfile/map_file.h"

namespace {

using namespace kivu::fuzzing;

constexpr std::array<float, 4> kRanges = {2, 64, 512, 4096};
constexpr std::array<mapfile::Encoding, 3> kEncodings = {
    mapfile::Encoding::Normal, mapfile::Encoding::Compressed, mapfile::Encoding::LineFormat};

void DrawAsChosenMap(std::string_view bytes, float range) {
  WriteStationFile("MAPS/FUZZ.MAP", bytes);
  const auto st = FreshStation();
  st->maps.list[1] = {"FUZZ", 39.74f, 104.99f, 300};
  st->maps.MapCount = 1;
  st->maps.MapChosen = 1;
  st->view = {39.74f, 104.99f, range};
  kivu::ComputeProjection(*st);
  kivu::ShowMap(*st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes = Bytes(data + 1, size - 1);
  DrawAsChosenMap(bytes, kRanges[data[0] & 3]);

  const mapfile::ReadOptions options{.keep_zero_position_labels = (data[0] & 4) != 0};
  const mapfile::ReadResult read = mapfile::ReadMap(bytes, options);
  for (const mapfile::Encoding encoding : kEncodings) {
    const mapfile::WriteResult written = mapfile::WriteMap(read.map, encoding);
    const mapfile::ReadResult read_again = mapfile::ReadMap(written.bytes, options);
    Require(read_again.problems.empty(), "a written map reads with problems", written.bytes,
            read_again.problems.empty() ? "" : read_again.problems.front().what);
    const mapfile::WriteResult written_again = mapfile::WriteMap(read_again.map, encoding);
    Require(written.bytes == written_again.bytes, "the map written changes when read and written again",
            written.bytes, written_again.bytes);
  }
  return 0;
}
