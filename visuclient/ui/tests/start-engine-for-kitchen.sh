# Sourced by cmake/window-screenshot.sh before Panorel starts: as
# start-engine-for-views.sh, with the start view "Küche" (its name in
# Windows-1252 bytes, as the engine sends it).
views_start=$'K\xfcche'
. "$(dirname "${BASH_SOURCE[0]}")/start-engine-for-views.sh"
