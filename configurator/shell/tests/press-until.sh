# Sourced: press_until WINDOW TITLE KEY... waits in the background for the
# window WINDOW, then presses the keys in it, half a second apart, until a
# window TITLE shows (both titles are whole-title patterns for xdotool).
press_until() {
  local window=$1 title=$2
  shift 2
  (
    set -x
    id=
    for _ in $(seq 1 150); do
      id=$(xdotool search --onlyvisible --name "^$window\$" 2> /dev/null | head -n 1) || true
      [ -n "$id" ] && break
      sleep 0.2
    done
    sleep 1
    for _ in $(seq 1 10); do
      xdotool search --onlyvisible --name "^$title\$" > /dev/null && exit 0
      xdotool windowfocus --sync "$id" || true
      for key in "$@"; do
        xdotool key --clearmodifiers "$key" || true
        sleep 0.5
      done
      sleep 1
    done
  ) >&2 &
}
