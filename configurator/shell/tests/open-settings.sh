# Sourced before the program starts: "Einstellungen" is opened from the
# menu "Konfigurieren" ("&Einstellungen...").
. "$(dirname "${BASH_SOURCE[0]}")/open-from-menu.sh"
open_from_menu 'Einstellungen' e
