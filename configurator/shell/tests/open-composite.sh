# Sourced before the program starts: "Modul" for the wall switch of
# composite.txt (two keys, two actuator channels).
. "$(dirname "${BASH_SOURCE[0]}")/open-module-dialog.sh"
open_module_dialog composite.txt Modul
