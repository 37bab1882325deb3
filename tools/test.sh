#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: the dev build (with the
# clang-format and clang-tidy check of tools/check-style.sh), the
# AddressSanitizer + UBSan build, then the Windows build under Wine, then the
# fuzz targets under libFuzzer (tools/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

for preset in dev asan; do
  echo "== $preset build =="
  cmake --preset "$preset" -G Ninja
  cmake --build --preset "$preset" -j "$jobs"
  if [ "$preset" = dev ]; then
    echo "== style check =="
    JOBS=$jobs bash tools/check-style.sh
  fi
  ctest --preset "$preset" -j "$jobs"
done

# The Windows build: cross-built with mingw-w64, its tests run under Wine
# (cmake/wine-run.sh). ctest fails when no test was found, and test discovery
# fails when a test program does not run under Wine at all.
echo "== mingw64 build, tests under Wine =="
cmake --preset mingw64 -G Ninja
cmake --build --preset mingw64 -j "$jobs"
stop_wine() { bash cmake/wine-run.sh build/mingw64/wine --stop; }
ctest --preset mingw64 -j "$jobs" || { stop_wine; exit 1; }
stop_wine

# Fuzzing: every fuzz target under libFuzzer for a bounded time, all at once.
echo "== fuzz =="
bash tools/fuzz.sh
