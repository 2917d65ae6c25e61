# Sourced before the program starts: "Taster- und Binärsensoren" for the
# two-key wall switch of keys.txt.
. "$(dirname "${BASH_SOURCE[0]}")/open-module-dialog.sh"
open_module_dialog keys.txt 'Taster- und Binärsensoren'
