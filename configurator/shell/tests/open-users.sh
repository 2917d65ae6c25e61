# Sourced before the program starts: the fixture project gains two views
# and a user with input on the first, then "Benutzerverwaltung Panorel" is
# opened from the menu "Projekt".
sed -i '/^@Init/a View=Erdgeschoss;100;100;800;600;;16777215\nView=Garten;100;100;800;600;;8454016' \
  "$XDG_DATA_HOME/projects/Haus.SPG"
sed -i '/^@Config/a USRCNT=1\nUser=anna;;Erdgeschoss:1&Garten:0&' "$XDG_DATA_HOME/projects/Haus.SPG"
. "$(dirname "${BASH_SOURCE[0]}")/open-from-menu.sh"
(
  set -x
  wait_for_main
  for _ in $(seq 1 10); do
    xdotool search --onlyvisible --name '^Benutzerverwaltung Panorel$' > /dev/null && break
    xdotool windowfocus --sync "$main" || true
    xdotool key --clearmodifiers alt+p || true
    sleep 0.3
    xdotool key b || true
    sleep 0.5
    xdotool search --onlyvisible --name '^Benutzerverwaltung Panorel$' > /dev/null && break
    xdotool key Escape || true
  done
) >&2 &
