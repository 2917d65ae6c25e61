#!/usr/bin/env bash
# Runs inside xvfb-run: Panorel against the real Taskrunner running the
# compiled house, with "STARTVIEW=Wohnzimmer"; waits for the view window
# "Wohnzimmer" and keeps its screenshot. The main window stays open beside
# it. Panorel's callback server takes the fixed port given (the test holds
# a resource lock on it); the engine takes a free one.
#   views-taskrunner-shot.sh BIN_DIR SOURCE_DIR SHOT CALLBACK_PORT
set -euo pipefail
bin=$1 src=$2 shot=$3 callback=$4

work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Velmorandi/Panorel" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$work/engine"
chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p "$(dirname "$shot")"

house="$work/engine/Act_File.\$\$\$"
sed 's/PORT/0/' "$src/engine/services/tests/fixtures/visu-house/Act_File.\$\$\$" > "$house"
"$bin/OVCompile" "$house" "$src/compiler/tests/fixtures/lang/" > "$work/compile.txt" 2>&1
(cd "$work/engine" && ASAN_OPTIONS=detect_leaks=0 exec "$bin/Taskrunner" Act_File.KEX NOHDW > out.txt 2>&1) &
pids+=($!)
port=
for _ in $(seq 1 200); do
  port=$(ss -ltnpH 2>/dev/null | awk -v p="pid=${pids[0]}," 'index($0, p) { n = split($4, a, ":"); print a[n]; exit }')
  [ -n "$port" ] && break
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "Taskrunner does not listen:" >&2
  cat "$work/engine/out.txt" >&2
  exit 1
fi

printf '; Panorel\\CONNECT\nAUTOCON=1\nIPADRC=127.0.0.1\nIPPORTC=%s\nIPPORTO=%s\nALIVECHECK=1\n' "$port" "$callback" \
  > "$XDG_CONFIG_HOME/Velmorandi/Panorel/CONNECT.ini"
printf '; Panorel\\STARTVAL\nDIRBMP=%s/\nSTARTVIEW=Wohnzimmer\n' "$XDG_DATA_HOME" \
  > "$XDG_CONFIG_HOME/Velmorandi/Panorel/STARTVAL.ini"
# The engine executes its program a moment after it listens.
sleep 2

export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
"$bin/Panorel" > "$work/panorel.txt" 2>&1 &
pids+=($!)

id=
for _ in $(seq 1 200); do
  if ! kill -0 "${pids[1]}" 2>/dev/null; then
    echo "Panorel ended:" >&2
    cat "$work/panorel.txt" >&2
    exit 1
  fi
  id=$(LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | awk 'index($0, "\"Wohnzimmer\":") { print $1; exit }')
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && break
  id=
  sleep 0.1
done
if [ -z "$id" ]; then
  echo "no window titled \"Wohnzimmer\"; windows:" >&2
  xwininfo -root -tree >&2 || true
  cat "$work/panorel.txt" "$work/engine/out.txt" >&2
  exit 1
fi

size=$(xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
if [ "$size" != "800x600" ]; then
  echo "window \"Wohnzimmer\" is $size, expected 800x600" >&2
  exit 1
fi
colours=0
for _ in $(seq 1 30); do
  sleep 0.2
  import -window "$id" "$shot" 2>/dev/null || continue
  colours=$(convert "$shot" -format '%k' info: 2>/dev/null || echo 0)
  [ "$colours" -ge 16 ] && break
done
if [ "$colours" -lt 16 ]; then
  echo "window \"Wohnzimmer\" looks blank ($colours colours) in $shot" >&2
  exit 1
fi
echo "window \"Wohnzimmer\" $size, $colours colours: $shot"
