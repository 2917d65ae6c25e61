#!/usr/bin/env bash
# A new user's journey through the real programs under Xvfb, by keyboard
# and mouse as a user goes: the configuration program in a fresh home,
# a project with a Shelly 1 and a HomeMatic wall switch, the key's macro, a
# view, save and start again, compile, run on this PC; then Panorel on the
# engine the program started: a click on the light reaches the Shelly
# stand-in as "GET /relay/0?turn=on", an MQTT publication changes the
# picture, and a PRESS of the key (the "event" a central sends the engine)
# runs its macro, which switches the light.
# One screenshot per step, journey-NN-name.png in SHOT_DIR; the first step
# that fails ends the run with its reason and a shot of the whole screen.
#   journey.sh BIN_DIR SHOT_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
shots=$2
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../../.." && pwd)
gui_run=journey
. "$src/testsupport/shell/e2e.sh"
. "$src/testsupport/shell/gui.sh"
gui_session

# ---------------------------------------------------------------- stand-ins
# The Shelly's HTTP side: every request line recorded.
start_shelly_stand_in

# ---------------------------------------------------------------- the journey
step erste-schritte "first start in a fresh home: the hints, then the help at \"Erste Schritte\""
first_start

step projekt "Projekt > Neu...: the project \"Haus\""
new_project Haus

step pc-modus "Konfigurieren > Hardware...: Zentralentyp \"PC\", the engine at 127.0.0.1"
pc_mode 127.0.0.1
close_hardware

# Enter on the types' list takes the chosen type over (as ">>").
take_type() {
  keys "$1" Return
}
step shelly "Konfigurieren > Modulauswahl...: a Shelly 1 named shelly1-AB12CD"
keys "$main" alt+k m
modules=$(window Hardware-Module)
xdotool windowraise "$modules"
# The focus is on the types' list: typing finds a type by its text.
type_into "$modules" "SHELLY-1 "
take_type "$modules"
answer_input shelly1-AB12CD "the module name was not taken"
# The module's dialog: its device name (the name it publishes under) and,
# in its actuators' dialog, its HTTP address.
keys "$modules" alt+b
module=$(window Modul)
xdotool windowraise "$module"
keys "$module" alt+g
answer_input shelly1-AB12CD "the device name was not taken" "Neue Adresse"
keys "$module" alt+a
actuators=$(window Aktoren)
xdotool windowraise "$actuators"
# The relay's object (focused, "Relais") becomes "Flurlicht", its text too;
# the address field is the fifth row.
keys "$actuators" ctrl+a
type_into "$actuators" Flurlicht
keys "$actuators" Tab ctrl+a
type_into "$actuators" Flurlicht
click_at "$actuators" 270 249
type_into "$actuators" "http://127.0.0.1:$shelly_http/"
shot "$actuators"
keys "$actuators" alt+o
wait_for 10 gone Aktoren || fail "the actuators' dialog stays open"
keys "$module" alt+o
wait_for 10 gone Modul || fail "the module's dialog stays open"
xdotool windowraise "$modules"
shot "$modules" modul

step wandtaster "the wall switch HM-PB-2-WM55 \"Wandtaster\", its serial number LEQ7654321"
xdotool windowraise "$modules"
click_at "$modules" 100 150  # into the types' list
type_into "$modules" "HM-PB-2-WM55"
take_type "$modules"
ask=$(window Bestätigen)  # modules of a central are usually imported
keys "$ask" alt+j
answer_input Wandtaster "the module name was not taken"
shot "$modules" liste
# "Wandtaster" sorts after "shelly1-AB12CD": the second row.
click_at "$modules" 500 53
keys "$modules" alt+b
keys_window=$(window "Taster- und Binärsensoren")
xdotool windowraise "$keys_window"
click_at "$keys_window" 18 404  # "Adressfelder freigeben"
# The first key's address cell opens with its channel ":1" selected; the
# serial typed over it keeps the channel.
click_at "$keys_window" 710 112
sleep 0.5
type_into "$keys_window" LEQ7654321
keys "$keys_window" Tab
shot "$keys_window"

step makro "the key's macro \"Flurlicht einschalten\" from the statement dialogs"
click_at "$keys_window" 450 112
keys "$keys_window" alt+b
editor=$(window "Objekt bearbeiten")
xdotool windowraise "$editor"
# The object's name at the cursor, then "Anweisung" lists the statements;
# a click on one puts it after the name.
click_at "$editor" 200 80
type_into "$editor" Flurlicht
click_at "$editor" 574 131
click_at "$editor" 420 183  # "einschalten", the list's first row
shot "$editor"
keys "$editor" alt+o
wait_for 10 gone "Objekt bearbeiten" || fail "the object editor stays open"
keys "$keys_window" alt+o
wait_for 10 gone "Taster- und Binärsensoren" || fail "the key window stays open"
keys "$modules" alt+o
wait_for 10 gone Hardware-Module || fail "the module manager stays open"

step ansicht "a view \"Erdgeschoss\" with the light, from \"Objektliste > Übertragen\""
keys "$main" alt+k e
settings=$(window Einstellungen)
xdotool windowraise "$settings"
keys "$settings" alt+a alt+n
answer_input Erdgeschoss "the view's name was not taken"
click_at "$settings" 232 370  # "Ansicht bearbeiten"
designer=$(window "Ansicht bearbeiten : Erdgeschoss")
xdotool windowraise "$designer"
# The design surface without the menu and status bars, for comparing.
surface() {
  xdotool windowraise "$designer"
  sleep 0.5
  import -window "$designer" "$work/designer.png"
  convert "$work/designer.png" -crop "$(($(identify -format %w "$work/designer.png") - 4))x$(($(identify -format %h "$work/designer.png") - 50))+2+22" +repage "$1"
}
surface "$work/surface-empty.png"
keys "$designer" alt+o l
# The object list, a tool window titled as the program: a click into it,
# typing finds the light, "Übertragen" places it, "OK" closes the list.
wait_for 20 find_program_window Orvantium "$orvantium" || fail "the object list does not open"
list=$win
sleep 0.5
click_at "$list" 40 8
type_into "$list" Flurlicht
keys "$list" alt+b
click_at "$list" 55 262  # "OK"
list_gone() { ! find_program_window Orvantium "$orvantium"; }
wait_for 10 list_gone || fail "the object list stays open"
surface "$work/surface-now.png"
[ "$(compare -metric AE "$work/surface-empty.png" "$work/surface-now.png" null: 2>&1 || true)" != 0 ] ||
  fail "no element was placed on the view"
shot "$designer"
keys "$designer" alt+z
wait_for 10 gone "Ansicht bearbeiten : Erdgeschoss" || fail "the designer stays open"
keys "$settings" alt+o
wait_for 10 gone Einstellungen || fail "the settings window stays open"

step speichern "save, close, start again: the project is there"
keys "$main" ctrl+s
sleep 2
find_window Fehler && fail "saving failed"
project=$(find "$XDG_DATA_HOME/Velmorandi/Orvantium/SPG" -name Haus.SPG 2>/dev/null | head -n 1)
[ -n "$project" ] || fail "no Haus.SPG under \$XDG_DATA_HOME/Velmorandi/Orvantium/SPG"
keys "$main" alt+p e
sleep 2
find_window Fehler && fail "closing showed an error"
ended() { ! kill -0 "$orvantium" 2>/dev/null; }
wait_for 20 ended || fail "the program does not end"
"$bin/Orvantium" > "$work/orvantium-2.out" 2>&1 &
orvantium=$!
pids+=($orvantium)
main=$(window k-varenta 30)
sleep 3
find_window Information && fail "a first-start hint at the second start"
xdotool windowraise "$main"
shot "$main"

step compilieren "Ausführung > Compilieren: \"Ausführungscode erfolgreich erstellt\""
compile_project

step starten "Ausführung > Compilieren und starten: the engine and ShellyLink on this PC"
start_on_this_pc

step panorel "Panorel on the engine: the view Erdgeschoss"
"$bin/Panorel" 127.0.0.1:2110 > "$work/panorel.out" 2>&1 &
pids+=($!)
panorel=$(window Panorel 30)
xdotool windowraise "$panorel"
sleep 3
shot "$panorel" verbunden
# The views' list: "Erdgeschoss" is its only row; a double click shows it.
xdotool mousemove --window "$panorel" 60 65 click --repeat 2 1
view=$(window Erdgeschoss 30)
xdotool windowraise "$view"
sleep 1.5
shot "$view"
cp "$(shot_file)" "$work/aus.png"

# The light's element: what differs from the view's background.
element_of "$work/aus.png"

step klick "a click on the light: GET /relay/0?turn=on at the Shelly"
click_at "$view" $((ex + ew / 2)) $((ey + eh / 2))
turned_on() {
  local n
  n=$(grep -c 'relay/0?turn=on' "$work/shelly-http.log" 2>/dev/null) || true
  [ "${n:-0}" -ge "$1" ]
}
wait_for 10 turned_on 1 || fail "the Shelly got no turn=on: $(cat "$work/shelly-http.log" 2>/dev/null)"
wait_for 10 picture_changed "$view" "$work/aus.png" || fail "the picture did not show the light on"
shot "$view"

find_mqtt_port

step veroeffentlichung "mosquitto_pub .../relay/0 -m off: the picture changes back"
mosquitto_pub -h 127.0.0.1 -p "$mqtt_port" -t shellies/shelly1-AB12CD/relay/0 -m off
back_off() { picture_changed "$view" "$work/aus.png" && return 1 || return 0; }
wait_for 10 back_off || fail "the picture did not return to off"
shot "$view"

step tastendruck "a PRESS of key 1 from the central: the macro switches the light on"
python3 -c "import xmlrpc.client as x; x.ServerProxy('http://127.0.0.1:2110/RPC2').event('71', 'LEQ7654321:1', 'PRESS_SHORT', True)"
wait_for 10 turned_on 2 || fail "the PRESS did not switch the light"
wait_for 10 picture_changed "$view" "$work/aus.png" || fail "the picture did not show the light on"
shot "$view"
echo "journey: passed"
