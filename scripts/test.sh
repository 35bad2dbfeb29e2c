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
# The dialog and message-box tests open real windows on a virtual display. It has no window
# manager: wine places its windows itself instead of waiting on a manager for each one.
WINEDEBUG=-all /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
  >/dev/null 2>&1 || true
# The set-up's wine session has no display; the tests need a session started on the virtual one.
/usr/lib/wine/wineserver -w || true
WINEDEBUG=-all xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset windows -j "$jobs"
