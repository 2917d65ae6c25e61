#!/usr/bin/env bash
# Runs one fuzz target for a fixed time on a copy of its seed corpus.
# Exits non-zero on a finding, which stays in the artifacts folder.
#   fuzz-one.sh <fuzz build dir> <target> <seconds> <corpus folder> [artifacts folder]
set -euo pipefail
build=$1 target=$2 seconds=$3 corpus=$4
artifacts=${5:-$(mktemp -d)}
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"; rmdir "$artifacts" 2>/dev/null || true' EXIT
cp "$corpus"/* "$work"/
echo "== $target: $seconds s, artifacts in $artifacts"
"$build/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$work"
