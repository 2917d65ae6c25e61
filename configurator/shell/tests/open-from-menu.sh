# Sourced by a window test's setup: open_from_menu TITLE KEY starts a helper
# in the background that waits for the main window and the start-up (its
# one-second key wait; the menus are locked until then), then picks KEY in
# the menu "Konfigurieren" until a window titled TITLE shows, with Escape
# after a key that went astray. Its steps show in the test's output.
open_from_menu() {
  (
    set -x
    main=$(xdotool search --sync --onlyvisible --name '^k-varenta$' | head -n 1)
    sleep 2.5
    for _ in $(seq 1 10); do
      xdotool search --onlyvisible --name "^$1\$" > /dev/null && break
      xdotool windowfocus --sync "$main"
      xdotool key --clearmodifiers alt+k
      sleep 0.3
      xdotool key "$2"
      sleep 0.5
      xdotool search --onlyvisible --name "^$1\$" > /dev/null && break
      xdotool key Escape
    done
  ) >&2 &
}
