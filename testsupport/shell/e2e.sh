# Sourced by the tests that run the real programs together: the processes
# they start ($pids, ended in reverse order at exit, with $work removed),
# polling, and the ports a process listens on.
pids=()
end_started() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  sleep 0.3
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
}
# Polls a command for at most the given seconds.
wait_for() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}
# The TCP ports the process $1 listens on, ascending.
listening_ports() {
  ss -ltnpH 2>/dev/null | awk -v p="pid=$1," 'index($0, p) { n = split($4, a, ":"); print a[n] }' | sort -n
}
