# Sourced before the program starts: a helper waits for the main window and
# the start-up, then clicks along its tool bar from the right ("Hilfe"
# first, which opens nothing here) until the click on EinstellBtn shows
# "Einstellungen". Its steps show in the test's output.
(
  set -x
  main=
  for _ in $(seq 1 100); do
    main=$(xdotool search --onlyvisible --name '^k-varenta$' 2> /dev/null | head -n 1) || true
    [ -n "$main" ] && break
    sleep 0.2
  done
  sleep 2.5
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
