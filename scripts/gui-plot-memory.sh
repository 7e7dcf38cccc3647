#!/usr/bin/env bash
# One plot in a fresh korvex as a person runs it, with the Graph open: the
# process's peak memory over its memory before the plot, per sample, and
# the plot's wall time. Runs under its own virtual screen and window
# manager, on a copy of the build's data folder.
# Usage: scripts/gui-plot-memory.sh BUILD_DIR STOP [EXPRESSION]
#   plots EXPRESSION (default 2x+4) over 1..STOP by 1 and prints
#   "samples=... before_kB=... peak_kB=... bytes_per_sample=... wall_s=...".
#   Compare with STOP=1 for what the program takes without a plot.
# Needs: xvfb openbox xdotool
set -euo pipefail
build=$(cd "$1" && pwd)
stop=$2
expression=${3:-2x+4}
work=$(mktemp -d "${TMPDIR:-/tmp}/korvex-plot-memory-XXXXXX")
export DISPLAY=:${KORVEX_GUI_DISPLAY:-48}
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

mkdir -p "$work/data/bin"
cp -r "$build/bin/." "$work/data/bin/"
sed -i '1s/.*/0/' "$work/data/bin/other.ini"  # no start screen
sed -i "2s/.*/1/;3s/.*/$stop/;4s/.*/1/" "$work/data/bin/plot.ini"
"$build/korvex" --data-dir "$work/data" >/dev/null 2>&1 &
korvex=$!
pids+=("$korvex")
for _ in $(seq 100); do xdotool search --name '^Korvex$' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 3  # past the splash
timeout 5 xdotool windowactivate --sync "$(xdotool search --name '^Korvex$' | head -1)" 2>/dev/null || true
status_kb() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$korvex/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$korvex/stat"; }
before=$(status_kb VmRSS)

xdotool key alt+p
xdotool type --delay 40 "$expression"
xdotool key Return
sleep 0.3
started=$(date +%s.%N)
xdotool key Return  # Solve
# The plot has ended once the program stays idle for a second and a half.
previous=$(cpu_ticks)
idle=0
while ((idle < 3)); do
  sleep 0.5
  now=$(cpu_ticks)
  if ((now - previous < 5)); then idle=$((idle + 1)); else idle=0; fi
  previous=$now
done
ended=$(date +%s.%N)
peak=$(status_kb VmHWM)
awk -v n="$stop" -v b="$before" -v p="$peak" -v s="$started" -v e="$ended" 'BEGIN {
  printf "samples=%d before_kB=%d peak_kB=%d bytes_per_sample=%.1f wall_s=%.2f\n",
         n, b, p, (p - b) * 1024 / n, e - s - 1.5 }'
