#!/usr/bin/env bash
# Runs the program-listing fuzz target (what kexdump reads) for a fixed
# time on the seeds of corpus/. Exits non-zero on a finding (libFuzzer's
# own status); the finding stays in the artifacts folder.
#   run.sh <fuzz build dir> [seconds]
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
corpus=$(mktemp -d)
artifacts=$(mktemp -d)
# An empty artifacts folder is removed.
trap 'rm -rf "$corpus"; rmdir "$artifacts" 2>/dev/null || true' EXIT
cp "$here"/corpus/* "$corpus"/
"$build"/fuzz/program_listing_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$artifacts"/ -print_final_stats=1 "$corpus"
