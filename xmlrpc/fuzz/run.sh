#!/usr/bin/env bash
# Runs the fuzz targets of the HTTP answer framing and of the SMTP reply
# readers, each for a fixed time on its seed corpus. Exits non-zero on a
# finding (libFuzzer's own status); the finding stays in the artifacts folder.
#   run.sh <fuzz build dir> [seconds per target]
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
artifacts=$(mktemp -d)
trap 'rm -rf "$work"; rmdir "$artifacts" 2>/dev/null || true' EXIT

run_target() {
  local name=$1 kind=$2
  mkdir -p "$work/$name"
  cp "$here/corpus/$kind"/* "$work/$name"/
  echo "== $name: $seconds s, artifacts in $artifacts"
  "$build/fuzz/$name" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$name-" -print_final_stats=1 "$work/$name"
}

run_target http_answer_fuzz http
run_target smtp_reply_fuzz smtp
