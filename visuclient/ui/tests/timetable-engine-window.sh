#!/usr/bin/env bash
# Runs under an X server of its own (cmake/xvfb.sh): the operator changes an
# object's switching time from Panorel and the engine's next run of it fires
# at the new time. The central stand-in, OVCompile, Taskrunner (with
# hardware) and Panorel run a house with one lamp whose switching time lies
# hours ahead; a right click on the lamp's element opens one menu, its
# "Zeittabelle" the dialog "Schaltzeiten für Objekt"; the time typed there is
# half a minute ahead of the clock (the engine switches on its 5-second
# tick, so the time is a multiple of 5); after OK the central receives the
# lamp's "setValue" at that time and not before.
#   timetable-engine-window.sh BIN_DIR SHOT_DIR CALLBACK_PORT
set -euo pipefail
bin=$(cd "$1" && pwd)
shots=$2
callback_port=$3
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
mkdir -p "$shots"

. "$src/cmake/fresh-home.sh"
. "$src/testsupport/shell/e2e.sh"
export QT_QPA_PLATFORM=xcb
fail() {
  echo "timetable: $*" >&2
  for f in "$work"/*.out "$work"/engine/out.txt; do
    [ -f "$f" ] && { echo "--- $f" >&2; tail -n 30 "$f" >&2; }
  done
  exit 1
}

# The central: its fixed ports on an address of its own; every call also
# as a line of central.log, polled below for the moment of the switch.
export CENTRAL_LOG=$work/central.log
: > "$CENTRAL_LOG"
python3 "$src/engine/tests/CentralStandIn.py" 300 > "$work/central.out" 2>&1 &
wait_for 20 grep -q '^PORT ' "$work/central.out" || fail "the central stand-in does not start"
read -r _ _ central < <(grep '^PORT ' "$work/central.out")

# hh:mm:ss of a moment given in seconds since the epoch (the local time the
# engine runs its tables by).
clock_of() { date -d "@$1" +%H:%M:%S; }
seconds_of_day() {
  local h m s
  read -r h m s < <(date -d "@$1" '+%-H %-M %-S')
  echo $((h * 3600 + m * 60 + s))
}

# The house: the lamp at the central, its switching times on, one time
# ("an", every day) three hours ahead.
mkdir -p "$work/engine"
far=$(seconds_of_day $(($(date +%s) + 3 * 3600)))
house="$work/engine/Act_File.\$\$\$"
cat > "$house" << EOF
.
QUENTA
@Config
VER=3;Schaltzeiten;17.12.2026 / 06:00:00;0;4.1 / 210616
HDWIP=$central;127.0.0.1;0
@Init
View=Wohnzimmer;0;0;480;240;;16777215
@TYPEDEF
Schalter;1Z:aus;2Z:an;MAX=2
@Object=Lampe
OD=Stehlampe
OK=U
OTI=Schalter;1Z:aus;2Z:an
OT=Schalter
MAV=2
SV=0
ON=1
#CREATE
*S=Zeittabelle;-1;1;0;1;
*T=1;127;$far;0
@Plan
Wohnzimmer;Rahmen;40;40;160;80
@Visu
Rahmen;Q;0
@HDW
AD=LEQ1234567:1
AT=0
HD=0
ND=2
VK=STATE
XT=1
SY=6000
BT=2001
DI=6010
@C
@SUN
@E
EOF
"$bin/OVCompile" "$house" "$src/compiler/tests/fixtures/lang/" > "$work/compile.out" 2>&1 || true
[ "$(head -n 1 "$work/engine/Act_File.LST" | tr -d '\r')" = SUCCESS ] || fail "OVCompile: $(cat "$work/engine/Act_File.LST")"

(cd "$work/engine" && exec "$bin/Taskrunner" Act_File.KEX > out.txt 2>&1) &
engine=$!
engine_port=
port_of_engine() { engine_port=$(listening_ports "$engine" | head -n 1); [ -n "$engine_port" ]; }
wait_for 20 port_of_engine || fail "Taskrunner does not listen"
engine_call() {
  python3 - "$engine_port" "$@" << 'EOF'
import sys, xmlrpc.client
proxy = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/RPC2" % sys.argv[1])
r = proxy.comtaskrunner(int(sys.argv[2]), sys.argv[3] if len(sys.argv) > 3 else "")
print(r[0] if isinstance(r, list) and r else r)
EOF
}
engine_runs() { [ "$(engine_call 200 2> /dev/null)" = 1 ]; }
wait_for 30 engine_runs || fail "the engine does not execute its program"
[ "$(engine_call 1110 0)" = "1;0;127&$far&0&1;" ] || fail "the program's switching time: $(engine_call 1110 0)"

mkdir -p "$XDG_CONFIG_HOME/Velmorandi/Panorel"
printf '; Panorel\\CONNECT\nAUTOCON=1\nIPADRC=127.0.0.1\nIPPORTC=%s\nIPADRO=127.0.0.1\nIPPORTO=%s\nALIVECHECK=1\n' \
  "$engine_port" "$callback_port" > "$XDG_CONFIG_HOME/Velmorandi/Panorel/CONNECT.ini"
printf '; Panorel\\STARTVAL\nDIRBMP=%s/\nSTARTVIEW=Wohnzimmer\n' "$XDG_DATA_HOME" \
  > "$XDG_CONFIG_HOME/Velmorandi/Panorel/STARTVAL.ini"
"$bin/Panorel" > "$work/panorel.out" 2>&1 &
pid=$!

# Empty while the tree walk fails (a window went while it was read).
window_of() {
  LC_ALL=C.UTF-8 xwininfo -root -tree 2> /dev/null | awk -v t="\"$1\":" 'index($0, t) { print $1; exit }' || true
}
found=
viewable() {
  kill -0 "$pid" 2> /dev/null || fail "Panorel ended"
  found=$(window_of "$1")
  [ -n "$found" ] && xwininfo -id "$found" 2> /dev/null | grep -q 'Map State: IsViewable'
}
wait_for 30 viewable "Wohnzimmer" || fail "the view Wohnzimmer does not open"
view=$found
sleep 1.5

# One right click on the lamp's element: one menu, its only entry
# "Zeittabelle".
xdotool mousemove --window "$view" 120 80 click 3
sleep 0.7
import -window root "$shots/timetable-1-menu.png"
xdotool key Down Return
wait_for 15 viewable "Schaltzeiten für Objekt" || fail "no switching-time dialog"
dialog=$found
sleep 0.7
import -window "$dialog" "$shots/timetable-2-dialog.png"

# The time cell of the first row: its editor, the new time, OK.
: > "$CENTRAL_LOG"
due=$(($(date +%s) + 30))
due=$((due + (5 - due % 5) % 5))
# The grid fills the dialog from its top left; OK stands left of
# "Abbrechen" at the bottom right.
xdotool mousemove --window "$dialog" 200 40 click 1
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 40 "$(clock_of "$due" | tr -d :)"
sleep 0.3
import -window "$dialog" "$shots/timetable-3-edited.png"
xdotool key Tab
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove --window "$dialog" $((WIDTH - 137)) $((HEIGHT - 23)) click 1
gone() { ! viewable "Schaltzeiten für Objekt"; }
wait_for 10 gone || fail "the dialog stayed open after OK"
# The engine takes the sent table in at its next tick.
sent=
holds_due() {
  sent=$(engine_call 1110 0)
  [ "$sent" = "1;0;127&$(seconds_of_day "$due")&0&1;" ]
}
wait_for 10 holds_due || fail "the engine holds \"$sent\", not the time $(clock_of "$due")"
[ "$(date +%s)" -lt $((due - 5)) ] || fail "too slow: the time $(clock_of "$due") had come before OK"

# The switch at the central: at the new time, not before.
switched=
set_value() { grep -q '"setValue"' "$CENTRAL_LOG" && switched=$(date +%s.%N); }
wait_for 40 set_value || fail "no setValue reached the central by $(clock_of "$due")"
python3 - "$CENTRAL_LOG" "$switched" "$due" << 'EOF' || fail "setValue: $(cat "$CENTRAL_LOG")"
import json, sys
calls = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
sets = [c for c in calls if c[0] == "setValue"]
assert len(sets) == 1, sets
assert sets[0][1] == [["string", "LEQ1234567:1"], ["string", "STATE"], ["boolean", True]], sets
at, due = float(sys.argv[2]), int(sys.argv[3])
# The engine's tick that runs the tables comes within its 5 s after due.
assert due - 1 <= at <= due + 7, (at, due)
print("switched %.1f s after the set time" % (at - due))
EOF
import -window "$view" "$shots/timetable-4-switched.png"
echo "timetable: passed"
