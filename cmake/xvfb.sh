#!/usr/bin/env bash
# Runs a command under an X server of its own, on a display number picked
# at random and locked by the server before it makes its sockets. (A server
# left to pick a display itself, -displayfd, makes the sockets of a display
# before it locks it, and on finding the display taken removes the socket
# file of the server that holds it.) A number another server holds is left
# for the next one. The server does not reset when its last client leaves:
# a reset closes a client whose connection was accepted but not yet set up,
# and the test's probes (xdpyinfo, xwininfo, xdotool) come and go beside the
# program starting.
#   xvfb.sh WxHxD command [args...]
set -euo pipefail
screen=$1
shift
dir=$(mktemp -d /tmp/orv-xvfb-XXXXXX)
server=
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2> /dev/null || true
    wait "$server" 2> /dev/null || true
  fi
  server=
}
trap 'stop_server; rm -rf "$dir"' EXIT

# Starts a server on display $1 and sets DISPLAY once a client can connect.
start_server() {
  Xvfb ":$1" -screen 0 "$screen" -nolisten tcp -noreset > "$dir/log" 2>&1 &
  server=$!
  for _ in $(seq 1 200); do
    kill -0 "$server" 2> /dev/null || return 1
    # The server answering must be this one: a server that finds the number
    # taken ends, and until it has, the other one answers in its place.
    [ "$(cat "/tmp/.X$1-lock" 2> /dev/null | tr -d ' \n')" = "$server" ] || {
      sleep 0.05
      continue
    }
    if xdpyinfo -display ":$1" > /dev/null 2>&1; then
      export DISPLAY=":$1"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

unset XAUTHORITY
started=
for _ in $(seq 1 20); do
  if start_server $((100 + RANDOM % 3000)); then
    started=1
    break
  fi
  stop_server
done
if [ -z "$started" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
status=0
"$@" || status=$?
exit "$status"
