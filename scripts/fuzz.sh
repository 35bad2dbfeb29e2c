#!/usr/bin/env bash
# Builds the libFuzzer target (clang, AddressSanitizer, UndefinedBehaviorSanitizer, libomp) and
# fuzzes whole filter runs for a bounded time, starting from the committed seed corpus. Any
# crash, leak, hang, sanitizer report or broken run invariant fails; the input that caused it is
# kept in out/fuzz/. VEXA_FUZZ_SECONDS sets the time (default 120).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VEXA_FUZZ_SECONDS:-120}
jobs=${VEXA_JOBS:-$(nproc)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

# New inputs go to a scratch corpus: the committed one stays small and unchanged.
work=$(mktemp -d /tmp/vexa-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p out/fuzz
cp fuzz/corpus/* "$work/"

# A few OpenMP threads keep the parallel strips in play without paying for a full team per run.
export OMP_NUM_THREADS=${OMP_NUM_THREADS:-4}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# -malloc_limit_mb: a single allocation of more than 1 GiB is a fault for inputs this small.
build/fuzz/fuzz/vexa_fuzz "$work" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
  -malloc_limit_mb=1024 -detect_leaks=1 -print_final_stats=1 -artifact_prefix=out/fuzz/
