#!/usr/bin/env bash
# Sets up the machine, builds the module and the test host, and runs one filter pass on the
# test host's built-in photographic image. Extra arguments go to the test host (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh native
mkdir -p out
build/native/tools/vexa_host --module build/native/VEXAPL.qzf \
  --depth 16 --radius 10 --intensity 75 -o out/demo.ppm "$@"
