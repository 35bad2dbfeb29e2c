#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer, libomp) and
# fuzzes each for a bounded time, starting from its committed seed corpus: whole filter runs
# (VEXA_FUZZ_SECONDS, default 120), then the host layer's string, handle and version routines
# (VEXA_HOST_FUZZ_SECONDS, default 60). Any crash, leak, hang, sanitizer report or broken
# invariant fails; the input that caused it is kept in out/fuzz/ (host-* for the host layer's).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VEXA_FUZZ_SECONDS:-120}
host_seconds=${VEXA_HOST_FUZZ_SECONDS:-60}
jobs=${VEXA_JOBS:-$(nproc)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

# New inputs go to scratch corpora: the committed ones stay small and unchanged.
work=$(mktemp -d /tmp/vexa-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p out/fuzz "$work/filter" "$work/host"
cp fuzz/corpus/* "$work/filter/"
cp fuzz/host/corpus/* "$work/host/"

# A few OpenMP threads keep the parallel strips in play without paying for a full team per run;
# idle ones sleep at once instead of spinning between the many short regions.
export OMP_NUM_THREADS=${OMP_NUM_THREADS:-4}
export KMP_BLOCKTIME=${KMP_BLOCKTIME:-0}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# -malloc_limit_mb: a single allocation of more than 1 GiB is a fault for inputs this small.
status=0
build/fuzz/fuzz/vexa_fuzz "$work/filter" -max_total_time="$seconds" -timeout=20 \
  -rss_limit_mb=3072 -malloc_limit_mb=1024 -detect_leaks=1 -print_final_stats=1 \
  -artifact_prefix=out/fuzz/ || status=$?
build/fuzz/fuzz/vexa_host_fuzz "$work/host" -max_total_time="$host_seconds" -timeout=10 \
  -rss_limit_mb=2048 -malloc_limit_mb=1024 -detect_leaks=1 -print_final_stats=1 \
  -artifact_prefix=out/fuzz/host- || status=$?
exit "$status"
