# Sourced before the program starts: the settings window is opened from its
# menu entry; a second helper then switches to the page "&Makros" (by way
# of "&Ansichten": the objects page has a button on Alt+M) and presses
# "Ausführungs&zeiten" until "Ausführungszeiten von Makros" shows.
. "$(dirname "${BASH_SOURCE[0]}")/open-settings.sh"
(
  set -x
  settings=
  for _ in $(seq 1 150); do
    settings=$(xdotool search --onlyvisible --name '^Einstellungen$' 2> /dev/null | head -n 1) || true
    [ -n "$settings" ] && break
    sleep 0.2
  done
  sleep 1
  for _ in $(seq 1 10); do
    xdotool search --onlyvisible --name '^Ausführungszeiten von Makros$' > /dev/null && exit 0
    xdotool windowfocus --sync "$settings" || true
    xdotool key --clearmodifiers alt+a || true
    sleep 0.5
    xdotool key --clearmodifiers alt+m || true
    sleep 0.5
    xdotool key --clearmodifiers alt+z || true
    sleep 1.5
  done
) >&2 &
