#!/usr/bin/env bash
# Sets up the machine, builds both targets and runs every test: natively, under AddressSanitizer
# and UndefinedBehaviorSanitizer, and the Windows test programs under wine64. VEXA_JOBS sets the
# number of parallel build and test jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${VEXA_JOBS:-$(nproc)}

# All three builds first: native tests also read the Windows module file.
scripts/build.sh native
scripts/build.sh sanitize
scripts/build.sh windows

# The test presets give every test a small OpenMP team whose idle threads sleep (see README).
ctest --preset native -j "$jobs"
ctest --preset sanitize -j "$jobs"

export WINEPREFIX
WINEPREFIX=$(mktemp -d /tmp/vexa-wine.XXXXXX)
trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
WINEDEBUG=-all /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
WINEDEBUG=-all ctest --preset windows -j "$jobs"
