#!/usr/bin/env bash
# Runs the MQTT broker fuzz target for a fixed time on the seed corpus.
#   run.sh <fuzz build dir> [seconds]
here=$(cd "$(dirname "$0")" && pwd)
exec bash "$here/../../core/fuzz/run-target.sh" mqtt_broker_fuzz "$here/corpus" "$@"
