#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite: once in the
# normal build and once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"

"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" -j"$jobs" --output-on-failure --timeout 300

"$root/scripts/build.sh" "$root/build-asan" -DKIVU_SANITIZE=ON -DKIVU_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" -j"$jobs" --output-on-failure --timeout 600

# The packet decoder's fuzz target, built by clang with libFuzzer, run from its
# seed corpus for a fixed number of inputs (about 2 minutes); new inputs it finds
# go to a scratch copy of the corpus.
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DKIVU_SANITIZE=ON -DKIVU_BENCH=OFF \
  -DKIVU_WITH_SDL=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$root/build-fuzz" -j"$jobs" --target decode_line_fuzz
fuzz_corpus="$root/build-fuzz/decode_corpus"
rm -rf "$fuzz_corpus" && mkdir -p "$fuzz_corpus" && cp "$root"/fuzz/corpus/* "$fuzz_corpus"/
"$root/build-fuzz/decode_line_fuzz" -runs=300000 -seed=1 -max_len=256 "$fuzz_corpus"
