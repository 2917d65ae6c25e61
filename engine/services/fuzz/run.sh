#!/usr/bin/env bash
# Runs the visualisation request fuzz target for a fixed time on its seed
# corpus. Exits non-zero on a finding (libFuzzer's own status).
#   run.sh <fuzz build dir> [seconds]
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
corpus=$(mktemp -d)
artifacts=$(mktemp -d)
trap 'rm -rf "$corpus"; rmdir "$artifacts" 2>/dev/null || true' EXIT
cp "$here"/corpus/* "$corpus"/
"$build"/fuzz/visu_request_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$artifacts"/ -print_final_stats=1 "$corpus"
