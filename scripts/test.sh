#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite: once in the
# normal build (build/) and once in the sanitizer tree (build-asan/: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, which holds the fuzz targets
# too); then every fuzz target for a short fixed run (scripts/fuzz.sh).
# Each stage ends with a line of its wall time and the CPU time (user +
# system) it took, and the last lines sum them up.  KIVU_JOBS sets the jobs
# of the builds and the tests (the number of cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
export KIVU_JOBS="${KIVU_JOBS:-$(nproc)}"
jobs="$KIVU_JOBS"

# CPU time (user + system) of every finished child of this shell so far, in clock ticks.
cpu_ticks() {
  local stat
  read -ra stat </proc/$$/stat
  echo $((stat[15] + stat[16]))
}
hz="$(getconf CLK_TCK)"
# One line: NAME, then the wall and CPU time since the given start time and tick count.
took() {
  awk -v n="$1" -v a="$2" -v b="$EPOCHREALTIME" -v c="$(($(cpu_ticks) - $3))" -v hz="$hz" \
    'BEGIN { printf "%-16s %7.1f s wall %8.1f s CPU\n", n, b - a, c / hz }'
}
summary=()
# Runs a stage and tells how long it took.
stage() {
  local name="$1" start="$EPOCHREALTIME" ticks
  ticks="$(cpu_ticks)"
  shift
  "$@"
  summary+=("$(took "stage $name" "$start" "$ticks")")
  echo "${summary[-1]}"
}
begin="$EPOCHREALTIME"
begin_ticks="$(cpu_ticks)"

stage build "$root/scripts/build.sh" "$root/build"
stage ctest ctest --test-dir "$root/build" -j"$jobs" --output-on-failure --timeout 300

stage build-asan "$root/scripts/build-asan.sh" "$root/build-asan"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
stage ctest-asan ctest --test-dir "$root/build-asan" -j"$jobs" --output-on-failure --timeout 600

# Every fuzz target, built in the sanitizer tree, on the inputs it once failed
# on and from its seed corpus for a fixed number of inputs.
stage fuzz "$root/scripts/fuzz.sh"

printf '%s\n' "${summary[@]}"
took "all ($jobs jobs)" "$begin" "$begin_ticks"
