// The map editor on the largest bundled map (NM, by records): taking the
// file's bytes into the editor's model, drawing it at its own centre and
// range, and saving it through FILES-SAVE in each encoding to a scratch
// station directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "etcher/editor.h"
#include "etcher/file_commands.h"
#include "etcher/map_view.h"
#include "shared/platform/platform.h"

namespace {

namespace fs = std::filesystem;

// The path comes from the source path the compiler was given. If that was the relative
// "bench/bench_etcher.cpp", this becomes "data/station", and the benchmark must then run from the
// directory the build used.
const fs::path kStationDir = fs::path(__FILE__).parent_path().parent_path() / "data/station";

// A scratch station directory, removed at exit.
struct Scratch {
  Scratch() {
    // mkdtemp writes the chosen name over the X's, so the template must be a writable array and
    // not a string literal.
    char name[] = "/tmp/bench-etcher-XXXXXX";
    dir = mkdtemp(name);
    fs::create_directories(dir / "MAPS");
  }
  ~Scratch() { fs::remove_all(dir); }
  fs::path dir;
};

std::unique_ptr<platform::Platform> BenchDevices(const fs::path& station_dir) {
  auto devices = std::make_unique<platform::Platform>(platform::Clock::Simulated(0));
  devices->screen = std::make_unique<platform::Screen>(nullptr, nullptr);
  devices->screen->screen_mode(9);
  devices->keyboard = std::make_unique<platform::QueueKeyboard>();
  devices->speaker = std::make_unique<platform::ToneLog>(&devices->clock);
  devices->mouse = std::make_unique<platform::NoMouse>();
  devices->frontend = std::make_unique<platform::HeadlessFrontend>();
  devices->files = std::make_unique<platform::StationFiles>(station_dir);
  // The printer is built on the station files, so the files must be set before it.
  devices->printer = std::make_unique<platform::Printer>(*devices->files);
  return devices;
}

std::string MapBytes(const std::string& name) {
  std::string bytes;
  platform::StationFiles(kStationDir).read_file("MAPS\\" + name + ".MAP", &bytes);
  return bytes;
}

void BM_EtcherLoad(benchmark::State& state) {
  const std::string bytes = MapBytes("NM");
  etcher::MapModel model;
  etcher::View view;
  // One model and one view take every load, so from the second iteration on the time includes
  // replacing the map that the previous load left.
  for (auto _ : state) benchmark::DoNotOptimize(etcher::TakeMap(model, view, bytes));
  state.counters["records"] = model.PointCount();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_EtcherDraw(benchmark::State& state) {
  auto devices = BenchDevices(kStationDir);
  auto ed = std::make_unique<etcher::Editor>(*devices);
  // The map is taken once, outside the loop, which also sets the view that each DrawMap uses.
  etcher::TakeMap(ed->model, ed->view, MapBytes("NM"));
  for (auto _ : state) etcher::DrawMap(*ed);
  state.counters["records"] = ed->model.PointCount();
}

// FILES-SAVE: the encoding key, Enter for the file name, the file written.
void BM_EtcherSave(benchmark::State& state, const std::string& encoding_key) {
  // Declared first so that it is destroyed last: the directory goes only after the editor and the
  // devices that work in it.
  Scratch scratch;
  auto devices = BenchDevices(scratch.dir);
  // The cast holds because BenchDevices installs a QueueKeyboard.
  auto* keys = static_cast<platform::QueueKeyboard*>(devices->keyboard.get());
  auto ed = std::make_unique<etcher::Editor>(*devices);
  etcher::TakeMap(ed->model, ed->view, MapBytes("NM"));
  ed->model.MapFileName = "\\MAPS\\NM.MAP";
  for (auto _ : state) {
    // Both answers are queued before the call because SaveMap asks for them while it runs. Each
    // save needs its own pair.
    keys->push(encoding_key);
    keys->push("\r");
    if (!etcher::SaveMap(*ed)) state.SkipWithError("the save failed");
  }
  // Each iteration writes the same file, so this is the size of one saved map in the chosen
  // encoding, not a total.
  state.counters["bytes"] = static_cast<double>(fs::file_size(scratch.dir / "MAPS/NM.MAP"));
}

BENCHMARK(BM_EtcherLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EtcherDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EtcherSave, Normal, std::string("N"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EtcherSave, Compressed, std::string("C"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EtcherSave, LineFormat, std::string("L"))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
