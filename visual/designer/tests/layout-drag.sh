#!/usr/bin/env bash
# Under an X server of its own (cmake/xvfb.sh): the designer opened by the test host on the flat's
# "Wohnzimmer" with grid 10; an xdotool drag of Rollo by (37, 23) must leave
# it at (260, 120), a multiple of the grid. The screenshot is kept.
#   layout-drag.sh host window-screenshot.sh shot.png xdo-script
set -euo pipefail
host=$1 shooter=$2 shot=$3 step=$4
report=$(mktemp)
trap 'rm -f "$report"' EXIT
bash "$shooter" --program "$host" --title "Ansicht bearbeiten : Wohnzimmer" \
  --min-size 500x400 --max-size 1280x1000 --shot "$shot" --step "$step" -- layout "$report"
if ! grep -qx "Rollo 260 120" "$report"; then
  echo "Rollo not moved to (260, 120) on the grid; elements:" >&2
  cat "$report" >&2
  exit 1
fi
echo "Rollo at (260, 120)"
