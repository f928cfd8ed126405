// Decoding speed of received monitor lines: a mixed log of status texts,
// positions, messages, objects, items, compressed mobile reports, weather,
// rejected headers and a too-long line, from 40 stations, decoded over and
// over by one station whose tables fill and evict as on a busy channel.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kivu/model/station.h"
#include "kivu/model/time_stamps.h"
#include "kivu/decode/decode.h"
#include "kivu/station/apply_decoded.h"
#include "kivu/station/decode_line.h"
#include "shared/platform/platform.h"
#include "tests/kivu/link/headless_devices.h"
#include "kivu/ui/ui_connect.h"

namespace {

std::vector<std::string> MixedLog() {
  const std::vector<std::string> forms = {
      "{C}>KIVU,RELAY*,WIDE:>Net tonight at 8pm on the repeater",
      "{C}>KIVU:!4500.00N/09300.00W-position with a comment",
      "{C}>KIVU,RELAY:!4500.00N/09300.00W>090/045 mobile on the road",
      "{C}>KIVU,WIDE:[EN34fx]grid square on 20 metres",
      "{C}>KIVU,WIDE*:@221200z4500.00N/09300.00W_220/004g005t077",
      "{C}>KIVU:!!0040009C030200152794000001F4000000000000",
      "{C}>KIVU:*A108500000012",
      "{C}>KIVU:_12221200c220s004g005t077",
      "{C}>KIVU::KI0OTHER :hello there{12",
      "{C}>KIVU::BLN1     :club meeting tonight{a",
      "{C}>KIVU::KI0OWN   :?KIVUP",
      "{C}>KIVU:;AIDSTN   *221200z4500.00N/09300.00W-First aid",
      "{C}>KIVU:)WATER!4500.00N/09300.00W-Water stop",
      "{C}>S32UVT,WIDE:`c51l#<>/]\"4-}",
      "{C}>XYZZY:>to an unknown destination",
      "{C}>ID:{C}/R RELAY/D",
      "{C}>KIVU:T#001,100,200,300,400,500,00000000",
      "p1 {C}>BEACON:Club station on 146.52",
      "{C}>KIVU:>" + std::string(130, 'x'),
  };
  std::vector<std::string> log;
  for (int station = 0; station < 40; ++station) {
    const std::string call = "KB" + std::to_string(100 + station);
    std::string line = forms[static_cast<std::size_t>(station) % forms.size()];
    for (std::size_t at; (at = line.find("{C}")) != std::string::npos;) line.replace(at, 3, call);
    log.push_back(line);
  }
  return log;
}

// A station receiving on the map page, its tables empty but for the own call.
struct BenchStation {
  BenchStation() : dir(MakeDir()), devices(kivu::testing::HeadlessDevices(dir)), st(*devices) {
    kivu::ConnectUi(st);
    st.tables.PosList[0].assign("KI0OWN    @******/4500.00N/09300.00W-");
    st.screen.CurrentPage = kivu::Page::kMap;
    kivu::StampTime(st.stamps, devices->clock, 0, false);
  }
  ~BenchStation() { std::filesystem::remove_all(dir); }
  static std::filesystem::path MakeDir() {
    char dir_template[] = "/tmp/kivu-bench-XXXXXX";
    return mkdtemp(dir_template);
  }
  void DropTones() {
    auto& tones = static_cast<platform::ToneLog&>(*devices->speaker).tones;
    if (tones.size() > 4096) tones.clear();
  }
  std::filesystem::path dir;
  std::unique_ptr<platform::Platform> devices;
  kivu::Station st;
};

void BM_DecodeLine(benchmark::State& state) {
  BenchStation bench;
  const std::vector<std::string> log = MixedLog();
  std::size_t next = 0;
  for (auto _ : state) {
    kivu::DecodeLine(bench.st, log[next]);
    next = (next + 1) % log.size();
    bench.DropTones();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeLine);
BENCHMARK(BM_DecodeLine)->Iterations(2000);

// Decoding alone, against the tables of a station that has heard the log once.
void BM_Decode(benchmark::State& state) {
  BenchStation bench;
  const std::vector<std::string> log = MixedLog();
  for (const std::string& line : log) kivu::DecodeLine(bench.st, line);
  const kivu::DecodeContext context = kivu::DecodeContextOf(bench.st);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kivu::Decode(log[next], context));
    next = (next + 1) % log.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Decode);
BENCHMARK(BM_Decode)->Iterations(2000);

// Applying alone: each line is decoded afresh against the station as it
// stands (decoding reads its tables), outside the measured time.
void BM_ApplyDecoded(benchmark::State& state) {
  BenchStation bench;
  const std::vector<std::string> log = MixedLog();
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kivu::DecodeOutput decoded = kivu::Decode(log[next], kivu::DecodeContextOf(bench.st));
    bench.st.decode.LastLabel = "Hrd:";
    state.ResumeTiming();
    kivu::ApplyDecoded(bench.st, std::move(decoded));
    next = (next + 1) % log.size();
    bench.DropTones();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyDecoded);
BENCHMARK(BM_ApplyDecoded)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
