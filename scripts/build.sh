#!/usr/bin/env bash
# Configures and builds one preset (native, sanitize or windows) with warnings as errors.
set -euo pipefail
preset=${1:?usage: scripts/build.sh native|sanitize|windows}
cd "$(dirname "$0")/.."
jobs=${VEXA_JOBS:-$(nproc)}
cmake --preset "$preset" -DVEXA_WERROR=ON >/dev/null
cmake --build --preset "$preset" -j "$jobs"
