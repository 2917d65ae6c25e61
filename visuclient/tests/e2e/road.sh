#!/usr/bin/env bash
# The whole road under Xvfb, through the real programs: the central stand-in
# on a loopback address of its own, OVCompile, Taskrunner (with hardware),
# ShellyLink and Panorel on the house of this folder. A Shelly relay's MQTT
# message changes the relay's element in "Wohnzimmer" and nothing else, and
# its macro starts /usr/bin/touch through Panorel; a click on the HomeMatic
# switch reaches the central as one "setValue"; stopping and starting the
# engine's execution closes and reopens the view.
#   road.sh BIN_DIR SHOT_DIR CALLBACK_PORT
set -euo pipefail
bin=$1
shots=$2
callback_port=$3
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../.." && pwd)
mkdir -p "$shots"

work=$(mktemp -d /tmp/orv-road-XXXXXX)
. "$src/testsupport/shell/e2e.sh"
cleanup() {
  end_started
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "road: $*" >&2
  for f in "$work"/*.out "$work"/engine/out.txt; do
    [ -f "$f" ] && { echo "--- $f" >&2; tail -n 30 "$f" >&2; }
  done
  exit 1
}

export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export ASAN_OPTIONS=detect_leaks=0
mkdir -p "$XDG_CONFIG_HOME/Velmorandi/Panorel" "$XDG_DATA_HOME" "$work/engine"

# The central: its fixed ports on an address of its own.
: > "$work/central.out"
python3 "$src/engine/tests/CentralStandIn.py" 120 > "$work/central.out" 2>&1 &
pids+=($!)
wait_for 20 grep -q '^PORT ' "$work/central.out" || fail "the central stand-in does not start"
read -r _ control central < <(grep '^PORT ' "$work/central.out")
central_call() {
  python3 - "$control" "$@" <<'EOF'
import sys, xmlrpc.client, json
proxy = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/RPC2" % sys.argv[1])
print(json.dumps(getattr(proxy, sys.argv[2])(*json.loads(sys.argv[3] if len(sys.argv) > 3 else "[]"))))
EOF
}

# The house, compiled with the engine on a free port and the central's address.
touched=$work/touched
sed -e "s/CENTRAL/$central/" -e 's/;PORT$/;0/' -e "s|TOUCHFILE|$touched|" "$here/Act_File.\$\$\$" \
  > "$work/engine/Act_File.\$\$\$"
"$bin/OVCompile" "$work/engine/Act_File.\$\$\$" "$bin/" > "$work/compile.out" 2>&1 || true
[ "$(head -n 1 "$work/engine/Act_File.LST" | tr -d '\r')" = SUCCESS ] || fail "OVCompile: $(cat "$work/engine/Act_File.LST")"

(cd "$work/engine" && exec "$bin/Taskrunner" Act_File.KEX > out.txt 2>&1) &
engine=$!
pids+=($engine)
engine_port=
port_of_engine() { engine_port=$(listening_ports "$engine" | head -n 1); [ -n "$engine_port" ]; }
wait_for 20 port_of_engine || fail "Taskrunner does not listen"
engine_call() {
  python3 - "$engine_port" "$@" <<'EOF'
import sys, xmlrpc.client
proxy = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/RPC2" % sys.argv[1])
r = proxy.comtaskrunner(*[int(a) if a.lstrip("-").isdigit() else a for a in sys.argv[2:]])
print(r[0] if isinstance(r, list) and r else r)
EOF
}
engine_runs() { [ "$(engine_call 200 2>/dev/null)" = 1 ]; }
wait_for 30 engine_runs || fail "the engine does not execute its program"

# ShellyLink: its RPC port is bound first, the MQTT port after the delay.
printf 'Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=500\n' > "$XDG_CONFIG_HOME/Velmorandi/ShellyLink.ini"
"$bin/ShellyLink" "127.0.0.1:$engine_port" > "$work/shelly.out" 2>&1 &
shelly=$!
pids+=($shelly)
two_ports() { [ "$(listening_ports "$shelly" | wc -l)" -ge 2 ]; }
wait_for 20 two_ports || fail "ShellyLink does not listen"
mqtt_port=
for p in $(listening_ports "$shelly"); do
  # The MQTT port answers a CONNECT; the RPC port is HTTP.
  if timeout 3 mosquitto_pub -h 127.0.0.1 -p "$p" -t orv/probe -m x 2>/dev/null; then mqtt_port=$p; fi
done
[ -n "$mqtt_port" ] || fail "no MQTT port of ShellyLink"

# Panorel with its settings: the engine, the callback port, the start view.
convert -size 480x240 gradient:'#f4f0e0-#c8d8e8' "BMP3:$XDG_DATA_HOME/wohnzimmer.bmp"
printf '; Panorel\\CONNECT\nAUTOCON=1\nIPADRC=127.0.0.1\nIPPORTC=%s\nIPADRO=127.0.0.1\nIPPORTO=%s\nALIVECHECK=1\n' \
  "$engine_port" "$callback_port" > "$XDG_CONFIG_HOME/Velmorandi/Panorel/CONNECT.ini"
printf '; Panorel\\STARTVAL\nDIRBMP=%s/\nSTARTVIEW=Wohnzimmer\n' "$XDG_DATA_HOME" \
  > "$XDG_CONFIG_HOME/Velmorandi/Panorel/STARTVAL.ini"
"$bin/Panorel" > "$work/panorel.out" 2>&1 &
pids+=($!)
view=
find_view() { view=$(xdotool search --onlyvisible --name '^Wohnzimmer$' 2>/dev/null | head -n 1); [ -n "$view" ]; }
wait_for 30 find_view || fail "the view Wohnzimmer does not open"
sleep 1.5

shot() { import -window "$view" "$1"; }
# Pixels that differ between two shots, inside (in) or outside (out) the
# rectangle WxH+X+Y.
differing() {
  local a=$1 b=$2 mode=$3 rect=$4
  if [ "$mode" = in ]; then
    convert "$a" -crop "$rect" +repage "$work/cmp-a.png"
    convert "$b" -crop "$rect" +repage "$work/cmp-b.png"
  else
    convert "$a" -fill black -draw "rectangle $5" "$work/cmp-a.png"
    convert "$b" -fill black -draw "rectangle $5" "$work/cmp-b.png"
  fi
  compare -metric AE "$work/cmp-a.png" "$work/cmp-b.png" null: 2>&1 || true
}
# The relay element at 40,40 160 x 80 in the view, with a margin for the
# scroll box's frame.
relay_rect=170x90+35+35
relay_draw="35,35 205,125"
shot "$shots/road-1-aus.png"

mosquitto_pub -h 127.0.0.1 -p "$mqtt_port" -t shellies/shelly1-AB12/relay/0 -m on
changed() {
  shot "$work/now.png"
  [ "$(differing "$shots/road-1-aus.png" "$work/now.png" in "$relay_rect")" != 0 ]
}
wait_for 5 changed || fail "the relay's element did not change within 5 s"
sleep 0.5
shot "$shots/road-2-an.png"
outside=$(differing "$shots/road-1-aus.png" "$shots/road-2-an.png" out "$relay_rect" "$relay_draw")
[ "$outside" = 0 ] || fail "$outside pixels changed outside the relay's element"
wait_for 10 test -e "$touched" || fail "the macro's program did not run"

# A click on the switch's element and the choice: one setValue at the
# central.
central_call takecalls > /dev/null
xdotool mousemove --window "$view" $((280 + 80)) $((40 + 40)) click 1
# The two-state object opens its choice: "an", then OK.
dialog=
find_dialog() { dialog=$(xdotool search --onlyvisible --name '^Eingabe$' 2>/dev/null | head -n 1); [ -n "$dialog" ]; }
wait_for 10 find_dialog || fail "the click opened no choice"
sleep 0.5
# The list's second row, then OK (the form's fixed layout).
xdotool mousemove --window "$dialog" 40 31 click 1
sleep 0.3
xdotool mousemove --window "$dialog" 132 129 click 1
set_value() {
  central_call takecalls | python3 -c '
import json, sys
calls = [c for c in json.load(sys.stdin) if c[0] == "setValue"]
if not calls: sys.exit(1)
print(json.dumps(calls))' >> "$work/setvalue.out"
}
wait_for 10 set_value || fail "no setValue reached the central"
sleep 1
central_call takecalls | python3 -c '
import json, sys
print(json.dumps([c for c in json.load(sys.stdin) if c[0] == "setValue"]))' >> "$work/setvalue.out"
python3 - "$work/setvalue.out" <<'EOF' || fail "setValue: $(cat "$work/setvalue.out")"
import json, sys
calls = [c for line in open(sys.argv[1]) for c in json.loads(line)]
assert len(calls) == 1, calls
params, port = calls[0][1], calls[0][2]
assert port == 2001, port
assert params == [["string", "LEQ1234567:1"], ["string", "STATE"], ["boolean", True]], params
EOF

mosquitto_pub -h 127.0.0.1 -p "$mqtt_port" -t shellies/shelly1-AB12/relay/0 -m off
back() {
  shot "$work/now.png"
  [ "$(differing "$shots/road-1-aus.png" "$work/now.png" in "$relay_rect")" = 0 ]
}
wait_for 5 back || fail "the relay's element did not return"

# Stopping execution closes the view; starting it brings it back.
engine_call 110 > /dev/null
gone() { ! xdotool search --onlyvisible --name '^Wohnzimmer$' > /dev/null 2>&1; }
wait_for 15 gone || fail "the view stayed open after the stop"
engine_call 100 > /dev/null
wait_for 30 find_view || fail "the view did not come back after the start"
sleep 1
shot "$shots/road-3-wieder.png"
echo "road: passed"
