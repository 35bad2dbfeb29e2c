#!/usr/bin/env bash
# Sets up the machine, builds both targets and runs every test: natively, under AddressSanitizer
# and UndefinedBehaviorSanitizer, and the Windows test programs under wine64.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

scripts/build.sh native
ctest --preset native -j "$(nproc)"

scripts/build.sh sanitize
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset sanitize -j "$(nproc)"

scripts/build.sh windows
export WINEPREFIX
WINEPREFIX=$(mktemp -d /tmp/vexa-wine.XXXXXX)
trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
WINEDEBUG=-all /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
WINEDEBUG=-all ctest --preset windows -j 4
