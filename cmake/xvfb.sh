#!/usr/bin/env bash
# Runs a command under an X server of its own: Xvfb picks a free display
# itself (-displayfd), so parallel runs never take the same one. A server
# that cannot be reached (its socket taken away by one ending on the same
# display) is replaced.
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

# Starts a server and sets DISPLAY once a client can connect to it.
start_server() {
  : > "$dir/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3> "$dir/display" > "$dir/log" 2>&1 &
  server=$!
  for _ in $(seq 1 200); do
    [ -s "$dir/display" ] && break
    kill -0 "$server" 2> /dev/null || return 1
    sleep 0.05
  done
  [ -s "$dir/display" ] || return 1
  export DISPLAY=":$(tr -d '[:space:]' < "$dir/display")"
  for _ in $(seq 1 40); do
    xdpyinfo > /dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

unset XAUTHORITY
started=
for _ in 1 2 3; do
  if start_server; then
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
