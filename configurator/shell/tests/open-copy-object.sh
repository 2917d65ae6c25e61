# Sourced before the program starts: "&Kopieren" of the settings window on
# the first object of its list.
. "$(dirname "${BASH_SOURCE[0]}")/press-in-settings.sh"
press_in_settings 'Makros und Objekte kopieren' alt+k
