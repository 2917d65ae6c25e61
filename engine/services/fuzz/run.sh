#!/usr/bin/env bash
# Runs the fuzz targets of this folder for a fixed time each: engine requests
# on the seed requests of seeds/, device events on those of device_seeds/,
# visualisation requests on those of visu_seeds/, app requests on those of
# app_seeds/. Exits non-zero on a
# finding (libFuzzer's own status).
#   run.sh <fuzz build dir> [seconds]
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
corpus=$(mktemp -d)
artifacts=$(mktemp -d)
# A finding stays in the artifacts folder; an empty one is removed.
trap 'rm -rf "$corpus"; rmdir "$artifacts" 2>/dev/null || true' EXIT
run() {
  local target=$1 seeds=$2 length=$3
  rm -rf "${corpus:?}"/*
  cp "$here"/"$seeds"/* "$corpus"/
  "$build"/fuzz/"$target" -max_total_time="$seconds" -max_len="$length" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts"/ -print_final_stats=1 "$corpus"
}
run engine_request_fuzz seeds 8192
run device_event_fuzz device_seeds 4096
run visu_request_fuzz visu_seeds 8192
run app_request_fuzz app_seeds 4096
