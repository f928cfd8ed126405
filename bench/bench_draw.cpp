// Drawing speed of one map frame: 3000 map segments (random, many partly off
// the screen, some dashed) and 94 station symbols (a few lines, a small circle
// and a fill, about 12x12 pixels each).  One iteration is one frame.  The
// short segments are a map's usual ones: a few pixels each, chained, wholly on
// the page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/fixed_iterations.h"

#include "shared/platform/font.h"
#include "shared/platform/screen.h"

namespace {

using platform::LineMode;
using platform::Screen;

struct Segment {
  int x1, y1, x2, y2, colour;
  std::uint16_t mask;
};

struct Symbol {
  int x, y, colour;
};

std::vector<Segment> MapSegments() {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> x(-400, 1040), y(-250, 600), step(-60, 60), colour(1, 15);
  std::vector<Segment> segments;
  for (int i = 0; i < 3000; ++i) {
    const int x1 = x(random), y1 = y(random);
    const bool dashed = i % 5 == 0;
    segments.push_back({x1, y1, x1 + step(random), y1 + step(random), colour(random), dashed ? std::uint16_t(0xF0F0) : std::uint16_t(0xFFFF)});
  }
  return segments;
}

// Chained steps of up to 4 pixels each way, kept on the page, a fifth dashed.
std::vector<Segment> ShortSegments() {
  std::mt19937 random(4321);
  std::uniform_int_distribution<int> step(-4, 4), colour(1, 15);
  std::vector<Segment> segments;
  int x = 320, y = 175;
  for (int i = 0; i < 3000; ++i) {
    const int x2 = std::clamp(x + step(random), 0, Screen::kWidth - 1);
    const int y2 = std::clamp(y + step(random), 0, Screen::kMaxHeight - 1);
    const bool dashed = i % 5 == 0;
    segments.push_back({x, y, x2, y2, colour(random), dashed ? std::uint16_t(0x00FF) : std::uint16_t(0xFFFF)});
    x = x2, y = y2;
  }
  return segments;
}

std::vector<Symbol> StationSymbols() {
  std::mt19937 random(99);
  std::uniform_int_distribution<int> x(8, 630), y(8, 340), colour(1, 14);
  std::vector<Symbol> symbols;
  for (int i = 0; i < 94; ++i) symbols.push_back({x(random), y(random), colour(random)});
  return symbols;
}

void DrawSegments(Screen& screen, const std::vector<Segment>& segments) {
  for (const auto& s : segments) screen.line(s.x1, s.y1, s.x2, s.y2, s.colour, LineMode::kLine, s.mask);
}

// A house-like figure: a box with a roof, a round window, the walls filled.
void DrawSymbols(Screen& screen, const std::vector<Symbol>& symbols) {
  for (const auto& s : symbols) {
    screen.line(s.x - 6, s.y - 2, s.x + 6, s.y + 6, 15, LineMode::kBox);
    screen.line(s.x - 6, s.y - 2, s.x, s.y - 6, 15);
    screen.line(s.x, s.y - 6, s.x + 6, s.y - 2, 15);
    screen.circle(s.x, s.y + 2, 2, 15, 0, 2 * 3.14159265358979, 1.0);
    screen.paint(s.x - 4, s.y + 4, s.colour, 15);
  }
}

void SegmentFrames(benchmark::State& state, const std::vector<Segment>& segments) {
  Screen screen(nullptr, nullptr);
  for (auto _ : state) {
    DrawSegments(screen, segments);
    benchmark::DoNotOptimize(screen.active_pixels());
  }
}

void BM_MapSegments(benchmark::State& state) { SegmentFrames(state, MapSegments()); }
BENCHMARK(BM_MapSegments)->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);

void BM_ShortSegments(benchmark::State& state) { SegmentFrames(state, ShortSegments()); }
BENCHMARK(BM_ShortSegments)->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);

void BM_StationSymbols(benchmark::State& state) {
  Screen screen(nullptr, nullptr);
  const auto symbols = StationSymbols();
  for (auto _ : state) {
    DrawSymbols(screen, symbols);
    benchmark::DoNotOptimize(screen.active_pixels());
  }
}
BENCHMARK(BM_StationSymbols)->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);

void BM_MapFrame(benchmark::State& state) {
  Screen screen(nullptr, nullptr);
  const auto segments = MapSegments();
  const auto symbols = StationSymbols();
  for (auto _ : state) {
    screen.cls();
    DrawSegments(screen, segments);
    DrawSymbols(screen, symbols);
    benchmark::DoNotOptimize(screen.active_pixels());
  }
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);

// A full text page: 25 rows of 80 characters through the 8x14 font.
void BM_TextPage(benchmark::State& state) {
  std::string error;
  Screen screen(platform::Font::LoadSystem(14, &error), nullptr);
  const std::string row(80, 'W');
  for (auto _ : state) {
    for (int r = 1; r <= 25; ++r) {
      screen.locate(r, 1);
      screen.print(row);
    }
    benchmark::DoNotOptimize(screen.active_pixels());
  }
  if (!error.empty()) state.SetLabel("no font: cells only");
}
BENCHMARK(BM_TextPage)->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);

void BM_VisibleRgb(benchmark::State& state) {
  Screen screen(nullptr, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(screen.visible_rgb());
}
BENCHMARK(BM_VisibleRgb)->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);

}  // namespace

BENCHMARK_MAIN();
