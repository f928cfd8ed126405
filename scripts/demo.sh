#!/usr/bin/env bash
# Installs what is needed, builds, and starts kivu on the demo station with the
# TNC emulator replaying the demo traffic on COM1.  Without a display it makes
# a headless run instead and writes a screenshot.  The demo station has a
# station directory of its own (build/demo-station), set up with the demo's
# configuration from data/demo; your own station directory is never touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" >/dev/null
home="$root/build/demo-station"
mkdir -p "$home"
[ -s "$home/CFIG790.KIV" ] || cp "$root/data/demo/CFIG790.KIV" "$home/"
traffic="sim:$root/data/demo/DEMOTRAF.TXT?tx=$home/DEMOTRAF.tx"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/kivu" --home "$home" --com1 "$traffic" "$@"
fi
shot="$root/build/demo.png"
echo "no display: running the demo station headless for two simulated minutes"
"$root/build/kivu" --headless --home "$home" --com1 "$traffic" \
  --keys "$root/tests/scripts/demo_keys.txt" --linger 20 --shot "$shot" "$@"
echo "screenshot of the station's screen: $shot"
