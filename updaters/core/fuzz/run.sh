#!/usr/bin/env bash
# Runs the information-page fuzz target for a fixed time on the seed
# corpus. Exits non-zero on a finding (kept in the artifacts folder).
#   run.sh <fuzz build dir> [seconds] [artifacts folder]
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
artifacts=${3:-$(mktemp -d)}
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"; rmdir "$artifacts" 2>/dev/null || true' EXIT
cp "$here/corpus"/* "$work"/
echo "== updaters_page_fuzzer: $seconds s, artifacts in $artifacts"
"$build/fuzz/updaters_page_fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$artifacts/updaters_page_fuzzer-" -print_final_stats=1 "$work"
