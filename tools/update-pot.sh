#!/usr/bin/env bash
# Extracts every translatable text of the sources into a gettext template:
# po/quenmarch.pot, or the file given. The `pot` target and the catalog test
# both run it, so they read the same sources the same way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/po/quenmarch.pot}
version=$(sed -n 's/^project(quenmarch VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
cd "$root"
# File names only, no line numbers: an edit elsewhere in a file does not make
# the template stale.
find app cli document editor prefs profiles regtools save translation ui win32 \
    -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
  xgettext --files-from=- --output="$out" --language=C++ --from-code=UTF-8 \
    --keyword --keyword=Tr --keyword=NTr:1,2 --keyword=TrNoop \
    --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
    --package-name=quenmarch --package-version="$version" \
    --copyright-holder="The Quenmarch developers"
