# Sourced before the program starts: "&Neues Objekt" of the settings window.
. "$(dirname "${BASH_SOURCE[0]}")/open-settings.sh"
. "$(dirname "${BASH_SOURCE[0]}")/press-until.sh"
press_until Einstellungen 'Neues Objekt anlegen' alt+n
