#!/usr/bin/env bash
# Builds the fuzz preset (clang 14, libFuzzer, AddressSanitizer, UBSan) and runs
# every fuzz target at once, each for FUZZ_SECONDS (default 45). Fails when any
# target finds a crash, a leak, undefined behaviour or a broken property; the
# input that did it is kept under build/fuzz/findings/ (add it to the target's
# folder under fuzz/seeds/ so that the normal suite replays it).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-45}
targets=(load_profile rewrite_order order_argument lock_link multi_string pref_syntax default_account restore)

cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

work=build/fuzz/run
findings=build/fuzz/findings
rm -rf "$work"
mkdir -p "$work" "$findings"
# The Save syncs every file it writes: a memory-backed folder keeps that cheap.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; else scratch=${TMPDIR:-/tmp}; fi

# Seeds: the target's own inputs, and every profile among the test fixtures for
# the targets that read a profile.
seed_dirs() {
  echo "fuzz/seeds/$1"
  case "$1" in
    load_profile | rewrite_order | default_account) echo tests/data examples ;;
  esac
}

# A dictionary of prefs.js tokens for the targets that read a profile.
options_for() {
  case "$1" in
    load_profile | rewrite_order | pref_syntax | default_account) echo -dict=fuzz/prefs.dict ;;
  esac
}

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus"
  # shellcheck disable=SC2046
  TMPDIR=$scratch build/fuzz/fuzz/"${target}_fuzzer" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" $(options_for "$target") \
    "$work/$target/corpus" $(seed_dirs "$target") >"$work/$target/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
    echo "fuzz $target: ${runs:-?} inputs in ${seconds} s, no finding"
  else
    failed=1
    echo "fuzz $target: FINDING (log follows)"
    tail -n 60 "$work/$target/log"
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "Findings kept in $findings:"
  ls -l "$findings"
fi
exit "$failed"
