#!/usr/bin/env bash
# Rewrites every golden file the tests compare against from what the code
# produces now (the regen-golden target: the tests run with
# KIVU_UPDATE_GOLDEN=1), then lists the golden files that changed.  Look at
# each difference; a changed golden file is committed with a message that
# says why it changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build}"
[ -f "$out/CMakeCache.txt" ] || cmake -S "$root" -B "$out" -DKIVU_BENCH=OFF >/dev/null
cmake --build "$out" -j"${KIVU_JOBS:-6}" --target regen-golden
changed="$(git -C "$root" status --short -- tests)"
if [ -n "$changed" ]; then
  echo "Golden files changed (read each difference before committing it):"
  echo "$changed"
else
  echo "No golden file changed."
fi
