// Text output: the station's echo of a heard line, 74 columns printed over
// the bottom row again and again, through the 8x14 console font.  The
// baseline is the least such an echo can cost: the 74 characters and their
// colours copied into an 80-column row.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "bench/fixed_iterations.h"
#include "shared/platform/font.h"
#include "shared/platform/screen.h"

namespace {

using platform::Screen;

// Eight different 74-column lines, so that most cells change from one echo to the next.
std::vector<std::string> EchoLines() {
  const char* heard[] = {
      "N5XYZ-9>KIVU,WIDE2-1:!3504.50N/10631.20W>Mobile on I-25 northbound",
      "KD5ABC>KIVU,KB5DEF*,WIDE2:@221200z3512.34N/10645.67W_180/005g010t045",
      "W5ABQ-1>BEACON:;LEAVITT  *221200z3505.00N/10640.00W-Meeting tonight",
      "K5NM-4>KIVU:=3455.12N/10612.34W#PHG5360 Sandia Crest digipeater",
      "AB5CD>KIVU::N5XYZ-9  :Are you coming to the hamfest?{12",
      "KE5QRS-7>KIVU,WIDE1-1:`|c^l!j>/]\"4-}146.520MHz=",
      "N5ZZZ>KIVU:>221200zOn the air from the mesa",
      "WB5TTT-2>KIVU,TCPIP*:!3510.00N/10700.00W&Gateway",
  };
  std::vector<std::string> lines;
  for (const char* h : heard) {
    std::string line(h);
    line.resize(74, ' ');
    lines.push_back(line);
  }
  return lines;
}

std::shared_ptr<const platform::Font> Font14(benchmark::State& state) {
  std::string error;
  auto font = platform::Font::LoadSystem(14, &error);
  if (!font) state.SetLabel("no font: cells only");
  return font;
}

// Prints the echo; shown: reads the page after each, as a window showing
// every echo would (otherwise nothing reads the pixels in between).
void BM_Echo(benchmark::State& state, bool shown) {
  Screen screen(Font14(state), nullptr);
  const auto lines = EchoLines();
  std::size_t i = 0;
  for (auto _ : state) {
    screen.locate(25, 1);
    screen.color(int(i % 7) + 9, 0);
    screen.print(lines[i++ % lines.size()]);
    if (shown) benchmark::DoNotOptimize(screen.page_pixels(0));
  }
  benchmark::DoNotOptimize(screen.page_pixels(0));
  state.SetItemsProcessed(std::int64_t(state.iterations()) * 74);
}
BENCHMARK_CAPTURE(BM_Echo, BottomRow, false)->Apply(FixedIterations);
BENCHMARK_CAPTURE(BM_Echo, BottomRowShown, true)->Apply(FixedIterations);

// Baseline: the 74 characters and their colours stored into an 80-column row.
void BM_EchoBaseline(benchmark::State& state) {
  struct Cell {
    std::uint8_t ch, fg, bg;
  };
  std::array<Cell, 80> row{};
  const auto lines = EchoLines();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& line = lines[i % lines.size()];
    const auto fg = std::uint8_t(i % 7 + 9);
    ++i;
    for (std::size_t c = 0; c < line.size(); ++c) row[c] = Cell{std::uint8_t(line[c]), fg, 0};
    benchmark::DoNotOptimize(row.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * 74);
}
BENCHMARK(BM_EchoBaseline)->Apply(FixedIterations);

}  // namespace

BENCHMARK_MAIN();
