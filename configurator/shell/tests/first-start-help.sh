# Sourced before the program starts: a first start (a home without the
# program's settings); Return answers the first start's hints, after which
# the help opens at "Erste Schritte".
. "$(dirname "${BASH_SOURCE[0]}")/press-until.sh"
press_until Information "Hilfetexte - Erste Schritte" Return
