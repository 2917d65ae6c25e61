# Sourced before the program starts: the fixture project gains two views
# and a user with input on the first, then "Benutzerverwaltung Panorel" is
# opened from the menu "Projekt".
sed -i '/^@Init/a View=Erdgeschoss;100;100;800;600;;16777215\nView=Garten;100;100;800;600;;8454016' \
  "$XDG_DATA_HOME/projects/Haus.SPG"
sed -i '/^@Config/a USRCNT=1\nUser=anna;;Erdgeschoss:1&Garten:0&' "$XDG_DATA_HOME/projects/Haus.SPG"
. "$(dirname "${BASH_SOURCE[0]}")/open-from-menu.sh"
open_from_menu 'Benutzerverwaltung Panorel' b alt+p
