#pragma once
// With KIVU_BENCH_ITERATIONS=N every benchmark that applies FixedIterations
// runs exactly N iterations, once: the form in which callgrind counts the
// instructions of one iteration (scripts/bench-instructions.sh).
#include <benchmark/benchmark.h>

#include <cstdlib>

inline void FixedIterations(benchmark::internal::Benchmark* b) {
  if (const char* n = std::getenv("KIVU_BENCH_ITERATIONS")) b->Iterations(std::atoll(n));
}
