# Sourced before the program starts: the settings window is opened as for
# its views page; a second helper then switches to "&Ansichten" and presses
# "Ansicht &bearbeiten" until the view designer shows the first view. Its
# mnemonic is shared with the tab "O&bjekte", so Alt+B only focuses the
# button and Space presses it.
. "$(dirname "${BASH_SOURCE[0]}")/open-settings-views.sh"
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
    xdotool search --onlyvisible --name '^Ansicht bearbeiten : ' > /dev/null && exit 0
    xdotool windowfocus --sync "$settings" || true
    xdotool key --clearmodifiers alt+a || true
    sleep 0.5
    xdotool key --clearmodifiers alt+b || true
    sleep 0.3
    xdotool key space || true
    sleep 1.5
  done
) >&2 &
