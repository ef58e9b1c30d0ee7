#!/usr/bin/env bash
# Takes the README's picture of the main window: the program on a virtual display (Xvfb, with
# openbox when installed) with a fresh home folder, the first-start notice accepted, the starting
# load computed by the start-up, the main window saved as a PNG.
#   scripts/screenshot.sh [OUT.png]      (default docs/main_window.png; build first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/main_window.png}
program=$root/build/dravenhol
[[ -x $program ]] || { echo "build the program first (scripts/build.sh)" >&2; exit 1; }

missing=()
for package in xvfb xdotool imagemagick; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

home=$(mktemp -d)
display=:$((70 + RANDOM % 20))
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$home"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export LANG=C.UTF-8
sleep 1
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
fi
"$program" >"$home/program.log" 2>&1 &
pids+=($!)

# The notice of the first start: tick "Yes, I ... accept it" (Alt+Y), then Continue (Alt+C).
notice=$(timeout 30 xdotool search --sync --onlyvisible --name "Notice" | head -1)
xdotool windowactivate --sync "$notice" 2>/dev/null || xdotool windowfocus --sync "$notice"
sleep 0.5
xdotool key --window "$notice" alt+y
sleep 0.3
xdotool key --window "$notice" alt+c
# The start-up computes the starting load and shows the results; the red notice over the
# estimates ends after five seconds.
sleep 8
# The main window is the largest window on the screen; the child windows lie inside it.
main="" area=0
for id in $(xdotool search --onlyvisible --name "Dravenhol"); do
  eval "$(xdotool getwindowgeometry --shell "$id")"
  if ((WIDTH * HEIGHT > area)); then area=$((WIDTH * HEIGHT)) main=$id; fi
done
mkdir -p "$(dirname "$out")"
import -window "${main:-root}" "$out"
echo "wrote $out"
