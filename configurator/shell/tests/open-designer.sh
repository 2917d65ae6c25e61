# Sourced before the program starts: "Ansicht &bearbeiten" on the views
# page of the settings window, until the view designer shows the first
# view. Its mnemonic is shared with the tab "O&bjekte", so Alt+B only
# focuses the button and Space presses it.
. "$(dirname "${BASH_SOURCE[0]}")/open-settings-views.sh"
. "$(dirname "${BASH_SOURCE[0]}")/press-until.sh"
press_until Einstellungen 'Ansicht bearbeiten : .*' alt+a alt+b space
