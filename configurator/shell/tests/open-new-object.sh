# Sourced before the program starts: "&Neues Objekt" of the settings window.
. "$(dirname "${BASH_SOURCE[0]}")/press-in-settings.sh"
press_in_settings 'Neues Objekt anlegen' alt+n
