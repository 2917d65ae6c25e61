# Sourced before the program starts: a helper waits for the main window and
# the start-up, then clicks along its tool bar from the right ("Hilfe"
# first, which opens nothing here) until the click on EinstellBtn shows
# "Einstellungen". Its steps show in the test's output.
. "$(dirname "${BASH_SOURCE[0]}")/open-from-menu.sh"
(
  set -x
  wait_for_main
  # The tool bar's row lies below the menu bar; "Hilfe" is its last
  # button, about x = 315, and the project name panel starts right of 400.
  for y in 48 42 54; do
    for x in $(seq 340 -8 200); do
      xdotool search --onlyvisible --name '^Einstellungen$' > /dev/null && exit 0
      xdotool mousemove --window "$main" "$x" "$y" click 1 || true
      sleep 0.6
    done
  done
) >&2 &
