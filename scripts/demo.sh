#!/usr/bin/env bash
# Installs what is needed, builds, and starts kivu on the bundled demo station
# with the TNC emulator replaying the demo traffic on COM1.  Without a display
# it makes a headless run instead and writes a screenshot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" >/dev/null
home="${KIVU_HOME:-$HOME/.kivu}"
mkdir -p "$home"
[ -f "$home/DEMOTRAF.TXT" ] || cp "$root/data/station/DEMOTRAF.TXT" "$home/"
traffic="sim:$home/DEMOTRAF.TXT"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/kivu" --home "$home" --com1 "$traffic" "$@"
fi
shot="$root/build/demo.png"
echo "no display: running the demo station headless for two simulated minutes"
"$root/build/kivu" --headless --home "$home" --com1 "$traffic" \
  --keys "$root/tests/scripts/demo_keys.txt" --linger 120 --shot "$shot" "$@"
echo "screenshot of the station's screen: $shot"
