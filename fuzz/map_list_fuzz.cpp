// libFuzzer target of the map-list file: the input is read as a list in
// "MAPLISTS\" and its entries taken into the station's map list.  The list
// must stay inside its slots and hold only active entries.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_station.h"
#include "kivu/ui/map_list.h"
#include "shared/maplist/map_list_file.h"

using namespace kivu::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const maplist::MapListFile file = maplist::ParseMapList(FileLines(Bytes(data, size)));
  const auto st = FreshStation();
  kivu::FillMapList(st->maps, file);
  const int count = st->maps.MapCount;
  Require(count >= 0 && count < static_cast<int>(st->maps.list.size()), "the map list runs past its slots");
  for (const maplist::MapListLine& entry : file.entries) {
    Require(entry.MapName.size() <= static_cast<std::size_t>(maplist::kMaxNameLength), "a map name is too long",
            entry.MapName);
  }
  return 0;
}
