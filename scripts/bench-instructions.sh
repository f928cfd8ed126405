#!/usr/bin/env bash
# Instructions per iteration of benchmarks, counted by callgrind, so that a
# busy machine does not change the figure:
#   scripts/bench-instructions.sh build/bench_text 'BM_Echo.*' [iterations]
# Each benchmark the filter matches runs twice under callgrind, with N and 2N
# iterations; the difference divided by N leaves out start-up and set-up.
set -euo pipefail
bench="$1" filter="$2" n="${3:-200}"
list="$("$bench" --benchmark_list_tests=true --benchmark_filter="$filter")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
count() {
  KIVU_BENCH_ITERATIONS="$2" valgrind --tool=callgrind --callgrind-out-file="$scratch/out" \
    "$bench" --benchmark_filter="^$1(/iterations:[0-9]+)?\$" >/dev/null 2>"$scratch/log"
  sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p' "$scratch/log"
}
while read -r name; do
  [[ -z "$name" ]] && continue
  one="$(count "$name" "$n")" two="$(count "$name" $((2 * n)))"
  printf '%-40s %12d instructions per iteration\n' "$name" $(((two - one) / n))
done <<<"$list"
