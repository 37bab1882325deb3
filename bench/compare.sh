#!/usr/bin/env bash
# The paired comparisons of quenmarch-cli against the plain tools, on the same
# generated profiles, in one call:
#   bash bench/compare.sh [PAIRS]
# Builds the release preset, generates profiles of 1,000, 10,000 and 100,000
# accounts in a temporary folder, then for every comparison runs the two
# commands one after the other PAIRS times (default 11) and prints the median
# of the per-pair ratios, the peaks of memory, the windows' move and fill
# times and whether each target is met: the timings on every processor the
# script may use and, in a column of their own, held to one of them (taskset).
# With WINDOWS=1 it also cross-builds the Win32 window's benchmark and runs it
# under Wine. Exit status 1 when one is missed.
set -euo pipefail
cd "$(dirname "$0")/.."

pairs=${1:-11}
jobs=${JOBS:-6}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target quenmarch-cli generate_profile \
  window_benchmark >/dev/null

if [ "${WINDOWS:-0}" = 1 ]; then
  cmake --preset mingw64 >/dev/null
  cmake --build --preset mingw64 -j "$jobs" --target window_win32_benchmark >/dev/null
fi

cli=$PWD/build/release/cli/quenmarch-cli
generate=$PWD/build/release/bench/generate_profile
window_bench=$PWD/build/release/bench/window_benchmark

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 1000 10000 100000; do "$generate" "$n" "$work/p$n.js"; done

missed=0
# Results go to a file: GNU grep stops at the first match when its output is
# /dev/null, which would make the baseline meaningless.
out=$work/out

now() { echo "${EPOCHREALTIME/./}"; }  # microseconds

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

verdict() {  # value op limit
  if awk -v v="$1" -v l="$3" "BEGIN { exit !(v $2 l) }"; then echo "met"; else echo "MISSED"; fi
}

# time_us CMD...: runs CMD with its output in $out and prints the microseconds.
time_us() {
  local start end
  start=$(now)
  "$@" >"$out"
  end=$(now)
  echo $((end - start))
}

# paired_ratio PAIRS SETUP_A CMD_A SETUP_B CMD_B: median of time(A)/time(B); a
# SETUP runs untimed before its command. Commands are function names.
paired_ratio() {
  local count=$1 ratios=() a b
  for ((i = 0; i < count; i++)); do
    $2
    a=$(time_us "$3")
    $4
    b=$(time_us "$5")
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')")
  done
  printf '%s\n' "${ratios[@]}" | median
}

peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >"$out" | tail -1; }
size_kib() { echo $(($(stat -c %s "$1") / 1024)); }

# The commands run under "${pin[@]}": nothing, or taskset to one processor.
pin=()
one=$(taskset -pc $$ | awk -F': ' '{ print $2 }' | cut -d, -f1 | cut -d- -f1)
noop() { :; }
list1k() { "${pin[@]}" "$cli" list "$work/p1000.js"; }
list10k() { "${pin[@]}" "$cli" list "$work/p10000.js"; }
list100k() { "${pin[@]}" "$cli" list "$work/p100000.js"; }
grep10k() { "${pin[@]}" grep -c user_pref "$work/p10000.js"; }
grep100k() { "${pin[@]}" grep -c user_pref "$work/p100000.js"; }

fresh10k() {
  cp "$work/p10000.js" "$work/o10000.js"
  rm -f "$work"/o10000.js.*.backup "$work"/backup10000.js
}
order10k() { "$cli" order "$work/o10000.js" 2,1; }
plain10k() {
  cp "$work/o10000.js" "$work/backup10000.js" &&
    sed -i 's/^user_pref("mail.accountmanager.accounts".*/user_pref("mail.accountmanager.accounts", "account2,account1");/' \
      "$work/o10000.js" && sync "$work/o10000.js"
}

echo "machine: $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo); load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "profiles: 1k $(size_kib "$work/p1000.js") KiB, 10k $(size_kib "$work/p10000.js") KiB, 100k $(size_kib "$work/p100000.js") KiB"
echo "pairs: $pairs (100k: $(((pairs + 1) / 2)))"
echo

printf '%-50s %10s %10s %10s  %s\n' "comparison" "all cpus" "one cpu" "target" "verdict"
# row LABEL ALL ONE SHOWN_TARGET OP LIMIT [ONE_LIMIT]: prints the row; the
# figure on all processors is held to LIMIT, the one on one processor (when
# there is one, "-" else) to ONE_LIMIT (LIMIT when not given, none when "-").
# A missed target sets the exit status (verdict runs in a subshell, so it
# cannot set it itself).
row() {
  local v w
  v=$(verdict "$2" "$5" "$6")
  if [[ $3 != - && ${7-} != - ]]; then
    w=$(verdict "$3" "$5" "${7:-$6}")
    [[ $w == met ]] || v=MISSED
  fi
  [[ $v == met ]] || missed=1
  printf '%-50s %10s %10s %10s  %s\n' "$1" "$2" "$3" "$4" "$v"
}
# both PAIRS A B: the paired ratio of A to B on all processors, then on one.
both() {
  local all single
  pin=()
  all=$(paired_ratio "$1" noop "$2" noop "$3")
  pin=(taskset -c "$one")
  single=$(paired_ratio "$1" noop "$2" noop "$3")
  pin=()
  echo "$all $single"
}

read -r a o < <(both "$pairs" list10k grep10k)
row "list 10k / grep -c user_pref (time ratio)" "$a" "$o" "<= 2 / 3" "<=" 2 3
read -r a o < <(both $(((pairs + 1) / 2)) list100k grep100k)
row "list 100k / grep -c user_pref (time ratio)" "$a" "$o" "<= 2 / 3" "<=" 2 3
read -r a o < <(both "$pairs" list10k list1k)
row "list 10k / list 1k (time ratio)" "$a" "$o" "<= 11" "<=" 11
read -r a o < <(both $(((pairs + 1) / 2)) list100k list10k)
row "list 100k / list 10k (time ratio)" "$a" "$o" "<= 11" "<=" 11

peak=$(peak_kib "$cli" list "$work/p10000.js")
size=$(size_kib "$work/p10000.js")
limit=$((size * 3 / 2 + 20 * 1024))
row "peak of list 10k, KiB (1.5 x file + 20 MiB)" "$peak" - "$limit" "<=" "$limit"

r=$(paired_ratio "$pairs" fresh10k order10k fresh10k plain10k)
row "order 10k / cp + sed -i + sync (time ratio)" "$r" - "<= 1.5" "<=" 1.5

cp "$work/p100000.js" "$work/o100000.js"
peak=$(peak_kib "$cli" order "$work/o100000.js" 2,1)
size=$(size_kib "$work/p100000.js")
limit=$((size * 2 + 20 * 1024))
row "peak of order 100k, KiB (2 x file + 20 MiB)" "$peak" - "$limit" "<=" "$limit"
rm -f "$work"/o100000.js*

# window_ms FILTER [PIN...]: the median of five repetitions of one Qt window
# benchmark, in milliseconds.
window_ms() {
  local filter=$1
  shift
  "$@" "$window_bench" --benchmark_filter="$filter" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ { print $2 }'
}
row "Qt window fill of 10k rows, ms (median of 5)" "$(window_ms 'BM_WindowFill/10000$')" \
  "$(window_ms 'BM_WindowFill/10000$' taskset -c "$one")" "<= 40" "<=" 40
row "Qt window fill of 100k rows, ms (median of 5)" "$(window_ms 'BM_WindowFill/100000$')" \
  "$(window_ms 'BM_WindowFill/100000$' taskset -c "$one")" "<= 150 / -" "<=" 150 -
row "Qt window move at the middle of 100k rows, ms" "$(window_ms 'BM_WindowMoveAtTheMiddle')" \
  "$(window_ms 'BM_WindowMoveAtTheMiddle' taskset -c "$one")" "<= 16" "<=" 16

win32_bench=$PWD/build/mingw64/bench/window_win32_benchmark.exe
if [ "${WINDOWS:-0}" = 1 ]; then
  # The window's own loop: the median of 50 moves, key press to redrawn list.
  win32_ms() {
    "$@" bash cmake/wine-run.sh --graphics=null build/mingw64/wine "$win32_bench" 100000 50 \
      2>/dev/null |
      awk '/^Win32WindowMoveAtTheMiddle/ { print $3 }'
  }
  row "Win32 window move, middle of 100k rows (Wine), ms" "$(win32_ms)" \
    "$(win32_ms taskset -c "$one")" "<= 16" "<=" 16
  bash cmake/wine-run.sh build/mingw64/wine --stop
fi

exit "$missed"
