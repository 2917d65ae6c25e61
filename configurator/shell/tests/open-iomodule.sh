# Sourced before the program starts: "Ein/Ausgabe-Modul" for the I/O module
# of iomodule.txt (a key input and a light output).
. "$(dirname "${BASH_SOURCE[0]}")/open-module-dialog.sh"
open_module_dialog iomodule.txt Ein/Ausgabe-Modul
