#!/usr/bin/env bash
# The last project cut at half, its backups whole: the start shows the
# damaged-file message and loads nothing of it, so there is no file to save
# over; Ctrl+S then asks for a name ("Speichern unter"), and cancelling it
# (Escape) keeps every project file byte for byte, with no file added (the
# save command still writes the global data file).
#   damaged-project.sh PROGRAM FIXTURE-HOME SHOT.png
set -euo pipefail
program=$1 data=$2 shot=$3
. "$(dirname "${BASH_SOURCE[0]}")/window-helpers.sh"
home_from "$data"
projects=$work/data/projects
cp "$projects/Haus.SPG" "$projects/Haus.SPB"
sed 's/^VER=3;Haus/VER=3;Vorher/' "$projects/Haus.SPB" > "$projects/Haus.SPC"
head -c $(($(stat -c %s "$projects/Haus.SPB") / 2)) "$projects/Haus.SPB" > "$projects/Haus.SPG"
files() { (cd "$projects" && ls -A | grep -vx 'k-varenta.GLD' && md5sum Haus.SPG Haus.SPB Haus.SPC); }
before=$(files)

start_program "$program"
box=$(window Fehler)
LC_ALL=C grep -aq "Projektdatei $projects/Haus.SPG: Die Datei $projects/Haus.SPG ist besch.digt und wurde nicht geladen" \
  "$work/out.txt" || fail "the error log has no damaged-file line"
mkdir -p "$(dirname "$shot")"
import -window "$box" "$shot" 2> /dev/null || true
press "$box" Return
gone "$box"
main=$(window k-varenta)
sleep 2.5  # the start-up's key wait
press "$main" ctrl+s
question=$(window "Speichern unter")
press "$question" Escape
gone "$question"
sleep 0.5
after=$(files)
[ "$before" = "$after" ] || fail "the project files changed:"$'\n'"$before"$'\n'"--"$'\n'"$after"
kill -0 "$pid" || fail "the program ended"
echo "damaged project: message shown, Ctrl+S asked for a name, cancelling kept Haus.SPG, Haus.SPB and Haus.SPC"
