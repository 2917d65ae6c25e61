# Sourced before the program starts: the fixture project gains the
# two-key wall switch of keys.txt, "Hardware-Module" is opened from the
# menu "Konfigurieren", and a second helper presses "&Bearbeiten" there
# until "Taster- und Binärsensoren" shows.
sed -i "/^@SUN/e cat '$(dirname "${BASH_SOURCE[0]}")/fixtures/keys.txt'" "$XDG_DATA_HOME/projects/Haus.SPG"
. "$(dirname "${BASH_SOURCE[0]}")/open-from-menu.sh"
open_from_menu Hardware-Module m
(
  set -x
  modules=
  for _ in $(seq 1 150); do
    modules=$(xdotool search --onlyvisible --name '^Hardware-Module$' 2> /dev/null | head -n 1) || true
    [ -n "$modules" ] && break
    sleep 0.2
  done
  sleep 1
  for _ in $(seq 1 10); do
    xdotool search --onlyvisible --name '^Taster- und Binärsensoren$' > /dev/null && exit 0
    xdotool windowfocus --sync "$modules" || true
    xdotool key --clearmodifiers alt+b || true
    sleep 1.5
  done
) >&2 &
