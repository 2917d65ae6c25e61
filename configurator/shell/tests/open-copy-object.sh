# Sourced before the program starts: "&Kopieren" of the settings window on
# the first object of its list.
. "$(dirname "${BASH_SOURCE[0]}")/open-settings.sh"
. "$(dirname "${BASH_SOURCE[0]}")/press-until.sh"
press_until Einstellungen 'Makros und Objekte kopieren' alt+k
