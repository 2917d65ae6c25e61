# Sourced by the window tests that drive the real programs under Xvfb by
# keyboard and mouse: steps with a screenshot each, windows found by their
# titles, keys, typing and clicks a moment apart; and the first steps of a
# house. The sourcing script sets $gui_run (the prefix of its lines and
# shots), $shots, $bin (the programs) and $src (the source tree) first,
# sources e2e.sh beside this file and calls gui_session.

step_no=0
step_name=start
step() {
  step_no=$((step_no + 1))
  step_name=$1
  echo "$gui_run: step $step_no: $2"
}
fail() {
  echo "$gui_run: step $step_no ($step_name) failed: $*" >&2
  timeout 20 import -window root "$shots/$gui_run-failed.png" 2>/dev/null || true
  echo "windows:" >&2
  xdotool search --maxdepth 1 --onlyvisible --name '' 2>/dev/null | while read -r w; do
    echo "  $w \"$(xdotool getwindowname "$w" 2>/dev/null)\"" >&2
  done
  for f in "$work"/*.out "$work"/*.log; do
    [ -f "$f" ] && { echo "--- $f" >&2; tail -n 30 "$f" >&2; }
  done
  exit 1
}
# The id of the visible window titled exactly $1 (in $win).
win=
find_window() {
  win=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || win=
  [ -n "$win" ]
}
window() {
  wait_for "${2:-20}" find_window "$1" || fail "no window \"$1\""
  sleep 0.5
  echo "$win"
}
gone() { ! find_window "$1"; }
# A window of the program $2 whose title is its application name $1 (a
# title kept only in _NET_WM_NAME, which a search by name does not read).
find_program_window() {
  local w
  win=
  for w in $(xdotool search --onlyvisible --pid "$2" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && win=$w && return 0
  done
  return 1
}
# Keys into a window, a moment apart.
keys() {
  local w=$1 k
  shift
  xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w" || true
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.4
  done
}
type_into() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool type --delay 40 "$2"
  sleep 0.3
}
# Types the answer into the input box (titled $3, "Eingabe" when not
# given) and takes it.
answer_input() {
  local box title=${3:-Eingabe}
  box=$(window "$title")
  keys "$box" ctrl+a
  type_into "$box" "$1"
  keys "$box" Return
  wait_for 10 gone "$title" || fail "$2"
}
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}
# A screenshot of the window kept for the step (a second one of the step
# names its part).
shot_file() { printf '%s/%s-%02d-%s%s.png' "$shots" "$gui_run" "$step_no" "$step_name" "${1:+-$1}"; }
# (A window given by anything but its id would make import wait for a click.)
shot() {
  [[ $1 =~ ^[0-9]+$ ]] || fail "no window to take a screenshot of (\"$1\")"
  timeout 20 import -window "$1" "$(shot_file "${2:-}")" || fail "no screenshot of the window"
}
# Whether the window's picture now differs from the picture file $2.
picture_changed() {
  [[ $1 =~ ^[0-9]+$ ]] || fail "no window to compare (\"$1\")"
  timeout 20 import -window "$1" "$work/now.png"
  [ "$(compare -metric AE "$2" "$work/now.png" null: 2>&1 || true)" != 0 ]
}
# The pids of the processes of the programs in $bin whose path begins with
# $1 and that run in this test's environment (other tests may run the same
# programs at the same time).
own_pids() {
  local p
  for p in $(pgrep -f "^$bin/$1" 2>/dev/null || true); do
    tr '\0' '\n' < "/proc/$p/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$work/run" && echo "$p"
  done
  return 0
}
# Ends what the configuration program started on this PC.
end_programs_of_run() {
  local p ours
  mapfile -t ours < <(own_pids "")
  for p in "${ours[@]}"; do kill "$p" 2>/dev/null || true; done
  for _ in $(seq 1 30); do
    alive=0
    for p in "${ours[@]}"; do kill -0 "$p" 2>/dev/null && alive=1; done
    [ "$alive" = 0 ] && break
    sleep 0.1
  done
  for p in "${ours[@]}"; do kill -9 "$p" 2>/dev/null || true; done
}
# The run's session: its earlier shots removed, a work folder ($work) in a
# fresh home, and at exit the programs it started ended and the folder
# removed.
gui_session() {
  mkdir -p "$shots"
  rm -f "$shots/$gui_run"-*.png
  work=$(mktemp -d "/tmp/orv-$gui_run-XXXXXX")
  trap gui_session_end EXIT
  fresh_home
}
gui_session_end() {
  end_started
  end_programs_of_run
  rm -rf "$work"
}
# A fresh home for the run under $work.
fresh_home() {
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
  export ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# ---------------------------------------------------------------- a house's first steps
# The Shelly devices' HTTP side (its request lines in $work/shelly-http.log,
# its port in $shelly_http) and ShellyLink's settings: free ports, its RPC
# port bound first.
start_shelly_stand_in() {
  python3 "$src/testsupport/python/ShellyHttpStandIn.py" "$work/shelly-http.log" 1200 > "$work/shelly-http.out" 2>&1 &
  pids+=($!)
  wait_for 20 grep -q '^PORT ' "$work/shelly-http.out" || fail "the Shelly stand-in does not start"
  read -r _ shelly_http < <(grep '^PORT ' "$work/shelly-http.out")
  mkdir -p "$XDG_CONFIG_HOME/Velmorandi"
  printf 'Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=500\n' > "$XDG_CONFIG_HOME/Velmorandi/ShellyLink.ini"
}
# The configuration program's first start in a fresh home: its hint, then
# the help at "Erste Schritte"; the main window's id in $main, the
# program's in $orvantium.
first_start() {
  local hint help
  "$bin/Orvantium" > "$work/orvantium.out" 2>&1 &
  orvantium=$!
  pids+=($orvantium)
  hint=$(window Information 30)
  shot "$hint" hinweis
  keys "$hint" Return
  help=$(window "Hilfetexte - Erste Schritte")
  shot "$help"
  main=$(window k-varenta)
  sleep 1
}
# "Projekt > Neu...": a project named $1.
new_project() {
  local ask
  keys "$main" alt+p n
  ask=$(window "Neues Projekt")
  keys "$ask" ctrl+a
  type_into "$ask" "$1"
  shot "$ask" name
  keys "$ask" Return
  wait_for 10 gone "Neues Projekt" || fail "the new project's name was not taken"
}
# "Konfigurieren > Hardware...": the type "PC" with the engine's address $1
# as the central's; the window stays open for more (its id in $hardware).
pc_mode() {
  local warning
  keys "$main" alt+k h
  hardware=$(window "Hardware   -   Zentrale und Gateways")
  # From the page's tab: the central's address, then (the port is locked)
  # the type, which a letter picks.
  keys "$hardware" Tab Tab
  type_into "$hardware" P
  warning=$(window Warnung)  # no external central from now on
  keys "$warning" Return
  wait_for 10 gone Warnung || fail "the warning stays"
  # The type "PC" put this PC's address in; the engine's goes over it.
  keys "$hardware" shift+Tab ctrl+a
  type_into "$hardware" "$1"
  xdotool windowraise "$hardware"
  shot "$hardware"
}
close_hardware() {
  keys "$hardware" alt+o
  wait_for 10 gone "Hardware   -   Zentrale und Gateways" || fail "the hardware window stays open"
}
# "Ausführung > Compilieren" of the saved project $project: the success
# message, the program file and a report of SUCCESS.
compile_project() {
  keys "$main" alt+a c
  # The success message closes by itself after a moment.
  wait_for 10 find_window Meldung || fail "no message \"Ausführungscode erfolgreich erstellt\""
  shot "$win" meldung
  wait_for 30 test -f "${project%.SPG}.KEP" || fail "no program file ${project%.SPG}.KEP"
  [ "$(head -n 1 "${project%.SPG}.LST" | tr -d '\r ')" = SUCCESS ] ||
    fail "the compile report: $(cat "${project%.SPG}.LST")"
  sleep 3
}
# "Ausführung > Compilieren und starten": the engine on port 2110 and
# ShellyLink (its process in $shelly) on this PC.
listening() { ss -ltnH "sport = :$1" 2>/dev/null | grep -q .; }
shelly_runs() { shelly=$(own_pids ShellyLink | head -n 1); [ -n "$shelly" ]; }
start_on_this_pc() {
  keys "$main" alt+a o
  wait_for 30 listening 2110 || fail "no engine on port 2110"
  shelly=
  wait_for 30 shelly_runs || fail "ShellyLink was not started"
  sleep 2
  xdotool windowraise "$main"
  shot "$main"
}
# ShellyLink's MQTT port (in $mqtt_port): the one of its ports that takes a
# publication.
find_mqtt_port() {
  local p
  mqtt_port=
  for p in $(listening_ports "$shelly"); do
    if timeout 3 mosquitto_pub -h 127.0.0.1 -p "$p" -t orv/probe -m x 2>/dev/null; then mqtt_port=$p; fi
  done
  [ -n "$mqtt_port" ] || fail "no MQTT port of ShellyLink"
}
# The element on the view's picture $1 (what differs from the background):
# its size and place in ew, eh, ex, ey.
element_of() {
  local element
  element=$(convert "$1" -fuzz 8% -trim -format '%wx%h%O' info:)
  IFS='x+' read -r ew eh ex ey <<< "$element"
  [ "${ew:-0}" -gt 4 ] && [ "${eh:-0}" -gt 4 ] || fail "no element on the view ($element)"
}
