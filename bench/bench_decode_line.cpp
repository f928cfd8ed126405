// Decoding speed of received monitor lines: a mixed log of status texts,
// positions, messages, objects, items, compressed mobile reports, weather,
// rejected headers and a too-long line, from 40 stations, decoded over and
// over by one station whose tables fill and evict as on a busy channel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <utility>
#include <vector>

#include "kivu/model/station.h"
#include "kivu/model/time_stamps.h"
#include "kivu/decode/decode.h"
#include "kivu/decode/message.h"
#include "kivu/decode/object.h"
#include "kivu/decode/position.h"
#include "kivu/decode/status.h"
#include "kivu/decode/tok_e.h"
#include "kivu/station/apply_decoded.h"
#include "bench/fixed_iterations.h"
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

// Decoding alone, against the tables of a station that has heard the log once,
// into one output kept across lines.
void BM_Decode(benchmark::State& state) {
  BenchStation bench;
  const std::vector<std::string> log = MixedLog();
  for (const std::string& line : log) kivu::DecodeLine(bench.st, line);
  const kivu::DecodeContext context = kivu::DecodeContextOf(bench.st);
  std::size_t next = 0;
  kivu::DecodeOutput out;  // kept across lines, as the station keeps it
  for (auto _ : state) {
    kivu::Decode(log[next], context, out);
    benchmark::DoNotOptimize(out);
    next = (next + 1) % log.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Decode);
BENCHMARK(BM_Decode)->Iterations(2000);

// Decoding of one form of the mixed log alone (the argument is its place in
// the log), to see which forms the mixed figure comes from.
void BM_DecodeForm(benchmark::State& state) {
  BenchStation bench;
  const std::vector<std::string> log = MixedLog();
  for (const std::string& line : log) kivu::DecodeLine(bench.st, line);
  const kivu::DecodeContext context = kivu::DecodeContextOf(bench.st);
  const std::string& line = log[static_cast<std::size_t>(state.range(0))];
  kivu::DecodeOutput out;
  for (auto _ : state) {
    kivu::Decode(line, context, out);
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel(line.substr(0, 40));
}
BENCHMARK(BM_DecodeForm)->DenseRange(0, 18)->Apply(FixedIterations);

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
    kivu::ApplyDecoded(bench.st, decoded);
    next = (next + 1) % log.size();
    bench.DropTones();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyDecoded);
BENCHMARK(BM_ApplyDecoded)->Iterations(2000);

// The least any decoder does with a line, for comparison: split at the line
// end, find the header's ">" and ":", copy source and information into an
// 80-column record.
void BM_DecodeBaseline(benchmark::State& state) {
  const std::vector<std::string> log = MixedLog();
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string_view line = log[next];
    const auto end = std::find_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; });
    const std::string_view text = line.substr(0, static_cast<std::size_t>(end - line.begin()));
    const std::size_t gt = text.find('>');
    const std::size_t colon = gt == std::string_view::npos ? gt : text.find(':', gt);
    std::array<char, 80> record;
    record.fill(' ');
    if (colon != std::string_view::npos) {
      std::memcpy(record.data(), text.data(), std::min<std::size_t>(gt, 9));
      const std::string_view info = text.substr(colon + 1, 70);
      std::memcpy(record.data() + 10, info.data(), info.size());
    }
    benchmark::DoNotOptimize(record);
    next = (next + 1) % log.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeBaseline)->Apply(FixedIterations);

// The pure decoders the dispatch hands an accepted packet to, without the
// station: the compressed forms expanded, an item or object rewritten, then
// the message, position and status decoders over the packet as it stands.
void BM_PureDecoders(benchmark::State& state) {
  BenchStation bench;
  const kivu::DecodeContext context = kivu::DecodeContextOf(bench.st);
  std::vector<kivu::PacketLine> accepted;
  for (const std::string& line : MixedLog()) {
    kivu::DecodeOutput out = kivu::Decode(line, context);
    for (const kivu::DecodeEvent& event : out.events) {
      if (std::holds_alternative<kivu::PacketAccepted>(event)) accepted.push_back(std::move(out.packet));
    }
  }
  const kivu::PositionContext position{"221200z", false, false};
  const kivu::StatusContext status{"221200 ", false, true, false};
  std::size_t next = 0;
  kivu::PacketLine pkt;
  for (auto _ : state) {
    pkt = accepted[next];
    pkt.TakeTypes();
    if (pkt.Accept == kivu::kAcceptCompressed) {
      kivu::TokReport tok = kivu::DecodeTokReport(std::string(pkt.Destination()), pkt.line, pkt.InfoPos, "221200z");
      pkt.line = std::move(tok.line);
      pkt.TakeTypes();
    }
    kivu::ExpandCompressed(pkt);
    kivu::RewriteItemOrObject(pkt, "221200z");
    if (pkt.Type1 == ":") {
      benchmark::DoNotOptimize(kivu::DecodeMessageLine(pkt.line, pkt.InfoPos + 1, pkt.SrcCall, "KI0OWN"));
    } else {
      benchmark::DoNotOptimize(kivu::DecodePositionReport(pkt.line, pkt.InfoPos, pkt.SrcCall, position));
      benchmark::DoNotOptimize(kivu::DecodeStatus(pkt, "KB100     221100 NEW", status));
    }
    next = (next + 1) % accepted.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PureDecoders)->Apply(FixedIterations);

}  // namespace

BENCHMARK_MAIN();
