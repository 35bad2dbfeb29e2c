#!/usr/bin/env bash
# Sets up the machine, builds both targets and runs every test: natively, under AddressSanitizer
# and UndefinedBehaviorSanitizer, and the Windows test programs under wine64.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# All three builds first: native tests also read the Windows module file.
scripts/build.sh native
scripts/build.sh sanitize
scripts/build.sh windows

ctest --preset native -j "$(nproc)"

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset sanitize -j "$(nproc)"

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
WINEDEBUG=-all xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset windows -j 4
