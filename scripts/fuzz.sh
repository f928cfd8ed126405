#!/usr/bin/env bash
# Runs every libFuzzer target, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer in the sanitizer tree (build-asan/, by
# scripts/build-asan.sh, which the test command has built already): first on
# the inputs it once failed on (fuzz/regressions/<target>/), then from its seed
# corpus (fuzz/corpus/<target>/) for a fixed number of inputs with a fixed
# seed, two targets at a time.  New inputs go to a scratch copy of the corpus;
# an input that fails is kept in build-fuzz/artifacts/<target>/, each target's
# output in build-fuzz/logs/<target>.log.
#
# With FUZZ_SECONDS=N each target runs for N seconds instead, FUZZ_JOBS (the
# number of cores by default) at a time, and keeps what it finds in
# build-fuzz/corpus/<target>/ for the next run (scripts/fuzz-long.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tree="$root/build-asan"
out="$root/build-fuzz"
jobs="${KIVU_JOBS:-$(nproc)}"

KIVU_TARGETS=fuzz_targets "$root/scripts/build-asan.sh" "$tree"

# target, inputs in the short run, longest input.  The short run is the
# test command's: about 20 seconds for the packet decoder on one core while
# the others take turns on a second one.  The long search is
# scripts/fuzz-long.sh (an hour per target by default).
targets=(
  "decode_line 50000 256"
  "config_file 1000 2048"
  "backup_file 2000 4096"
  "map_file 3000 2048"
  "map_list 5000 2048"
  "key_script 100000 512"
  "replay_file 3000 2048"
  "overlay_file 5000 1024"
  "cap_grid 4000 1024"
  "symbol_drawings 300 2048"
  "symbol_names 1000 2048"
  "weather_record 10000 256"
  "df_unit 10000 512"
  "dx_prefixes 5000 4096"
  "dx_cluster 15000 256"
  "nws_file 5000 2048"
  "dx_cluster_node 15000 1024"
  "kiss_decoder 100000 4096"
  "nmea 30000 1024"
)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets' station directories, emptied once every target has ended.
export TMPDIR="$out/tmp"
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR" "$out/logs"

# Runs one target; its output goes to build-fuzz/logs/<target>.log.
fuzz_one() {
  local name="$1" runs="$2" max_len="$3"
  local bin="$tree/${name}_fuzz" log="$out/logs/$name.log" artifacts="$out/artifacts/$name/"
  local regressions="$root/fuzz/regressions/$name"
  mkdir -p "$artifacts"
  {
    if compgen -G "$regressions/*" >/dev/null; then
      "$bin" "$regressions"/* || return 1
    fi
    if [[ -n "${FUZZ_SECONDS:-}" ]]; then
      local corpus="$out/corpus/$name"
      mkdir -p "$corpus" && { cp -n "$root/fuzz/corpus/$name"/* "$corpus"/ || true; }
      "$bin" -max_total_time="$FUZZ_SECONDS" -max_len="$max_len" -artifact_prefix="$artifacts" "$corpus"
    else
      local corpus="$out/scratch_corpus/$name"
      rm -rf "$corpus" && mkdir -p "$corpus" && cp "$root/fuzz/corpus/$name"/* "$corpus"/
      "$bin" -runs="$runs" -seed=1 -max_len="$max_len" -artifact_prefix="$artifacts" "$corpus"
    fi
  } >"$log" 2>&1
}

# Tells how a target ended; false when it failed.
report() {
  local name="$1" status="$2"
  if [[ "$status" -eq 0 ]]; then
    echo "fuzz $name: $(grep -E '^Done [0-9]+ runs' "$out/logs/$name.log" | tail -1)"
    return 0
  fi
  tail -n 60 "$out/logs/$name.log"
  echo "fuzz $name FAILED (log: $out/logs/$name.log); the failing input is in $out/artifacts/$name/:"
  echo "  once mended, copy it to fuzz/regressions/$name/ so that every run tries it again"
  return 1
}

parallel="${FUZZ_JOBS:-$jobs}"
[[ -z "${FUZZ_SECONDS:-}" ]] && parallel=2
failed=0
declare -A running=()
for entry in "${targets[@]}"; do
  read -r name runs max_len <<<"$entry"
  while [[ ${#running[@]} -ge $parallel ]]; do
    wait -n -p done_pid && status=0 || status=$?
    report "${running[$done_pid]}" "$status" || failed=1
    unset "running[$done_pid]"
  done
  fuzz_one "$name" "$runs" "$max_len" &
  running[$!]="$name"
done
while [[ ${#running[@]} -gt 0 ]]; do
  wait -n -p done_pid && status=0 || status=$?
  report "${running[$done_pid]}" "$status" || failed=1
  unset "running[$done_pid]"
done
rm -rf "$TMPDIR"
exit "$failed"
