# Sourced before the program starts: the fixture project gains the modules
# of modules.txt; a helper in the background waits for the main window and
# the start-up (its one-second key wait; the menus are locked until then),
# then opens "Hardware-Module" from the menu "Konfigurieren", again after a
# key that went astray. Its steps show in the test's output.
sed -i "/^@SUN/e cat '$(dirname "${BASH_SOURCE[0]}")/fixtures/modules.txt'" "$XDG_DATA_HOME/projects/Haus.SPG"
(
  set -x
  main=$(xdotool search --sync --onlyvisible --name '^k-varenta$' | head -n 1)
  sleep 2.5
  for _ in $(seq 1 10); do
    xdotool search --onlyvisible --name '^Hardware-Module$' > /dev/null && break
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers alt+k
    sleep 0.3
    xdotool key m
    sleep 0.5
    xdotool search --onlyvisible --name '^Hardware-Module$' > /dev/null && break
    xdotool key Escape
  done
) >&2 &
