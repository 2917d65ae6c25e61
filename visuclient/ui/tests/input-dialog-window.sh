#!/usr/bin/env bash
# Runs under an X server of its own (cmake/xvfb.sh): Panorel against the real Taskrunner (set up by
# start-engine-for-views.sh) shows its start view "Wohnzimmer"; a click on
# the lamp's text frame opens the input form "Eingabe", whose screenshot is
# kept; the state text typed there reaches the engine (getvarvali).
#   input-dialog-window.sh PANOREL SHOT
set -euo pipefail
program=$1
shot=$2

. "$(dirname "${BASH_SOURCE[0]}")/../../../cmake/fresh-home.sh"
# Without the list view, which would cover the lamp's text frame.
views_house_sed='/^-[A-Za-z]*=/d'
. "$(dirname "${BASH_SOURCE[0]}")/start-engine-for-views.sh"
export QT_QPA_PLATFORM=xcb

engine_value() {
  python3 -c 'import sys, xmlrpc.client
a = xmlrpc.client.ServerProxy("http://127.0.0.1:" + sys.argv[1]).getvarvali(int(sys.argv[2]))
print(a[0] if isinstance(a, list) else a)' "$views_port" "$1"
}

# Empty while the tree walk fails (a window went while it was read).
window_of() {
  LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\":" 'index($0, t) { print $1; exit }' || true
}

wait_window() {
  local id=
  for _ in $(seq 1 200); do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "Panorel ended:" >&2
      cat "$work/out.txt" >&2
      exit 1
    fi
    id=$(window_of "$1")
    [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && break
    id=
    sleep 0.1
  done
  if [ -z "$id" ]; then
    echo "no window titled \"$1\"; windows:" >&2
    xwininfo -root -tree >&2 || true
    exit 1
  fi
  echo "$id"
}

# The lamp's engine index (the engine counts its objects from 0).
lamp=0
before=$(engine_value $lamp)
if [ "$before" != "1" ]; then
  echo "the lamp starts at \"$before\", not 1" >&2
  exit 1
fi

"$program" > "$work/out.txt" 2>&1 &
pid=$!
view=$(wait_window "Wohnzimmer")
# The view's elements come with the window; the lamp's text frame is at
# 100,120 (40 x 20) in the view.
sleep 1
xdotool mousemove --window "$view" 120 130 click 1
dialog=$(wait_window "Eingabe")
sleep 0.5
mkdir -p "$(dirname "$shot")"
colours=0
for _ in $(seq 1 30); do
  import -window "$dialog" "$shot" 2>/dev/null || { sleep 0.2; continue; }
  colours=$(convert "$shot" -format '%k' info: 2>/dev/null || echo 0)
  [ "$colours" -ge 16 ] && break
  sleep 0.2
done
if [ "$colours" -lt 16 ]; then
  echo "the input form looks blank ($colours colours) in $shot" >&2
  exit 1
fi

# The form shows the state text "an", selected: typing replaces it.
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
xdotool type --delay 50 "aus"
xdotool key Return

after=
for _ in $(seq 1 100); do
  after=$(engine_value $lamp)
  [ "$after" = "0" ] && break
  sleep 0.1
done
if [ "$after" != "0" ]; then
  echo "the engine's lamp is \"$after\" after the input, not 0" >&2
  cat "$work/out.txt" >&2
  exit 1
fi
echo "input form: $shot; the lamp went from $before to $after"
