# Sourced before the program starts: "Aktoren" for the two-channel switch
# actuator of actuators.txt (its objects with switching times).
. "$(dirname "${BASH_SOURCE[0]}")/open-module-dialog.sh"
open_module_dialog actuators.txt Aktoren
