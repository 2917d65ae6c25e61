# Sourced before the program starts: "&Typdefinition" on the objects page
# of the settings window.
. "$(dirname "${BASH_SOURCE[0]}")/open-settings.sh"
. "$(dirname "${BASH_SOURCE[0]}")/press-until.sh"
press_until Einstellungen Typendefinition alt+t
