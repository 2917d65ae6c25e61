# Sourced before the program starts: the fixture project gains the modules
# of modules.txt; a helper in the background waits for the main window and
# the end of the start-up, then opens "Hardware-Module" from the menu
# "Konfigurieren".
sed -i "/^@SUN/e cat '$(dirname "${BASH_SOURCE[0]}")/fixtures/modules.txt'" "$XDG_DATA_HOME/projects/Haus.SPG"
(
  main=$(xdotool search --sync --onlyvisible --name '^k-varenta$' | head -n 1)
  # The start-up has a one-second key wait; the menus are enabled after it.
  sleep 2.5
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+k
  sleep 0.5
  xdotool key m
) > "$work/helper.txt" 2>&1 &
