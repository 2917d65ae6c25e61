#!/usr/bin/env bash
# Runs the engine request fuzz target and the visualisation request fuzz
# target, each for a fixed time on its seeds in this folder. Exits non-zero
# on a finding (libFuzzer's own status).
#   run.sh <fuzz build dir> [seconds]
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
artifacts=$(mktemp -d)
# A finding stays in the artifacts folder; an empty one is removed.
trap 'rm -rf "$work"; rmdir "$artifacts" 2>/dev/null || true' EXIT
for pair in engine_request_fuzz:seeds visu_request_fuzz:visu_seeds; do
  target=${pair%%:*}
  mkdir "$work/$target"
  cp "$here/${pair#*:}"/* "$work/$target"/
  "$build"/fuzz/"$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts"/ -print_final_stats=1 "$work/$target"
done
