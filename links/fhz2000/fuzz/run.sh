#!/usr/bin/env bash
# Runs the FHZ 2000 line fuzz target for a fixed time on the seed corpus.
#   run.sh <fuzz build dir> [seconds]
here=$(cd "$(dirname "$0")" && pwd)
exec bash "$here/../../core/fuzz/run-target.sh" fhz_line_fuzz "$here/corpus" "$@"
