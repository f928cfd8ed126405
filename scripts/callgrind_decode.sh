#!/usr/bin/env bash
# Instructions per received line of bench_decode_line under callgrind: the
# whole receive step (DecodeLine), the pure decoding (Decode) and the applying
# (ApplyDecoded), each over a fixed 2000 lines, counted inside the function
# alone (--toggle-collect) so that the set-up is left out.
#   bash scripts/callgrind_decode.sh [BUILD_DIR]   (a build with -DKIVU_BENCH=ON)
set -euo pipefail
build=${1:-build-bench}
bench=$build/bench_decode_line
out=$(mktemp -d)
count() {  # benchmark filter, function to count inside
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect="$2" \
    "$bench" --benchmark_filter="$1/iterations:2000" >/dev/null 2>"$out/log"
  local ir
  ir=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/log")
  echo "$1: $((ir / 2000)) instructions per line ($ir for 2000 lines)"
}
count BM_DecodeLine 'kivu::DecodeLine(*'
count BM_Decode 'kivu::Decode(*'
count BM_ApplyDecoded 'kivu::ApplyDecoded(*'
rm -rf "$out"
