#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: the dev build, then the
# AddressSanitizer + UBSan build.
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
  ctest --preset "$preset" -j "$jobs"
done
