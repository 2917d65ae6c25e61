# Sourced before the program starts: the own address is known, so the
# wizard opens without its warning, from "Zentralenverbindung einrichten..."
# in the menu "Konfigurieren".
echo "OWNIP=192.168.1.5" >> "$XDG_CONFIG_HOME/Velmorandi/k-varenta/INITALL.ini"
. "$(dirname "${BASH_SOURCE[0]}")/open-from-menu.sh"
open_from_menu Konfigurationsassistent z
