#!/usr/bin/env bash
# Quitting after a session on this PC, by mouse on the menus as a user
# goes: a project in PC mode with an FHZ 2000 interface (its program starts
# at once and is then ended from outside), run, stop, run, compile, save,
# "Projekt > Beenden" while the compile's message is on screen. The program
# must end within a second of the click, and no program it started may stay
# <defunct> at any step. A screenshot per step in SHOT_DIR/quit-*.png.
#   quit-after-run.sh BIN_DIR SHOT_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
shots=$2
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../.." && pwd)
gui_run=quit
. "$src/testsupport/shell/e2e.sh"
. "$src/testsupport/shell/gui.sh"
gui_session

# The program's children that have ended and were not reaped.
zombies() {
  ps -o pid=,stat=,args= --ppid "$orvantium" 2> /dev/null | awk '$2 ~ /^Z/' || true
}
no_zombie() {
  local z
  z=$(zombies)
  [ -z "$z" ] || fail "a child of the program stays <defunct>: $z"
}
# A menu of the main window by a click on its title, then a click on its
# entry (x, y in the window).
menu_entry() {
  xdotool windowraise "$main"
  click_at "$main" "$1" 8
  click_at "$main" "$2" "$3"
}
fhz2000_pids() { own_pids Fhz2000Link; }
fhz2000_runs() { [ -n "$(fhz2000_pids)" ]; }
engine_gone() { ! listening 2110; }
# The entry "Compilieren und starten" / "Ausführung beenden" of "Ausführung".
wizard_entry() { menu_entry 100 150 73; }

step start "a fresh home, Projekt > Neu..., PC mode"
first_start
new_project Haus
pc_mode 127.0.0.1

step fhz "an FHZ 2000 interface on the \"FHZ\" tab: its program starts"
# The tab by a click; "Neu" (its name field then has the focus), the name,
# the serial number and the panel's "OK" (the window's is disabled
# meanwhile) by keys.
click_at "$hardware" 250 19
keys "$hardware" alt+n
type_into "$hardware" FHZ2000
keys "$hardware" Tab
type_into "$hardware" 123456
keys "$hardware" alt+o
wait_for 20 fhz2000_runs || fail "Fhz2000Link was not started"
shot "$hardware"
close_hardware
keys "$main" ctrl+s

step fhz-ended "the FHZ program ends on its own: it is reaped"
first_fhz=$(fhz2000_pids)
kill $first_fhz
sleep 2
no_zombie

step run "Ausführung > Compilieren und starten"
wizard_entry
wait_for 30 listening 2110 || fail "no engine on port 2110"
wait_for 20 fhz2000_runs || fail "the run did not start Fhz2000Link again"
sleep 2
no_zombie
shot "$main"

step stop "Ausführung > Ausführung beenden"
xdotool windowraise "$main"
click_at "$main" 100 8
timeout 20 import -window root -crop 400x120+0+0 "$(shot_file menu)" || fail "no screenshot of the menu"
click_at "$main" 150 73
wait_for 20 engine_gone || fail "the engine still runs"
sleep 2
no_zombie
shot "$main"

step run-again "Ausführung > Compilieren und starten"
wizard_entry
wait_for 30 listening 2110 || fail "no engine on port 2110"
sleep 2
no_zombie

step compile "Ausführung > Compilieren, then Ctrl+S"
menu_entry 100 150 51
wait_for 10 find_window Meldung || fail "no message \"Ausführungscode erfolgreich erstellt\""
keys "$main" ctrl+s
find_window Meldung || fail "the compile's message went before the quit"
shot "$(xdotool search --onlyvisible --name '^Meldung$' | head -n 1)"

step quit "Projekt > Beenden with the message on screen: ended within a second"
no_zombie
xdotool windowraise "$main"
click_at "$main" 30 8
shot "$main" menu
xdotool mousemove --window "$main" 60 227 click 1
clicked=$(date +%s%N)
while kill -0 "$orvantium" 2> /dev/null; do
  [ $((($(date +%s%N) - clicked) / 1000000)) -lt 1000 ] || {
    echo "windows of the program:" >&2
    for w in $(xdotool search --pid "$orvantium" 2> /dev/null); do
      echo "  $w \"$(xdotool getwindowname "$w" 2> /dev/null)\"" \
        "$(xwininfo -id "$w" 2> /dev/null | sed -n 's/.*Map State: //p')" >&2
    done
    fail "the program still runs a second after \"Beenden\""
  }
  sleep 0.05
done
echo "quit: ended $((($(date +%s%N) - clicked) / 1000000)) ms after the click"
