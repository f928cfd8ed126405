#!/usr/bin/env bash
# Regenerates the bundled maps (data/station/MAPS) and map lists
# (data/station/MAPLISTS) from the npm packages us-atlas and world-atlas.
# Usage: tools/mapconv/make-maps.sh [BUILD_DIR]   (BUILD_DIR holds mapconv; default build)
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$src/build}"
[ -x "$build/mapconv" ] || cmake --build "$build" --target mapconv
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && npm pack --silent us-atlas@3.0.1 world-atlas@2.0.2 >/dev/null)
mkdir -p "$tmp/us" "$tmp/world"
tar -xzf "$tmp"/us-atlas-*.tgz -C "$tmp/us" --strip-components=1
tar -xzf "$tmp"/world-atlas-*.tgz -C "$tmp/world" --strip-components=1
python3 "$src/tools/mapconv/bundled_maps.py" "$build/mapconv" "$tmp/us" "$tmp/world" "$src/data/station"
