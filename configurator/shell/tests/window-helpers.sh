# Sourced by the window tests that drive the program themselves: a fresh
# home with a fixture copied in, the program started in it ($pid), waits
# for its windows by whole title and keys pressed in them.
. "$(dirname "${BASH_SOURCE[0]}")/../../../cmake/fresh-home.sh"

fail() {
  echo "$*" >&2
  [ -f "$work/out.txt" ] && sed 's/^/  program: /' "$work/out.txt" >&2
  exit 1
}

# home_from FIXTURE: its config/ and data/ become the home's; "@WORK@" in
# its settings files the home's path.
home_from() {
  cp -a "$1"/. "$work"/
  find "$XDG_CONFIG_HOME" -name '*.ini' -exec sed -i "s|@WORK@|$work|g" {} +
}

start_program() {
  QT_QPA_PLATFORM=xcb "$@" > "$work/out.txt" 2>&1 &
  pid=$!
}

# window TITLE: prints the id of the program's visible window of that title
# once it shows (10 s at most).
window() {
  local id
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2> /dev/null || fail "the program ended while waiting for \"$1\""
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2> /dev/null | head -n 1) || id=
    [ -n "$id" ] && echo "$id" && return 0
    sleep 0.1
  done
  fail "no window \"$1\""
}

# gone ID: waits until the window no longer shows.
gone() {
  for _ in $(seq 1 100); do
    xwininfo -id "$1" 2> /dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  fail "window $1 stays open"
}

# press ID KEY: the key in that window.
press() {
  xdotool windowfocus --sync "$1" 2> /dev/null || true
  xdotool key --clearmodifiers "$2"
}
