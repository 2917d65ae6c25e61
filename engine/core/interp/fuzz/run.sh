#!/usr/bin/env bash
# Runs the value-file and job-answer fuzz targets for a fixed time on their
# seed corpora.
# Exits non-zero on a finding (libFuzzer's own status).
#   run.sh <fuzz build dir> [seconds]
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
corpus=$(mktemp -d)
artifacts=$(mktemp -d)
# The target writes its files below TMPDIR.
work=$(mktemp -d)
export TMPDIR=$work
# A finding stays in the artifacts folder; an empty one is removed.
trap 'rm -rf "$corpus" "$work"; rmdir "$artifacts" 2>/dev/null || true' EXIT
cp "$here"/seeds/* "$corpus"/
"$build"/fuzz/value_file_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$artifacts"/ -print_final_stats=1 "$corpus"

jobs=$(mktemp -d)
trap 'rm -rf "$corpus" "$work" "$jobs"; rmdir "$artifacts" 2>/dev/null || true' EXIT
cp "$here"/job-seeds/* "$jobs"/
"$build"/fuzz/job_answer_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$artifacts"/ -print_final_stats=1 "$jobs"
