#!/usr/bin/env bash
# Runs the model's fuzz targets, each for a fixed time on its seeds.
#   run.sh <fuzz build dir> [seconds per target] [artifacts folder]
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
artifacts=${3:-$(mktemp -d)}
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_target() {
  local name=$1 kind=$2
  local corpus="$work/$name"
  mkdir -p "$corpus"
  cp "$here/corpus/$kind"/* "$corpus"/
  echo "== $name: $seconds s, artifacts in $artifacts"
  if ! "$build/fuzz/$name" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$name-" -print_final_stats=1 "$corpus"; then
    echo "$name: finding kept in $artifacts" >&2
    return 1
  fi
}

for t in "$here"/corpus/*; do
  kind=$(basename "$t")
  run_target "${kind}_fuzzer" "$kind"
done
