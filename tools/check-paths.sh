#!/usr/bin/env bash
# Finds file-system paths made from narrow text in the code the Windows build
# compiles. There MinGW's std::filesystem reads a narrow string in the ANSI code
# page, so a path must come from PathFromUtf8 (prefs/path_text.h), wide or
# char8_t text, and go back through Utf8FromPath, never path::string().
# Needs the mingw64 build's compile_commands.json (configured when missing).
#   tools/check-paths.sh [FILE...]   only the named files (default: every one)
#   JOBS=N   parallel clang-query runs (default: the number of CPUs, at most 6)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=build/mingw64
cpus=$(nproc)
jobs=${JOBS:-$((cpus < 6 ? cpus : 6))}

if [ ! -f "$build_dir/compile_commands.json" ]; then
  cmake --preset mingw64 >/dev/null
fi

# The program's own code, not its tests: the files of the Windows build's
# compile commands in those folders, or those of them that are named.
core='^(prefs|profiles|save|editor|regtools|cli|win32|app)/'
mapfile -t units < <(python3 - "$build_dir/compile_commands.json" "$root" "$core" "$@" <<'PY'
import json, os, re, sys
db, root, core, named = sys.argv[1], sys.argv[2], re.compile(sys.argv[3]), sys.argv[4:]
wanted = {os.path.realpath(n) for n in named}
for entry in json.load(open(db)):
    path = os.path.realpath(entry["file"])
    rel = os.path.relpath(path, root)
    if core.match(rel) and rel.endswith(".cpp") and (not wanted or path in wanted):
        print(rel)
PY
)

# clang reads the files as the cross compiler does.
source tools/mingw-clang-args.sh
args=("${mingw_clang_args[@]}")

query=$(mktemp)
log=$(mktemp)
trap 'rm -f "$query" "$log"' EXIT
cat >"$query" <<'QUERY'
set output diag
let narrow qualType(hasCanonicalType(anyOf(asString("class std::basic_string<char>"), asString("const class std::basic_string<char>"), asString("class std::basic_string_view<char>"), asString("const class std::basic_string_view<char>"), pointsTo(asString("const char")), pointsTo(asString("char")))))
let fsPath cxxRecordDecl(hasName("::std::filesystem::path"))
match cxxConstructExpr(hasDeclaration(cxxConstructorDecl(ofClass(fsPath))), hasArgument(0, expr(unless(ignoringParenImpCasts(stringLiteral())), hasType(narrow))))
match cxxMemberCallExpr(callee(cxxMethodDecl(hasAnyName("string", "generic_string"), ofClass(fsPath))))
QUERY

echo "== narrow paths: ${#units[@]} files, $jobs at a time =="
if [ "${#units[@]}" -eq 0 ]; then
  echo "No narrow paths."
  exit 0
fi
printf '%s\0' "${units[@]}" |
  xargs -0 -P "$jobs" -n 1 clang-query -p "$build_dir" -f "$query" "${args[@]}" >"$log" 2>&1 || true
# Only what lies in the project's own files: the library's headers match too.
if grep -E "^$root/[^:]+:[0-9]+:[0-9]+: note: \"root\" binds here" "$log" | grep -v "^$root/build/" |
  sed "s|^$root/||; s|: note: \"root\" binds here|: a path from or to narrow text|" | sort -u |
  grep .; then
  echo "Narrow paths: use PathFromUtf8 and Utf8FromPath (prefs/path_text.h)." >&2
  exit 1
fi
if grep -E "error: " "$log" | grep -v "unknown warning option" | head -5 | grep .; then
  echo "Narrow paths: clang-query could not read the files above." >&2
  exit 1
fi
echo "No narrow paths."
