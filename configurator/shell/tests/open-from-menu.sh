# Sourced by a window test's setup: open_from_menu TITLE KEY [MENU] starts a
# helper in the background that waits for the main window and the start-up
# (its one-second key wait; the menus are locked until then), then picks KEY
# in the menu that the key MENU opens (default alt+k, "Konfigurieren") until
# a window titled TITLE shows, with Escape after a key that went astray.
# Its steps show in the test's output.
# wait_for_main sets main to the main window's id once the start-up is
# done. Polled rather than --sync: a connection to the display can fail
# once while the server is busy.
wait_for_main() {
  main=
  for _ in $(seq 1 100); do
    main=$(xdotool search --onlyvisible --name '^k-varenta$' 2> /dev/null | head -n 1) || true
    [ -n "$main" ] && break
    sleep 0.2
  done
  sleep 2.5
}

open_from_menu() {
  (
    set -x
    wait_for_main
    for _ in $(seq 1 10); do
      xdotool search --onlyvisible --name "^$1\$" > /dev/null && break
      xdotool windowfocus --sync "$main" || true
      xdotool key --clearmodifiers "${3:-alt+k}" || true
      sleep 0.3
      xdotool key "$2" || true
      sleep 0.5
      xdotool search --onlyvisible --name "^$1\$" > /dev/null && break
      xdotool key Escape || true
    done
  ) >&2 &
}
