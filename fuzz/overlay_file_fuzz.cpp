// libFuzzer target of the position overlay files ("POS\*.POS"): the input's
// lines are put over the map as OVERLAY does, the first byte choosing "Add
// to p-list" or a one-time overlay and the view's range.  The P-list must
// stay inside its slots.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_station.h"
#include "kivu/station/geometry.h"
#include "kivu/ui/map_overlays.h"

using namespace kivu::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto st = FreshStation();
  st->view = {39.74f, 104.99f, (data[0] & 2) != 0 ? 600.0f : 64.0f};
  kivu::ComputeProjection(*st);
  kivu::ShowOverlayLines(*st, FileLines(Bytes(data + 1, size - 1)), (data[0] & 1) != 0);
  const int count = st->tables.PosCount;
  Require(count >= 0 && count < static_cast<int>(st->tables.PosList.size()), "the P-list runs past its slots");
  return 0;
}
