#!/usr/bin/env bash
# Configures and builds into build/ (or the directory given), with Ninja when
# it is installed, KIVU_JOBS jobs at a time (the number of cores by default);
# KIVU_TARGETS names the targets to build instead of all.  Optimised, with
# line tables for debug information and precompiled standard headers
# (cmake/FastBuild.cmake).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build}"
shift || true
generator=()
if [[ ! -f "$out/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$out" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIVU_LINE_TABLES=ON -DKIVU_PCH=ON "$@" >/dev/null
cmake --build "$out" -j"${KIVU_JOBS:-$(nproc)}" ${KIVU_TARGETS:+--target $KIVU_TARGETS}
