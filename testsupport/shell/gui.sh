# Sourced by the window tests that drive the real programs under Xvfb by
# keyboard and mouse: steps with a screenshot each, windows found by their
# titles, keys, typing and clicks a moment apart. The sourcing script sets
# $gui_run (the prefix of its lines and shots), $shots and $work first and
# sources e2e.sh beside this file.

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
# Ends what the configuration program started on this PC: the processes of
# the programs in $bin that run in this test's environment.
end_programs_of_run() {
  local p ours=()
  for p in $(pgrep -f "^$bin/" 2>/dev/null || true); do
    tr '\0' '\n' < "/proc/$p/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$work/run" && ours+=("$p")
  done
  for p in "${ours[@]}"; do kill "$p" 2>/dev/null || true; done
  for _ in $(seq 1 30); do
    alive=0
    for p in "${ours[@]}"; do kill -0 "$p" 2>/dev/null && alive=1; done
    [ "$alive" = 0 ] && break
    sleep 0.1
  done
  for p in "${ours[@]}"; do kill -9 "$p" 2>/dev/null || true; done
}
# A fresh home for the run under $work.
fresh_home() {
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
  export ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}
