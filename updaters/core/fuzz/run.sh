#!/usr/bin/env bash
# Fuzzes the reader of the information pages for a fixed time on the seed corpus.
#   run.sh <fuzz build dir> [seconds] [artifacts folder]
here=$(cd "$(dirname "$0")" && pwd)
exec bash "$here/../../../cmake/fuzz-one.sh" "$1" updaters_page_fuzzer "${2:-60}" "$here/corpus" ${3:+"$3"}
