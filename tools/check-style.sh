#!/usr/bin/env bash
# Checks the project's own C++ files: clang-format (.clang-format, check only)
# and clang-tidy (.clang-tidy) against the dev build's compile_commands.json
# (the files only the Windows build compiles: against the mingw64 one),
# the layering (tools/check-layering.py: no folder includes a folder its library
# does not link), then tools/check-paths.sh (no narrow file-system paths in the
# Windows build). Exits non-zero on any finding. Run it before every landing.
#   tools/check-style.sh [FILE...]   only the named files (default: every one)
#   JOBS=N    parallel clang-tidy runs (default: the number of CPUs, at most 6)
#   BUILD_DIR the build whose compile_commands.json is used (default build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${BUILD_DIR:-build/dev}
cpus=$(nproc)
jobs=${JOBS:-$((cpus < 6 ? cpus : 6))}

mapfile -t sources < <(git ls-files -- "${@:-*.cpp}" "${@:-*.h}" | grep -E '\.(cpp|h)$' | sort -u)

echo "== clang-format: ${#sources[@]} files =="
format_status=0
clang-format --dry-run --Werror "${sources[@]}" || format_status=1

# clang-tidy needs the compile commands and the generated Qt sources (moc, uic).
if [ ! -f "$build_dir/compile_commands.json" ]; then
  cmake --preset dev >/dev/null
fi
mapfile -t autogen < <(ninja -C "$build_dir" -t targets all | sed -n 's/^\([^:]*_autogen\): phony$/\1/p')
if [ "${#autogen[@]}" -gt 0 ]; then
  cmake --build "$build_dir" -j "$jobs" --target "${autogen[@]}" >/dev/null
fi

# Only the project's files that this build compiles (the Windows-only ones are
# formatted above but not compiled here); headers through the files including them.
mapfile -t units < <(python3 - "$build_dir/compile_commands.json" "${sources[@]}" <<'EOF'
import json, os, sys
compiled = {os.path.realpath(e["file"]) for e in json.load(open(sys.argv[1]))}
for source in sys.argv[2:]:
    if os.path.realpath(source) in compiled:
        print(source)
EOF
)
folders=$(git ls-files -- '*.h' | grep / | cut -d/ -f1 | sort -u | paste -sd'|')
header_filter="^$root/($folders)/"

echo "== clang-tidy: ${#units[@]} files, $jobs at a time =="
tidy_log=$(mktemp)
trap 'rm -f "$tidy_log"' EXIT
tidy_status=0
# xargs -r: none of the named files may be compiled here.
[ "${#units[@]}" -eq 0 ] || printf '%s\0' "${units[@]}" |
  xargs -0 -r -P "$jobs" -n 1 clang-tidy -p "$build_dir" --quiet --header-filter="$header_filter" \
    >"$tidy_log" 2>/dev/null || tidy_status=1
if grep -qE '(warning|error): ' "$tidy_log"; then
  tidy_status=1
fi
cat "$tidy_log"

# The files only the Windows build compiles (win32/, *_win32.cpp and their
# tests), tidied as its cross compiler reads them.
win_build_dir=build/mingw64
if [ ! -f "$win_build_dir/compile_commands.json" ]; then
  cmake --preset mingw64 >/dev/null
fi
mapfile -t win_units < <(python3 - "$win_build_dir/compile_commands.json" \
  "$build_dir/compile_commands.json" "${sources[@]}" <<'EOF'
import json, os, sys
windows = {os.path.realpath(e["file"]) for e in json.load(open(sys.argv[1]))}
linux = {os.path.realpath(e["file"]) for e in json.load(open(sys.argv[2]))}
for source in sys.argv[3:]:
    path = os.path.realpath(source)
    if source.endswith(".cpp") and path in windows and path not in linux:
        print(source)
EOF
)
source tools/mingw-clang-args.sh
echo "== clang-tidy, Windows build: ${#win_units[@]} files, $jobs at a time =="
win_tidy_log=$(mktemp)
trap 'rm -f "$tidy_log" "$win_tidy_log"' EXIT
[ "${#win_units[@]}" -eq 0 ] || printf '%s\0' "${win_units[@]}" |
  xargs -0 -r -P "$jobs" -n 1 clang-tidy -p "$win_build_dir" --quiet \
    --header-filter="$header_filter" "${mingw_clang_args[@]}" >"$win_tidy_log" 2>/dev/null ||
  tidy_status=1
if grep -qE '(warning|error): ' "$win_tidy_log"; then
  tidy_status=1
fi
cat "$win_tidy_log"

echo "== layering: includes against the libraries each folder links =="
layering_status=0
python3 tools/check-layering.py "$root" || layering_status=1

# The Windows build's paths: never made from or turned into narrow text.
paths_status=0
JOBS=$jobs bash tools/check-paths.sh "$@" || paths_status=1

if [ "$format_status" -ne 0 ]; then
  echo "clang-format: findings above; fix them with clang-format -i on those files." >&2
fi
if [ "$layering_status" -ne 0 ]; then
  echo "layering: link the library or move the code; findings above." >&2
fi
if [ "$tidy_status" -ne 0 ]; then
  echo "clang-tidy: findings above." >&2
fi
[ "$format_status" -eq 0 ] && [ "$tidy_status" -eq 0 ] && [ "$layering_status" -eq 0 ] &&
  [ "$paths_status" -eq 0 ] &&
  echo "Style check passed."
