#!/usr/bin/env bash
# Measures the frames a second camroom relays to the stand-in host, from the stand-in SDK's
# callback to the host's window, at 320x240 (passed) and 640x480 (scaled). The SDK delivers
# frames as fast as each synchronous send returns.
# Run it with a desktop around it:  scripts/with-desktop tools/videohost/measure-throughput.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/lib.sh"
bin="$root/build/$SUITE_WINDOWS_PRESET/camroom"
work="$bin/measure"
mkdir -p "$work"
winpath() { echo "Z:${1//\//\\}"; }
seconds=${MEASURE_SECONDS:-5}
for size in "320 240" "640 480"; do
  set -- $size
  printf 'login 4321\nmember 2001\nframe %s %s\nfps 0\n' "$1" "$2" > "$work/scenario.txt"
  printf 'start 4321 pw 10.0.0.5 8906 1 0\nwait 300\nenter 1\nwait %s\nleave 1\nwait 100\nexit\n' $((seconds * 1000)) > "$work/script.txt"
  rm -f "$work/events.log"
  BRAC_SCENARIO=$(winpath "$work/scenario.txt") \
    wine "$bin/videohost.exe" --relay "$(winpath "$bin/camroom.exe")" \
      --events "$(winpath "$work/events.log")" --script "$(winpath "$work/script.txt")" >/dev/null 2>&1 || true
  # Skip the first half second (the relay and the SDK warming up).
  awk -v size="$1x$2" '
    $1 == "event" && $3 == "type=1" { t[n++] = $2 }
    END {
      start = 0; while (start < n && t[start] - t[0] < 500) start++
      if (n - start < 2) { printf "%s: too few frames (%d)\n", size, n; exit 1 }
      span = (t[n-1] - t[start]) / 1000.0
      printf "%s: %d frames relayed, %.1f frames a second\n", size, n, (n - 1 - start) / span
    }' "$work/events.log"
done
