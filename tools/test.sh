#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: the dev build (with the
# clang-format and clang-tidy check of tools/check-style.sh), the
# AddressSanitizer + UBSan build, the ThreadSanitizer build, the release build
# and its Debian package, then the Windows build under Wine and its packages,
# then the fuzz targets (tools/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

for preset in dev asan; do
  echo "== $preset build =="
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  if [ "$preset" = dev ]; then
    echo "== style check =="
    JOBS=$jobs bash tools/check-style.sh
  fi
  ctest --preset "$preset" -j "$jobs"
done

# ThreadSanitizer over the tests whose code runs in parts side by side (the
# core's loading and look-ups, Save, the CLI; label threads).
echo "== tsan build, the tests of the work in parts =="
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

# The build for users: warnings are errors here even though the preset leaves
# them as warnings, the tests are built too; then its Debian package is made and
# installed into a clean Debian 12 root (tests/packaging/deb_install_test.sh).
echo "== release build, Debian package =="
cmake --preset release -DQUENMARCH_WERROR=ON -DQUENMARCH_BUILD_TESTS=ON
cmake --build --preset release -j "$jobs"
(cd build/release && cpack -G DEB)
bash tests/packaging/deb_install_test.sh build/release

# The Windows build: cross-built with mingw-w64, its tests run under Wine
# (cmake/wine-run.sh). ctest fails when no test was found, and test discovery
# fails when a test program does not run under Wine at all.
echo "== mingw64 build, tests under Wine =="
cmake --preset mingw64
cmake --build --preset mingw64 -j "$jobs"
stop_wine() { bash cmake/wine-run.sh build/mingw64/wine --stop; }
# Now and then a Wine program fails to start: a test program ends at once
# with no output, or a CreateProcessW in a test fails. Measured: one test in
# about one in four suite runs on a newly made prefix (as CI's is), none in 37
# runs on a prefix in use; the cause is not yet found. Such a failure is run
# once more, alone, and named and counted here; a test that fails again fails
# the stage.
if ! ctest --preset mingw64 -j "$jobs" --output-on-failure; then
  failed_log=build/mingw64/Testing/Temporary/LastTestsFailed.log
  retries=$(wc -l <"$failed_log" 2>/dev/null || echo 0)
  echo "== mingw64: $retries failed test(s) run once more, one at a time: =="
  cat "$failed_log" 2>/dev/null || true
  ctest --preset mingw64 --rerun-failed --output-on-failure || { stop_wine; exit 1; }
  echo "== mingw64: retried $retries test(s); each passed when run again: a Wine start-up flake =="
fi
stop_wine
# Its packages for users (.msi, .zip, sums, winget manifests), installed,
# upgraded, started and removed under Wine.
echo "== Windows packages =="
cmake --build --preset mingw64 -j "$jobs" --target windows-packages
bash tests/packaging/windows_packages_test.sh build/mingw64

# Fuzzing: every fuzz target under libFuzzer for a bounded time, all at once.
echo "== fuzz =="
bash tools/fuzz.sh
