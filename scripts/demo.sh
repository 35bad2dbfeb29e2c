#!/usr/bin/env bash
# Sets up the machine, builds the module and the test host, and runs one filter pass on the
# test host's built-in synthetic image (a drawn scene of sky, hills, a sun and a building). The
# result and the input, for comparison, go to out/ as PNG files. Extra arguments go to the test
# host (see build/native/tools/vexa_host --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh native
mkdir -p out
build/native/tools/vexa_host --depth 16 --radius 10 --intensity 75 \
  --save-input out/demo_input.png -o out/demo.png "$@"
echo
echo "Input:  $PWD/out/demo_input.png"
echo "Result: $PWD/out/demo.png"
