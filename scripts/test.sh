#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite: once in the
# normal build and once built with AddressSanitizer and UndefinedBehaviorSanitizer;
# then every fuzz target for a short fixed run (scripts/fuzz.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"

"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" -j"$jobs" --output-on-failure --timeout 300

"$root/scripts/build.sh" "$root/build-asan" -DKIVU_SANITIZE=ON -DKIVU_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" -j"$jobs" --output-on-failure --timeout 600

# Every fuzz target, built by clang with libFuzzer, on the inputs it once
# failed on and from its seed corpus for a fixed number of inputs.
"$root/scripts/fuzz.sh"
