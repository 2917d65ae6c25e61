# Sourced before the program starts: "Ausführungs&zeiten" on the page
# "&Makros" of the settings window, reached by way of "&Ansichten" (the
# objects page has a button on Alt+M).
. "$(dirname "${BASH_SOURCE[0]}")/open-settings.sh"
. "$(dirname "${BASH_SOURCE[0]}")/press-until.sh"
press_until Einstellungen 'Ausführungszeiten von Makros' alt+a alt+m alt+z
