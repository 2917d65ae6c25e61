# Sourced before the program starts: "Drucken" is opened from the menu
# "Projekt".
. "$(dirname "${BASH_SOURCE[0]}")/open-from-menu.sh"
open_from_menu Drucken d alt+p
