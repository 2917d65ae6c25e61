# Sourced before the program starts: the fixture project gains the modules
# of modules.txt, and "Hardware-Module" is opened from the menu
# "Konfigurieren".
sed -i "/^@SUN/e cat '$(dirname "${BASH_SOURCE[0]}")/fixtures/modules.txt'" "$XDG_DATA_HOME/projects/Haus.SPG"
. "$(dirname "${BASH_SOURCE[0]}")/open-from-menu.sh"
open_from_menu Hardware-Module m
