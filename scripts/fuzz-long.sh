#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS seconds (an hour by default),
# FUZZ_JOBS at a time (the number of cores by default), each from the corpus
# it has grown in build-fuzz/corpus/<target>/ so far.  A failing input is
# kept in build-fuzz/artifacts/<target>/.
set -euo pipefail
FUZZ_SECONDS="${FUZZ_SECONDS:-3600}" exec "$(dirname "$0")/fuzz.sh"
