#!/usr/bin/env bash
# Configures and builds the sanitizer tree, build-asan/ (or the directory
# given): clang with AddressSanitizer and UndefinedBehaviorSanitizer at -O1 -g1
# and libFuzzer's instrumentation, so that the one tree holds both the
# sanitized test programs and every fuzz target (scripts/fuzz.sh).  No
# precompiled headers here: a source that misses an #include fails in this tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-asan}"
shift || true
# A tree configured with another compiler (gcc, by scripts/build.sh) is made anew.
if [[ -f "$out/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$out/CMakeCache.txt"; then
  rm -rf "$out"
fi
CC=clang CXX=clang++ "$root/scripts/build.sh" "$out" -DKIVU_SANITIZE=ON -DKIVU_BENCH=OFF -DKIVU_PCH=OFF "$@"
