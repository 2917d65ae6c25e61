#!/usr/bin/env bash
# Runs one fuzz target of the interface programs for a fixed time on a copy
# of its seed corpus. Exits non-zero on a finding (libFuzzer's own status);
# the finding stays in the artifacts folder, an empty one is removed.
#   run-target.sh <target> <corpus dir> <fuzz build dir> [seconds]
set -euo pipefail
target=$1
seeds=$2
build=$3
seconds=${4:-60}
corpus=$(mktemp -d)
artifacts=$(mktemp -d)
trap 'rm -rf "$corpus"; rmdir "$artifacts" 2>/dev/null || true' EXIT
cp "$seeds"/* "$corpus"/
"$build"/fuzz/"$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$artifacts"/ -print_final_stats=1 "$corpus"
