#!/usr/bin/env bash
# The real program killed (SIGKILL) at a random moment of a burst of
# Ctrl+S on a project of 5,000 objects, 20 times: after each kill the
# project file loads whole, the backups that exist load whole and are no
# newer than the file they back up (SPG, then SPB, then SPC), and the next
# start leaves no temporary file of a save behind.
#   save-kill.sh PROGRAM CHECKER FIXTURE-HOME
set -euo pipefail
program=$1 checker=$2 data=$3
. "$(dirname "${BASH_SOURCE[0]}")/window-helpers.sh"
home_from "$data"
projects=$work/data/projects
{
  printf '.\r\nQUENTA\r\n@Config\r\nVER=3;Haus;17.12.2026 / 16:41:54;0;4.1 / 210616\r\n@Init\r\n'
  awk 'BEGIN { for (i = 0; i < 5000; i++)
    printf "@Object=Licht_%d\r\nOK=U\r\nON=%d\r\nOT=Schalter\r\n*P=\034Licht_%d einschalten\r\n#CREATE\r\n@C\r\n", i, i + 1, (i + 1) % 5000 }'
} > "$projects/Haus.SPG"

temps() { ls -A "$projects" | grep -E '\.tmp[A-Za-z0-9]{6}$' || true; }
mtime() { find "$projects/$1" -printf '%T@\n'; }
started() {
  start_program "$program"
  main=$(window k-varenta)
  sleep 2.5  # the start-up's key wait
  local left
  left=$(temps)
  [ -z "$left" ] || fail "temporary files left after a start:"$'\n'"$left"
}

killed_with_temps=0 seen= saved=0
for trial in $(seq 1 20); do
  started
  before=$(mtime Haus.SPG)
  xdotool windowfocus --sync "$main" 2> /dev/null || true
  xdotool key --clearmodifiers --repeat 60 --delay 25 ctrl+s &
  keys=$!
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.3 + r / 32768 * 1.2 }')"
  kill -9 "$pid"
  wait "$pid" 2> /dev/null || true
  kill "$keys" 2> /dev/null || true
  wait "$keys" 2> /dev/null || true
  [ -n "$(temps)" ] && killed_with_temps=$((killed_with_temps + 1))
  "$checker" "$projects/Haus.SPG" > /dev/null || fail "trial $trial: $("$checker" "$projects/Haus.SPG")"
  newer=Haus.SPG
  for backup in Haus.SPB Haus.SPC; do
    [ -e "$projects/$backup" ] || continue
    "$checker" "$projects/$backup" > /dev/null || fail "trial $trial: $("$checker" "$projects/$backup")"
    awk -v a="$(mtime $newer)" -v b="$(mtime $backup)" 'BEGIN { exit !(b <= a) }' ||
      fail "trial $trial: $backup is newer than $newer"
    newer=$backup
  done
  # Once there, a backup never goes missing.
  for backup in Haus.SPB Haus.SPC; do
    if [ -e "$projects/$backup" ]; then
      seen+=" $backup"
    elif [[ $seen == *$backup* ]]; then
      fail "trial $trial: $backup is missing"
    fi
  done
  [ "$(mtime Haus.SPG)" = "$before" ] || saved=$((saved + 1))
  echo "trial $trial: $(ls "$projects" | grep -c '^Haus\.SP[GBC]$') project files whole"
done
# The keys reached the window: most bursts saved before their kill.
[ "$saved" -ge 10 ] || fail "only $saved of 20 bursts saved before the kill"
started
kill "$pid"
wait "$pid" 2> /dev/null || true
pid=
echo "20 kills during saves ($saved bursts saved first): every project whole;" \
  "$killed_with_temps kills left temporary files, each next start removed them"
