# Sourced before the program starts: the fixture project gains a presence
# row, then "Anwesenheitssimulation" is opened from the menu "Konfigurieren".
sed -i "/^@SUN/i @AnwSimStr\nAS=T$(printf '\344')glich;18:00:00;22:00:00;Wohnzimmer;an;00:30:00;01:00:00" \
  "$XDG_DATA_HOME/projects/Haus.SPG"
. "$(dirname "${BASH_SOURCE[0]}")/open-from-menu.sh"
open_from_menu 'Anwesenheitssimulation' a
