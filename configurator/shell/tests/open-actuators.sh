# Sourced before the program starts: the fixture project gains the
# two-channel switch actuator of actuators.txt (its objects with switching
# times), "Hardware-Module" is opened from the menu "Konfigurieren", and
# "&Bearbeiten" is pressed there until "Aktoren" shows.
sed -i "/^@SUN/e cat '$(dirname "${BASH_SOURCE[0]}")/fixtures/actuators.txt'" "$XDG_DATA_HOME/projects/Haus.SPG"
. "$(dirname "${BASH_SOURCE[0]}")/open-from-menu.sh"
open_from_menu Hardware-Module m
. "$(dirname "${BASH_SOURCE[0]}")/press-until.sh"
press_until Hardware-Module Aktoren alt+b
