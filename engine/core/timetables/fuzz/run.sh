#!/usr/bin/env bash
# Runs the time-table fuzz targets for a fixed time each: the file reader
# on the seed files, the client edits on the edit seeds. Exits non-zero on
# a finding (libFuzzer's own status).
#   run.sh <fuzz build dir> [seconds]
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
artifacts=$(mktemp -d)
# A finding stays in the artifacts folder; an empty one is removed.
trap 'rmdir "$artifacts" 2>/dev/null || true' EXIT
run() {
  local target=$1 seeds=$2 corpus
  corpus=$(mktemp -d)
  cp "$here/$seeds"/* "$corpus"/
  "$build"/fuzz/"$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts"/ -print_final_stats=1 "$corpus"
  rm -rf "$corpus"
}
run timetable_file_fuzz seeds
run timetable_edit_fuzz edit-seeds
