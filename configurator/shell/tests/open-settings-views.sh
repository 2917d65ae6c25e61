# Sourced before the program starts: the fixture project gains two views,
# then "Einstellungen" is opened from the menu.
sed -i '/^@Init/a View=Erdgeschoss;100;100;800;600;;16777215\nView=Garten;100;100;800;600;;8454016' \
  "$XDG_DATA_HOME/projects/Haus.SPG"
. "$(dirname "${BASH_SOURCE[0]}")/open-settings.sh"
