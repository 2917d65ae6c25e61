#!/usr/bin/env bash
# Runs the program-file fuzz target for a fixed time on a seed corpus made
# of the loader's fixtures and the compiler's plain house file. Exits
# non-zero on a finding (libFuzzer's own status).
#   run.sh <fuzz build dir> [seconds]
set -euo pipefail
build=$1
seconds=${2:-60}
root=$(cd "$(dirname "$0")/../../../.." && pwd)
corpus=$(mktemp -d)
artifacts=$(mktemp -d)
# A finding stays in the artifacts folder; an empty one is removed.
trap 'rm -rf "$corpus"; rmdir "$artifacts" 2>/dev/null || true' EXIT
cp "$root"/engine/core/program/tests/fixtures/* "$corpus"/
cp "$root"/compiler/tests/fixtures/house/Act_File.golden "$corpus"/house.plain
"$build"/fuzz/program_file_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$artifacts"/ -print_final_stats=1 "$corpus"
