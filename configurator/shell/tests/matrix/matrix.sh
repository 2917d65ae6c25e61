#!/usr/bin/env bash
# The device matrix through the real programs under Xvfb: one house holding
# a module of every kind in kinds.txt, made in one session of the
# configuration program as a user makes it, each kind's object on a view of
# its own (named as the object) and a statement for it in the wall switch's
# macro (or in a sensor's, which the sensor's report runs); the house
# compiled and run on this PC once; then in Panorel each element is
# clicked (its device's stand-in records the command), the device's report
# changes the element again, and a PRESS of the wall switch
# runs the macro, whose statements reach every device. A switching time
# and a presence simulation row, entered a few minutes ahead of the run for
# today's weekday, fire on their minute.
# One screenshot per step, matrix-NN-name.png in SHOT_DIR. MATRIX_KINDS
# names another table (a few rows of it, to follow one kind).
#   matrix.sh BIN_DIR SHOT_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
shots=$2
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../../.." && pwd)
gui_run=matrix
. "$src/testsupport/shell/e2e.sh"
. "$src/testsupport/shell/gui.sh"
gui_session

# ---------------------------------------------------------------- the table
kinds=() types=() recipes=() addresses=() objects=() clicks=() sents=() events=() actions=() gots=()
while read -r kind type recipe address object click sent event action got; do
  case "$kind" in '' | '#'*) continue ;; esac
  kinds+=("$kind") types+=("$type") recipes+=("$recipe") addresses+=("$address") objects+=("$object")
  clicks+=("$click") sents+=("$sent") events+=("$event") actions+=("$action") gots+=("$got")
done < "${MATRIX_KINDS:-$here/kinds.txt}"
[ "${#kinds[@]}" -gt 1 ] || fail "no kinds in kinds.txt"
last=$((${#kinds[@]} - 1))
[ "${recipes[last]}" = taster ] || fail "the table's last row is not the wall switch"

# ---------------------------------------------------------------- stand-ins
# The central (calls go to its own loopback address at the bus's port).
CENTRAL_LOG=$work/central.log python3 "$src/engine/tests/CentralStandIn.py" 1200 > "$work/central.out" 2>&1 &
pids+=($!)
wait_for 20 grep -q '^PORT ' "$work/central.out" || fail "the central stand-in does not start"
read -r _ _ central < <(grep '^PORT ' "$work/central.out")
# The Shelly devices' HTTP side, one for every Shelly.
start_shelly_stand_in
# The FHZ 1300 on a serial line: one end of a pseudo-terminal pair, the
# unit's stand-in on the other (it logs what it receives, and sends what
# is written into its FIFO). Its program serves the engine on port 12001
# of every address: the engine calls it at the central's.
socat -d -d pty,raw,echo=0 pty,raw,echo=0 2> "$work/socat.out" &
pids+=($!)
two_ptys() { [ "$(grep -c 'PTY is' "$work/socat.out")" = 2 ]; }
wait_for 10 two_ptys || fail "socat makes no pseudo-terminals"
mapfile -t ptys < <(sed -n 's/.*PTY is //p' "$work/socat.out")
mkfifo "$work/fhz.play"
FHZ_PLAY=$work/fhz.play python3 "$src/links/fhz1xxx/tests/FakeFhzUnit.py" "${ptys[1]}" > "$work/fhz.log" 2>&1 &
pids+=($!)
wait_for 10 grep -q '^READY' "$work/fhz.log" || fail "the FHZ unit's stand-in does not start"
printf 'Port=0\nStartDelayMs=50\n' > "$XDG_CONFIG_HOME/Velmorandi/Fhz1xxxLink.ini"
# An FHZ 2000 unit on the LAN: it connects to the FHZ 2000 program's device
# port (a free one, handed to it in fhz2000.port once the program runs) and
# signs on with its serial number. Its program serves the engine on port
# 12000 of every address.
fhz2000_serial=F2K0815
mkfifo "$work/fhz2000.play"
FHZ_PLAY=$work/fhz2000.play python3 "$src/links/fhz2000/tests/FakeFhz2000Unit.py" "$fhz2000_serial" \
  "$work/fhz2000.port" 1200 > "$work/fhz2000.log" 2>&1 &
pids+=($!)
wait_for 10 grep -q '^READY' "$work/fhz2000.log" || fail "the FHZ 2000 unit's stand-in does not start"
printf 'Port=0\nStartDelayMs=50\n' > "$XDG_CONFIG_HOME/Velmorandi/Fhz2000Link.ini"
# The Hue bridge on port 80 of a loopback address of its own (it answers
# with the file hue.reply as that is when asked), and the light gateways'
# program, through which the engine writes the lights (port 15112).
python3 "$src/configurator/hardware/core/tests/LightGatewayStandIn.py" hue "$work/hue.reply" 1200 > "$work/hue.out" 2>&1 &
pids+=($!)
wait_for 20 grep -q '^PORT ' "$work/hue.out" || fail "the Hue bridge's stand-in does not start"
read -r _ _ bridge < <(grep '^PORT ' "$work/hue.out")
python3 "$src/testsupport/python/GatewayProgramStandIn.py" "$work/gateway.log" 15112 1200 > "$work/gateway.out" 2>&1 &
pids+=($!)
wait_for 20 grep -q '^PORT ' "$work/gateway.out" || fail "the gateway program's stand-in does not start"
# What the bridge answers next: an HTTP reply with the JSON body $1.
bridge_answers() {
  printf 'HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: %d\r\n\r\n%s' "${#1}" "$1" > "$work/hue.reply"
}

# What a stand-in got: "central:PORT,METHOD,PARAM..." (a call of its log;
# "gateway:" the same of the light gateways' program),
# "http:PATH" (a request line of the Shelly's log), "fhz:ADDRESS,VALUE"
# (an FS20 command telegram the FHZ 1300 received, both in hex) or
# "fhz2000:TEXT" (a text the FHZ 2000 unit received); lines after the first
# $2 of the log count.
got() {
  local what=${1#*:} after=${2:-0}
  case "$1" in
    central:* | gateway:*)
      local call
      IFS=, read -ra call <<< "$what"
      python3 "$here/called.py" --after "$after" "$work/${1%%:*}.log" "${call[@]}"
      ;;
    http:*) tail -n +"$((after + 1))" "$work/shelly-http.log" 2>/dev/null | grep -qF "GET $what" ;;
    fhz:*)
      tail -n +"$((after + 1))" "$work/fhz.log" |
        grep -qiE "^RX 81[0-9a-f]{2}04[0-9a-f]{2}020101${what%%,*}${what#*,}\$"
      ;;
    fhz2000:*) tail -n +"$((after + 1))" "$work/fhz2000.log" | grep -qxF "RX $what" ;;
    *) fail "unknown stand-in in \"$1\"" ;;
  esac
}
log_lines() {
  case "$1" in
    central:* | gateway:*) { wc -l < "$work/${1%%:*}.log"; } 2>/dev/null || echo 0 ;;
    http:*) { wc -l < "$work/shelly-http.log"; } 2>/dev/null || echo 0 ;;
    fhz:*) wc -l < "$work/fhz.log" ;;
    fhz2000:*) wc -l < "$work/fhz2000.log" ;;
    *) echo 0 ;;
  esac
}
# What a device reports: "engine:ADDRESS,KEY,VALUE[,ID]" (the central's
# event to the engine, from the interface registered as ID, 71 when not
# given: BidCoS-RF), "mqtt:TOPIC,MESSAGE" (a Shelly's publication),
# "fhz:ADDRESS,VALUE" (an FS20 telegram the FHZ 1300 receives, in hex) or
# "fhz2000:LINE" (a line the FHZ 2000 unit sends).
mqtt_port=
report() {
  local what=${1#*:}
  case "$1" in
    engine:*)
      python3 - "$what" <<'EOF'
import sys, xmlrpc.client as x
address, key, value, *interface = sys.argv[1].split(",")
value = {"true": True, "false": False}.get(value, value)
if isinstance(value, str):
    value = float(value) if "." in value else int(value)
x.ServerProxy("http://127.0.0.1:2110/RPC2").event((interface or ["71"])[0], address, key, value)
EOF
      ;;
    mqtt:*) mosquitto_pub -h 127.0.0.1 -p "$mqtt_port" -t "${what%%,*}" -m "${what#*,}" ;;
    fhz:*)
      python3 - "$what" > "$work/fhz.play" <<'EOF'
import sys
address, value = sys.argv[1].split(",")
body = bytes([0x01, 0x01, 0xA0, 0x01]) + bytes.fromhex(address) + bytes([0x00]) + bytes.fromhex(value)
print(bytes([0x81, len(body) + 2, 0x04, sum(body) & 0xFF]).hex() + body.hex())
EOF
      ;;
    fhz2000:*) echo "$what" > "$work/fhz2000.play" ;;
    *) fail "unknown report \"$1\"" ;;
  esac
}

# ---------------------------------------------------------------- the house
step projekt "a fresh home, Projekt > Neu...: the project \"Haus\""
first_start
new_project Haus

step pc-modus "Konfigurieren > Hardware...: \"PC\", the central at $central"
# On this PC the engine is the central's address: the central stand-in's
# own, where the engine is reached too (it listens on every address).
pc_mode "$central"
# The FHZ 1300 on its "FHZ" tab: "Neu", its name, "FHZ1xxxPC" and the
# serial line's device; its program starts at once.
click_at "$hardware" 250 19
click_at "$hardware" 382 70
click_at "$hardware" 115 334
type_into "$hardware" FHZ1300
click_at "$hardware" 231 354
click_at "$hardware" 115 385
type_into "$hardware" "${ptys[0]}"
click_at "$hardware" 290 409
wait_for 20 grep -q '^RX ' "$work/fhz.log" || fail "the FHZ program does not open the serial line"
shot "$hardware" fhz
# The FHZ 2000: "Neu", its name, "FHZ2000 (Port 909)" and the unit's serial
# number, which it signs on with; its program starts at once.
click_at "$hardware" 382 70
click_at "$hardware" 115 334
type_into "$hardware" FHZ2000
click_at "$hardware" 231 334
click_at "$hardware" 115 385
type_into "$hardware" "$fhz2000_serial"
shot "$hardware" fhz2000-neu
click_at "$hardware" 123 409  # "OK" (no FHT code for this kind)
fhz2000_runs() { fhz2000=$(own_pids Fhz2000Link | head -n 1); [ -n "$fhz2000" ]; }
wait_for 20 fhz2000_runs || fail "the FHZ 2000 program was not started"
fhz2000_port() { listening_ports "$fhz2000" | grep -vx 12000 | head -n 1 | grep .; }
wait_for 20 fhz2000_port > /dev/null || fail "the FHZ 2000 program has no device port"
fhz2000_port > "$work/fhz2000.port"
wait_for 20 grep -q '^SIGNED ON' "$work/fhz2000.log" || fail "the FHZ 2000 unit is not signed on"
shot "$hardware" fhz2000
# The Hue bridge on the "Gateways" tab: "Neu", its name, the type "Philips
# Hue" (a letter picks it), its address, "Anmelden" (the bridge hands out
# its key), the panel's "OK".
click_at "$hardware" 183 19
keys "$hardware" alt+n
type_into "$hardware" Bridge
keys "$hardware" Tab
type_into "$hardware" P
keys "$hardware" Tab Tab
type_into "$hardware" "$bridge"
bridge_answers '[{"success":{"username":"0123456789abcdef0123456789abcdef01234567"}}]'
keys "$hardware" Tab space
signed_on=$(window Information)
keys "$signed_on" Return
wait_for 10 gone Information || fail "the bridge's sign-on message stays"
keys "$hardware" Tab space
shot "$hardware" gateway
close_hardware

# The object's name and text in the actuators' dialog.
name_object() {
  click_at "$1" 270 137
  keys "$1" ctrl+a
  type_into "$1" "$2"
  click_at "$1" 270 165
  keys "$1" ctrl+a
  type_into "$1" "$2"
}
# "Adresse ändern" asks first, then takes the serial number.
change_address() {
  local ask
  ask=$(window Bestätigen)
  keys "$ask" alt+j
  answer_input "$1" "the address was not taken" "Neue Adresse"
}
close_dialog() {
  keys "$(window "$1")" alt+o
  wait_for 10 gone "$1" || fail "the dialog \"$1\" stays open"
}
# The module's dialog closes by Return in its name field ("OK" is its
# default button).
close_module_dialog() {
  click_at "$1" 140 41
  keys "$1" Return
  wait_for 10 gone Modul || fail "the module's dialog stays open"
}
# The dialog of the module in the manager's list of used modules (below
# the gateway's choice "von"; its names sorted), opened by "Bearbeiten".
made=()
open_module() {
  local row
  row=$(printf '%s\n' "${made[@]}" | sort -f | grep -nxF "$1" | cut -d: -f1)
  click_at "$modules" 500 $((66 + 14 * (row - 1)))
  keys "$modules" alt+b
}
# Recipes: how the module's dialog takes its address and object name.
recipe_aktor() {  # the actuators' dialog at once
  local a
  a=$(window Aktoren)
  keys "$a" alt+n
  change_address "$1"
  name_object "$a" "$2"
  shot "$a" "$2"
  close_dialog Aktoren
}
recipe_modul-aktor() {  # the module's dialog: its address, then its actuators
  local m a
  m=$(window Modul)
  click_at "$m" 140 155
  change_address "$1"
  keys "$m" alt+a
  a=$(window Aktoren)
  name_object "$a" "$2"
  shot "$a" "$2"
  close_dialog Aktoren
  close_module_dialog "$m"
}
recipe_shelly() {  # the device name, then the actuator's HTTP address
  local m a
  m=$(window Modul)
  keys "$m" alt+g
  answer_input "$1" "the device name was not taken" "Neue Adresse"
  keys "$m" alt+a
  a=$(window Aktoren)
  name_object "$a" "$2"
  click_at "$a" 270 277  # below the gateway's row "Interface"
  type_into "$a" "http://127.0.0.1:$shelly_http/"
  shot "$a" "$2"
  close_dialog Aktoren
  close_module_dialog "$m"
}
# FS20 modules: the actuators' dialog at once, the FHZ unit $1 chosen as
# its gateway (with two units none is chosen for it), its house code and
# address typed. Tab from the field "Ort" into the gateway's box: entering
# it warns once per run; typing into the box then finds the entry.
interface_warned=
fs20_on() {
  local a
  a=$(window Aktoren)
  click_at "$a" 270 193
  keys "$a" Tab
  if [ -z "$interface_warned" ]; then
    keys "$(window Information)" Return
    wait_for 10 gone Information || fail "the interface warning stays"
    interface_warned=1
  fi
  type_into "$a" "$1"
  name_object "$a" "$3"
  click_at "$a" 210 249
  keys "$a" ctrl+a
  type_into "$a" "$2"
  keys "$a" Tab
  shot "$a" "$3"
  close_dialog Aktoren
}
recipe_fs20() { fs20_on FHZ1300 "$@"; }      # on the FHZ 1300
recipe_fs20-lan() { fs20_on FHZ2000 "$@"; }  # on the FHZ 2000
recipe_hue() {  # imported from the bridge: light $1 of its list, named $2
  bridge_answers "{\"$1\":{\"type\":\"${3//_/ }\",\"name\":\"$2\",\"uniqueid\":\"00:17:88:01:00:00:00:0$1-0b\"}}"
  click_at "$modules" 110 401  # the gateway
  keys "$modules" Return
  click_at "$modules" 160 429  # "Module importieren aus ausgewähltem Gateway"
  sleep 3
  find_window Fehler && fail "the import: $(xdotool getwindowname "$win")"
  shot "$modules" "$2"
}
recipe_sensor() {  # the sensors' dialog: its address, its object's name
  local s
  s=$(window "Sensoren HomeMatic")
  click_at "$s" 331 249  # "Adresse ändern"
  change_address "$1"
  name_object "$s" "$2"
  shot "$s" "$2"
  close_dialog "Sensoren HomeMatic"
}
recipe_kontakt() {  # the binary sensors' dialog: "Adresse ändern" takes the serial number
  local k
  k=$(window "Taster- und Binärsensoren")
  keys "$k" alt+n
  change_address "$1"
  shot "$k" "$2"
  close_dialog "Taster- und Binärsensoren"
}
# A switching time or a presence row is given to its module's object
# before the house is compiled (the step "zeiten").
recipe_schaltzeit() { recipe_aktor "$@"; }
recipe_anwesenheit() { recipe_aktor "$@"; }
recipe_taster() {  # the keys' window: the serial typed over the first key's ":1"
  local k
  k=$(window "Taster- und Binärsensoren")
  click_at "$k" 18 404
  click_at "$k" 710 112
  sleep 0.5
  type_into "$k" "$1"
  keys "$k" Tab
  shot "$k"
  close_dialog "Taster- und Binärsensoren"
}

step module "Konfigurieren > Modulauswahl...: a module of every kind"
keys "$main" alt+k m
modules=$(window Hardware-Module)
xdotool windowraise "$modules"
homematic_asked=
for i in "${!kinds[@]}"; do
  echo "matrix:   ${kinds[i]}: ${types[i]}"
  # A further channel of the module above: its object is there already.
  [ "${recipes[i]}" = kanal ] || [ "${recipes[i]}" = objekt ] && continue
  if [ "${recipes[i]}" = hue ]; then
    recipe_hue "${addresses[i]}" "${objects[i]}" "${types[i]}"
    made+=("${objects[i]}")
    continue
  fi
  click_at "$modules" 100 150  # into the types' list: typing finds a type
  type_into "$modules" "${types[i]} "
  keys "$modules" Return
  # The first HomeMatic module made by hand: modules of a central are
  # usually imported.
  if [ "${types[i]#HM}" != "${types[i]}" ] && [ -z "$homematic_asked" ]; then
    keys "$(window Bestätigen)" alt+j
    homematic_asked=1
  fi
  # Named as its object (a one-channel module takes its object's name).
  module=${objects[i]}
  [ "$module" = - ] && module=${kinds[i]}
  answer_input "$module" "the module name was not taken"
  made+=("$module")
  open_module "$module"
  "recipe_${recipes[i]}" "${addresses[i]}" "${objects[i]}"
done
shot "$modules"

step makro "the macros from \"Menü-Makro bearbeiten\": a statement for every kind in the wall switch's or a sensor's"
# Whose macro a row's statement goes to: "KIND:" before the action names
# the row whose report runs it, else the wall switch's.
macro_of() {
  case "${actions[$1]}" in
    *:*) echo "${actions[$1]%%:*}" ;;
    *) echo "${kinds[last]}" ;;
  esac
}
action_of() { echo "${actions[$1]#*:}"; }
row_of() {
  local j
  for j in "${!kinds[@]}"; do [ "${kinds[j]}" = "$1" ] && echo "$j" && return; done
  fail "no kind \"$1\" in kinds.txt"
}
holders=()
for i in "${!kinds[@]}"; do
  [ "${actions[i]}" = - ] && continue
  holder=$(macro_of "$i")
  printf '%s\n' "${holders[@]}" | grep -qxF "$holder" || holders+=("$holder")
done
for holder in "${holders[@]}"; do
  h=$(row_of "$holder")
  module=${objects[h]}
  [ "$module" = - ] && module=${kinds[h]}
  open_module "$module"
  keys_window=$(window "Taster- und Binärsensoren")
  click_at "$keys_window" 450 112
  keys "$keys_window" alt+b
  editor=$(window "Objekt bearbeiten")
  xdotool windowraise "$editor"
  click_at "$editor" 574 77  # "Menü-Makro bearbeiten"
  menu=$(window "Makro-Anweisungen über Menü erstellen")
  for i in "${!kinds[@]}"; do
    [ "${actions[i]}" = - ] && continue
    [ "$(macro_of "$i")" = "$holder" ] || continue
    # The object chosen in "Objekt schalten/steuern" opens its statement
    # dialog, focused on its list of actions or values: "=TEXT" finds an
    # entry by its text, a number N moves N entries down.
    click_at "$menu" 570 42
    type_into "$menu" "${objects[i]}"
    keys "$menu" Return
    statement=$(window "Anweisung erstellen")
    action=$(action_of "$i")
    if [ "${action#=}" != "$action" ]; then
      type_into "$statement" "${action#=}"
    else
      for _ in $(seq 1 "$action"); do keys "$statement" Down; done
    fi
    shot "$statement" "${kinds[i]}"
    keys "$statement" Return
    wait_for 10 gone "Anweisung erstellen" || fail "${kinds[i]}: the statement dialog stays open"
  done
  shot "$menu" "$holder"
  keys "$menu" alt+o
  wait_for 10 gone "Makro-Anweisungen über Menü erstellen" || fail "the menu macro window stays open"
  shot "$editor" "$holder"
  keys "$editor" alt+o
  wait_for 10 gone "Objekt bearbeiten" || fail "the object editor stays open"
  close_dialog "Taster- und Binärsensoren"
done
close_dialog Hardware-Module

# The presence rows in "Anwesenheitssimulation", first with a time that
# is not yet due (the step "zeiten" sets the real one once the views are
# made): closing the window makes the object "Anwesenheitssimulation" that
# switches the simulation, which gets a view of its own.
timed=()
for i in "${!kinds[@]}"; do
  case "${recipes[i]}" in schaltzeit | anwesenheit) timed+=("$i") ;; esac
done
# A time typed into the open clock field (hh:mm:ss, its digits).
clock_into() {
  keys "$1" Home
  type_into "$1" "$2"
}
weekday=$(LC_ALL=de_DE.UTF-8 date +%A)
# Row $1 of the presence window: from $2 to $3 (hhmmss), and with $4 its
# object, "an" and how long it stays on.
presence_row() {
  local p y=$((87 + 20 * ($1 - 1)))
  keys "$main" alt+k a
  p=$(window Anwesenheitssimulation)
  if [ -n "${4:-}" ]; then
    click_at "$p" 77 "$y"
    type_into "$p" "$weekday"
  fi
  click_at "$p" 210 "$y"
  clock_into "$p" "$2"
  click_at "$p" 342 "$y"
  clock_into "$p" "$3"
  if [ -n "${4:-}" ]; then
    click_at "$p" 505 "$y"
    type_into "$p" "$4"
    click_at "$p" 640 "$y"
    type_into "$p" an
    click_at "$p" 711 "$y"
    clock_into "$p" 000100
    click_at "$p" 785 "$y"
    clock_into "$p" 000200
  fi
  click_at "$p" 77 "$y"
  shot "$p" "${5:-}"
  close_dialog Anwesenheitssimulation
}
presence_rows=0
for i in "${timed[@]}"; do
  [ "${recipes[i]}" = anwesenheit ] || continue
  [ "$presence_rows" -gt 0 ] || step anwesenheit "Konfigurieren > Anwesenheitssimulation: a row for $weekday"
  presence_rows=$((presence_rows + 1))
  presence_row "$presence_rows" 235000 235500 "${objects[i]}" "${kinds[i]}"
done

step ansichten "a view for every kind's object, from \"Objektliste > Übertragen\""
# A view is named as its object; a view's name keeps no "_".
view_of() { echo "${1//_/}"; }
keys "$main" alt+k e
settings=$(window Einstellungen)
xdotool windowraise "$settings"
for i in "${!kinds[@]}"; do
  [ "${clicks[i]}" = - ] && continue
  keys "$settings" alt+a alt+n
  answer_input "$(view_of "${objects[i]}")" "the view's name was not taken"
  # The new view is the list's last row: chosen, then "Ansicht bearbeiten".
  view_rows=$((${view_rows:-0} + 1))
  click_at "$settings" 100 $((54 + 14 * (view_rows - 1)))
  click_at "$settings" 232 370
  designer=$(window "Ansicht bearbeiten : $(view_of "${objects[i]}")")
  xdotool windowraise "$designer"
  keys "$designer" alt+o l
  wait_for 20 find_program_window Orvantium "$orvantium" || fail "the object list does not open"
  list=$win
  sleep 0.5
  click_at "$list" 40 8
  type_into "$list" "${objects[i]}"
  keys "$list" alt+b
  click_at "$list" 55 262  # "OK"
  list_gone() { ! find_program_window Orvantium "$orvantium"; }
  wait_for 10 list_gone || fail "the object list stays open"
  shot "$designer" "${kinds[i]}"
  keys "$designer" alt+z
  wait_for 10 gone "Ansicht bearbeiten : $(view_of "${objects[i]}")" || fail "the designer stays open"
done
close_dialog Einstellungen

if [ "${#timed[@]}" -gt 0 ]; then
  # The minute they fire: the first whole one at least two minutes ahead,
  # time enough to compile, start and switch the simulation on in Panorel.
  due=$(( ($(date +%s) + 120 + 59) / 60 * 60 ))
  [ "$(LC_ALL=de_DE.UTF-8 date -d "@$due" +%A)" = "$weekday" ] || fail "the run is too close to midnight"
  step zeiten "the switching time and the presence row at $(date -d "@$due" +%H:%M)"
  keys "$main" alt+k m
  modules=$(window Hardware-Module)
  xdotool windowraise "$modules"
  for i in "${timed[@]}"; do
    [ "${recipes[i]}" = schaltzeit ] || continue
    open_module "${objects[i]}"
    a=$(window Aktoren)
    # The first row of "Schaltzeiten": its value, weekday and time, each
    # cell's editor opened by a click and left by the next.
    click_at "$a" 465 165
    type_into "$a" an
    click_at "$a" 577 165
    type_into "$a" "$weekday"
    click_at "$a" 692 165
    clock_into "$a" "$(date -d "@$due" +%H%M%S)"
    click_at "$a" 577 165
    shot "$a" "${objects[i]}"
    close_dialog Aktoren
  done
  close_dialog Hardware-Module
  row=0
  for i in "${timed[@]}"; do
    [ "${recipes[i]}" = anwesenheit ] || continue
    row=$((row + 1))
    presence_row "$row" "$(date -d "@$due" +%H%M%S)" "$(date -d "@$((due + 60))" +%H%M%S)" "" "${kinds[i]}"
  done
fi

step starten "save, compile and run on this PC"
keys "$main" ctrl+s
sleep 2
find_window Fehler && fail "saving failed"
project=$(find "$XDG_DATA_HOME/Velmorandi/Orvantium/SPG" -name Haus.SPG 2>/dev/null | head -n 1)
[ -n "$project" ] || fail "no Haus.SPG"
compile_project
start_on_this_pc
find_mqtt_port

step panorel "Panorel on the engine"
"$bin/Panorel" 127.0.0.1:2110 > "$work/panorel.out" 2>&1 &
pids+=($!)
panorel=$(window Panorel 30)
xdotool windowraise "$panorel"
sleep 3
shot "$panorel"
views=()
for i in "${!kinds[@]}"; do [ "${clicks[i]}" = - ] || views+=("$(view_of "${objects[i]}")"); done

for i in "${!kinds[@]}"; do
  [ "${clicks[i]}" = - ] && continue
  kind=${kinds[i]} name=$(view_of "${objects[i]}")
  step "$kind" "${kinds[i]} in Panorel: a click sends ${sents[i]}, the report ${events[i]} changes it"
  # The views' list holds the views as they were made (more than it shows:
  # the view is chosen by the keys from the first, then "Anzeigen", the next
  # control; its Alt+A is the menu "Aktion"'s too); a view shown stays open
  # beneath the next.
  row=$(printf '%s\n' "${views[@]}" | grep -nxF "$name" | cut -d: -f1)
  xdotool windowraise "$panorel"
  click_at "$panorel" 60 65
  keys "$panorel" Home
  for _ in $(seq 2 "$row"); do xdotool key Down; done
  keys "$panorel" Tab space
  view=$(window "$name" 30)
  xdotool windowraise "$view"
  sleep 1.5
  shot "$view"
  cp "$(shot_file)" "$work/first.png"
  element_of "$work/first.png"
  if [ "${clicks[i]}" = . ]; then  # shown only: its report changes it
    # What each device's log holds before the report (an array of its own:
    # "before" is a count of the click rows).
    declare -A marks=()
    for j in "${!kinds[@]}"; do
      [ "${actions[j]}" != - ] && [ "$(macro_of "$j")" = "$kind" ] && marks[$j]=$(log_lines "${gots[j]}")
    done
    report "${events[i]}"
    wait_for 10 picture_changed "$view" "$work/first.png" || fail "the report ${events[i]} did not change the element"
    shot "$view" gemeldet
    # A report that runs the object's macro: its statements reach their devices.
    for j in "${!marks[@]}"; do
      wait_for 10 got "${gots[j]}" "${marks[$j]}" || fail "${kinds[j]}: the macro of $kind did not send ${gots[j]}"
    done
    unset marks
    continue
  fi
  spot=${clicks[i]%%[=@]*}
  IFS=, read -r px py <<< "$spot"
  before=$(log_lines "${sents[i]}")
  click_at "$view" $((ex + ew * px / 100)) $((ey + eh * py / 100))
  case "${clicks[i]#"$spot"}" in
    "") ;;
    @*)  # a dialog of its own, focused on its list: the value typed finds it
      asked=${clicks[i]#*@}
      dialog=$(window "${asked%%=*}")
      type_into "$dialog" "${asked#*=}"
      shot "$dialog" dialog
      keys "$dialog" Return
      wait_for 10 gone "${asked%%=*}" || fail "the dialog \"${asked%%=*}\" stays open"
      ;;
    =*) answer_input "${clicks[i]#*=}" "the value was not taken" ;;
  esac
  if [ "${sents[i]}" != - ]; then
    wait_for 10 got "${sents[i]}" "$before" || fail "the device did not get ${sents[i]}"
  fi
  wait_for 10 picture_changed "$view" "$work/first.png" || fail "the element's picture did not change"
  shot "$view" klick
  cp "$(shot_file klick)" "$work/clicked.png"
  if [ "${events[i]}" != - ]; then
    report "${events[i]}"
    wait_for 10 picture_changed "$view" "$work/clicked.png" || fail "the report ${events[i]} did not change the element"
    shot "$view" gemeldet
  fi
done

step tastendruck "a PRESS of the wall switch's first key: its macro reaches every device"
declare -A marks=()
for i in "${!kinds[@]}"; do
  [ "${actions[i]}" != - ] && [ "$(macro_of "$i")" = "${kinds[last]}" ] && marks[$i]=$(log_lines "${gots[i]}")
done
report "engine:${addresses[last]}:1,PRESS_SHORT,true"
for i in "${!kinds[@]}"; do
  [ -n "${marks[$i]:-}" ] || continue
  wait_for 10 got "${gots[i]}" "${marks[$i]}" || fail "${kinds[i]}: the macro's statement did not send ${gots[i]}"
done
if [ "${#timed[@]}" -gt 0 ]; then
  step feuern "the switching time and the presence row fire at $(date -d "@$due" +%H:%M)"
  # Their devices get nothing else: whatever of theirs the log holds counts.
  fired() { got "${gots[$1]}" 0; }
  for i in "${timed[@]}"; do
    wait_for $((due + 90 - $(date +%s))) fired "$i" ||
      fail "${kinds[i]}: nothing reached ${gots[i]} by $(date -d "@$((due + 90))" +%H:%M:%S)"
  done
fi
for f in "$work"/*.log; do echo "--- what $(basename "$f" .log) got:" && cat "$f"; done
echo "matrix: passed"
