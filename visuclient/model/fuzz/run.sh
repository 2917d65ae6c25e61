#!/usr/bin/env bash
# Runs the client model's fuzz target for a fixed time on the seed answers
# of corpus/view. Exits non-zero on a finding (libFuzzer's own status); the
# finding stays in the artifacts folder.
#   run.sh <fuzz build dir> [seconds per target] [artifacts folder]
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -ge 3 ]; then
  artifacts=$3
  mkdir -p "$artifacts"
  keep_artifacts=1
else
  artifacts=$(mktemp -d)
  keep_artifacts=0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"; [ "$keep_artifacts" = 1 ] || rmdir "$artifacts" 2>/dev/null || true' EXIT

cp "$here/corpus/view"/* "$work"/
echo "== view_contents_fuzzer: $seconds s, artifacts in $artifacts"
if ! "$build/fuzz/view_contents_fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$artifacts/view_contents_fuzzer-" -print_final_stats=1 \
  -dict="$here/view.dict" "$work"; then
  echo "view_contents_fuzzer: finding kept in $artifacts" >&2
  exit 1
fi
