# Sourced before the program starts: the own address is known, and
# "Hardware   -   Zentrale und Gateways" is opened from "&Hardware..." in the
# menu "Konfigurieren".
echo "OWNIP=192.168.1.5" >> "$XDG_CONFIG_HOME/Velmorandi/k-varenta/INITALL.ini"
. "$(dirname "${BASH_SOURCE[0]}")/open-from-menu.sh"
open_from_menu "Hardware   -   Zentrale und Gateways" h
