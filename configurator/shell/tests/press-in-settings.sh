# Sourced: press_in_settings TITLE KEY opens the settings window from its
# menu entry; a second helper then presses KEY on its objects page until
# the window TITLE shows.
. "$(dirname "${BASH_SOURCE[0]}")/open-settings.sh"
press_in_settings() {
  local title=$1 key=$2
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
      xdotool search --onlyvisible --name "^$title\$" > /dev/null && exit 0
      xdotool windowfocus --sync "$settings" || true
      xdotool key --clearmodifiers "$key" || true
      sleep 1.5
    done
  ) >&2 &
}
