// Map loading and drawing with the bundled maps: reading a map file and
// filling a slot, and one DrawMap of it on a 640x350 screen at the map's own
// centre and range.  NM is the largest bundled map file; USA the national one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "kivu/model/station.h"
#include "kivu/ui/map_drawing.h"
#include "kivu/ui/map_loading.h"
#include "shared/mapfile/map_file.h"
#include "shared/platform/platform.h"
#include "kivu/ui/ui_connect.h"

namespace {

using namespace kivu;

const std::filesystem::path kStationDir = std::filesystem::path(__FILE__).parent_path().parent_path() / "data/station";

platform::Platform BenchDevices() {
  platform::Platform devices(platform::Clock::Simulated(0));
  devices.screen = std::make_unique<platform::Screen>(nullptr, nullptr);
  devices.keyboard = std::make_unique<platform::QueueKeyboard>();
  devices.speaker = std::make_unique<platform::ToneLog>(&devices.clock);
  devices.mouse = std::make_unique<platform::NoMouse>();
  devices.frontend = std::make_unique<platform::HeadlessFrontend>();
  devices.files = std::make_unique<platform::StationFiles>(kStationDir);
  devices.printer = std::make_unique<platform::Printer>(*devices.files);
  return devices;
}

std::string MapBytes(const std::string& name) {
  std::string bytes;
  platform::StationFiles files(kStationDir);
  files.read_file("MAPS\\" + name + ".MAP", &bytes);
  return bytes;
}

void BM_LoadMap(benchmark::State& state, const std::string& name) {
  const std::string bytes = MapBytes(name);
  auto slot = std::make_unique<MapSlot>();
  mapfile::ReadOptions options;
  options.keep_zero_position_labels = true;
  for (auto _ : state) {
    const mapfile::ReadResult read = mapfile::ReadMap(bytes, options);
    benchmark::DoNotOptimize(FillSlot(*slot, read.map, 1.0f));
  }
  state.counters["records"] = slot->SlotRecordCount;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_DrawMap(benchmark::State& state, const std::string& name) {
  platform::Platform devices = BenchDevices();
  auto st = std::make_unique<Station>(devices);
  ConnectUi(*st);
  const mapfile::ReadResult read = mapfile::ReadMap(MapBytes(name), {});
  MapSlot& slot = st->maps.slots[0];
  FillSlot(slot, read.map, st->screen.YScale);
  slot.SlotMapName = name + ".MAP";
  st->maps.CurrentSlot = 0;
  st->view = {read.map.Header.CenterLat, read.map.Header.CenterLon, read.map.Header.MapRange};
  st->ZoomRange = st->view.range;
  for (auto _ : state) DrawMap(*st);
  state.counters["records"] = slot.SlotRecordCount;
}

BENCHMARK_CAPTURE(BM_LoadMap, NM, std::string("NM"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadMap, USA, std::string("USA"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawMap, NM, std::string("NM"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawMap, USA, std::string("USA"))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
