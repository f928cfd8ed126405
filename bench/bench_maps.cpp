// Map loading and drawing with the bundled maps: reading a map file and
// filling a slot, and one DrawMap of it on a 640x350 screen at the map's own
// centre and range.  NM is the largest bundled map file; USA the national one.
// The baseline of a drawing is the least it can cost: the page cleared, each
// record projected and rounded once, and a plain Bresenham line with a bounds
// test per pixel drawn to the last point.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/fixed_iterations.h"
#include "kivu/station/geometry.h"

#include "kivu/model/station.h"
#include "kivu/ui/map_drawing.h"
#include "kivu/ui/map_loading.h"
#include "shared/mapfile/map_file.h"
#include "shared/platform/platform.h"
#include "kivu/ui/ui_connect.h"

namespace {

using namespace kivu;

// Like the sources' own paths, this is relative when the compiler was given a relative path, and
// the maps are then found only from the build's directory.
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
  // StationWithMap reads with the default options instead, so the record counts of the loading and
  // the drawing benchmarks need not agree for the same map.
  options.keep_zero_position_labels = true;
  for (auto _ : state) {
    const mapfile::ReadResult read = mapfile::ReadMap(bytes, options);
    // The same slot is filled each time, so no iteration pays for allocating a new one.
    benchmark::DoNotOptimize(FillSlot(*slot, read.map, 1.0f));
  }
  state.counters["records"] = slot->SlotRecordCount;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// A station with the map in slot 0, viewed at its own centre and range.
std::unique_ptr<Station> StationWithMap(platform::Platform& devices, const std::string& name) {
  // The station works on the caller's devices, which must outlive it. The benchmarks below declare
  // the devices first for that reason.
  auto st = std::make_unique<Station>(devices);
  ConnectUi(*st);
  const mapfile::ReadResult read = mapfile::ReadMap(MapBytes(name), {});
  MapSlot& slot = st->maps.slots[0];
  FillSlot(slot, read.map, st->screen.YScale);
  slot.SlotMapName = name + ".MAP";
  st->maps.CurrentSlot = 0;
  // The view takes latitude, longitude and range from the map's header, and ZoomRange is then set
  // to the same range so that the two agree.
  st->view = {read.map.Header.CenterLat, read.map.Header.CenterLon, read.map.Header.MapRange};
  st->ZoomRange = st->view.range;
  return st;
}

void BM_DrawMap(benchmark::State& state, const std::string& name) {
  platform::Platform devices = BenchDevices();
  auto st = StationWithMap(devices, name);
  for (auto _ : state) DrawMap(*st);
  state.counters["records"] = st->maps.slots[0].SlotRecordCount;
}

// Bresenham's line with one error term for all directions, both end points included. From (0,0) to
// (3,1), dx is 3, dy is -1 and err starts at 2; the pixels set are (0,0), (1,0), (2,1) and (3,1).
void PlainLine(std::uint8_t* page, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    // Pixels off the page are skipped but still stepped over, so a line costs its whole length
    // even where little of it shows.
    if (x1 >= 0 && x1 < platform::Screen::kWidth && y1 >= 0 && y1 < platform::Screen::kMaxHeight) {
      page[y1 * platform::Screen::kWidth + x1] = colour;
    }
    // Tested after the pixel is set, so a line whose ends coincide still draws one pixel.
    if (x1 == x2 && y1 == y2) break;
    // Taken once before both tests, because the first may change err and the second must judge the
    // same pixel.
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

void BM_DrawMapBaseline(benchmark::State& state, const std::string& name) {
  platform::Platform devices = BenchDevices();
  auto st = StationWithMap(devices, name);
  // The scale and factors read below are valid only after this call, and it needs the view that
  // StationWithMap has set.
  ComputeProjection(*st);
  const MapSlot& slot = st->maps.slots[0];
  // Screen pixels per map dot: with a Scale of 50 pixels to the degree and 200 dots to the degree,
  // one dot is 0.25 pixel. The slot's origin is projected once, so each record then costs one
  // multiplication and one addition per axis.
  const float per_dot = st->projection.Scale / slot.SlotDotsPerDegree;
  const float x0 = ProjectX(*st, slot.SlotOriginLon), y0 = ProjectY(*st, slot.SlotOriginLat);
  const float x_per_dot = per_dot * st->projection.XFactor, y_per_dot = per_dot;
  std::vector<std::uint8_t> page(std::size_t(platform::Screen::kWidth) * platform::Screen::kMaxHeight);
  for (auto _ : state) {
    std::memset(page.data(), 0, page.size());
    int colour = -1, last_x = 0, last_y = 0;
    bool first = true;
    // Records count from 1 to SlotRecordCount inclusive; element 0 is not read.
    for (int i = 1; i <= slot.SlotRecordCount; ++i) {
      const int x = slot.SlotX[std::size_t(i)], y = slot.SlotY[std::size_t(i)];
      // An X of 0 marks the start of a feature, and Y then holds its colour, not a position. A
      // colour outside 0 to 15 becomes -1, and the points after it are passed over until the next
      // such record.
      if (x == 0) {
        colour = y >= 0 && y <= 15 ? y : -1;
        first = true;
        continue;
      }
      if (colour < 0) continue;
      // The clamp keeps far-off points within what an int can hold, and keeps the doubled error
      // term in PlainLine from overflowing.
      const int px = int(std::lroundf(std::clamp(x0 + x * x_per_dot, -1.0e6f, 1.0e6f)));
      const int py = int(std::lroundf(std::clamp(y0 + y * y_per_dot, -1.0e6f, 1.0e6f)));
      // A feature's first point is drawn from itself to itself, a single pixel, so that no line
      // joins it to the feature before.
      PlainLine(page.data(), first ? px : last_x, first ? py : last_y, px, py, std::uint8_t(colour));
      last_x = px, last_y = py, first = false;
    }
    benchmark::DoNotOptimize(page.data());
  }
  state.counters["records"] = slot.SlotRecordCount;
}

BENCHMARK_CAPTURE(BM_LoadMap, NM, std::string("NM"))->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);
BENCHMARK_CAPTURE(BM_LoadMap, USA, std::string("USA"))->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);
BENCHMARK_CAPTURE(BM_DrawMap, NM, std::string("NM"))->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);
BENCHMARK_CAPTURE(BM_DrawMapBaseline, NM, std::string("NM"))->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);
BENCHMARK_CAPTURE(BM_DrawMap, USA, std::string("USA"))->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);
BENCHMARK_CAPTURE(BM_DrawMapBaseline, USA, std::string("USA"))->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);

}  // namespace

BENCHMARK_MAIN();
