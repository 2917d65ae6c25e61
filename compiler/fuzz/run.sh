#!/usr/bin/env bash
# Runs the compiler's fuzz targets, each for a fixed time: statement_fuzzer
# on the statement seeds (with the word dictionary) and source_fuzzer on
# the source seeds and the compiler's house fixtures. The kept crashers of
# regressions/ join the seeds. Exits non-zero on the first finding
# (libFuzzer's own status); the finding stays in the artifacts folder.
#   run.sh <fuzz build dir> [seconds per target] [artifacts folder]
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [ $# -ge 3 ]; then
  artifacts=$3
  mkdir -p "$artifacts"
  keep_artifacts=1
else
  artifacts=$(mktemp -d)
  keep_artifacts=0
fi
work=$(mktemp -d)
# An empty artifacts folder of our own is removed.
trap 'rm -rf "$work"; [ "$keep_artifacts" = 1 ] || rmdir "$artifacts" 2>/dev/null || true' EXIT

# run_target <target> <seed kind> <libFuzzer options...>; seeds of the
# kind, its regressions and any files already put in $work/<target>.
run_target() {
  local name=$1 kind=$2
  shift 2
  local corpus="$work/$name"
  mkdir -p "$corpus"
  cp "$here/corpus/$kind"/* "$corpus"/
  if compgen -G "$here/regressions/$kind/*" > /dev/null; then
    cp "$here/regressions/$kind"/* "$corpus"/
  fi
  echo "== $name: $seconds s, artifacts in $artifacts"
  if ! "$build/fuzz/$name" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$name-" -print_final_stats=1 "$@" "$corpus"; then
    echo "$name: finding kept in $artifacts" >&2
    keep_artifacts=1
    return 1
  fi
}

run_target statement_fuzzer statement -dict="$here/statement.dict"
mkdir -p "$work/source_fuzzer"
cp "$root/compiler/tests/fixtures/house/Act_File.\$\$\$" "$work/source_fuzzer/house.plain"
cp "$root/compiler/tests/fixtures/house-scrambled/Act_File.\$\$\$" "$work/source_fuzzer/house.scrambled"
cp "$root/compiler/lang/tests/fixtures/haus/Act_File.\$\$\$" "$work/source_fuzzer/haus.german"
run_target source_fuzzer source
