# Sourced: open_module_dialog FIXTURE TITLE adds the module records of
# fixtures/FIXTURE to the fixture project, opens "Hardware-Module" from the
# menu "Konfigurieren" and presses "&Bearbeiten" there (the module list's
# first module) until the window TITLE shows.
open_module_dialog() {
  local here
  here=$(dirname "${BASH_SOURCE[0]}")
  sed -i "/^@SUN/e cat '$here/fixtures/$1'" "$XDG_DATA_HOME/projects/Haus.SPG"
  . "$here/open-from-menu.sh"
  open_from_menu Hardware-Module m
  . "$here/press-until.sh"
  press_until Hardware-Module "$2" alt+b
}
