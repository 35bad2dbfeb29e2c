#!/usr/bin/env bash
# Builds the benchmarks for Windows and runs them under wine64, like build/native/bench/ natively.
#   scripts/bench-windows.sh [benchmark options...]     runs bench/engine_bench.exe
#   VEXA_BENCHES="engine_bench kit_bench" scripts/bench-windows.sh ...
# Google Benchmark has no Windows package: its Debian source package is fetched once into
# build/deps/ (through apt with a private source list) and built with the Windows build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VEXA_JOBS:-$(nproc)}
benches=${VEXA_BENCHES:-engine_bench}
deps=$PWD/build/deps
source_dir=$deps/benchmark

if [ ! -f "$source_dir/CMakeLists.txt" ]; then
  mkdir -p "$deps/apt/lists/partial" "$deps/apt/sources.list.d"
  # The machine's own package sources, asked for source packages instead of binary ones.
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$deps/apt/sources.list" 2>/dev/null || true
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$deps/apt/sources.list.d/${f##*/}"
  done
  apt_options=(-o "Dir::Etc::SourceList=$deps/apt/sources.list"
               -o "Dir::Etc::SourceParts=$deps/apt/sources.list.d"
               -o "Dir::State::Lists=$deps/apt/lists")
  apt-get "${apt_options[@]}" update >/dev/null
  (cd "$deps" && apt-get "${apt_options[@]}" source --download-only benchmark >/dev/null 2>&1)
  mkdir -p "$source_dir"
  tar -xzf "$deps"/benchmark_*.orig.tar.gz -C "$source_dir" --strip-components=1
fi

cmake --preset windows -DVEXA_WERROR=ON -DVEXA_BENCHMARK_SOURCE="$source_dir" >/dev/null
# shellcheck disable=SC2086
cmake --build --preset windows -j "$jobs" --target $benches

wine=/usr/lib/wine/wine64
export WINEDEBUG=${WINEDEBUG:--all}
if [ -z "${WINEPREFIX:-}" ]; then
  WINEPREFIX=$(mktemp -d /tmp/vexa-wine.XXXXXX)
  trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
fi
export WINEPREFIX
"$wine" wineboot --init >/dev/null 2>&1 || true
for bench in $benches; do
  "$wine" "build/windows/bench/$bench.exe" "$@"
done
