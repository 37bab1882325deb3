#!/usr/bin/env bash
# Fails when po/quenmarch.pot misses a text of the sources (or holds one they no
# longer have), or when a catalog of po/LINGUAS is not complete: every text of
# the template translated, none fuzzy, each one passing msgfmt's checks.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

bash "$root/tools/update-pot.sh" "$work/quenmarch.pot"
# The creation date changes with every run; everything else must match.
if ! diff -u <(grep -v '^"POT-Creation-Date:' "$root/po/quenmarch.pot") \
             <(grep -v '^"POT-Creation-Date:' "$work/quenmarch.pot"); then
  echo "po/quenmarch.pot is stale: build the target pot and translate the new texts." >&2
  status=1
fi

while read -r language; do
  [ -n "$language" ] || continue
  po=$root/po/$language.po
  statistics=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) || {
    echo "$po: msgfmt --check failed: $statistics" >&2
    status=1
    continue
  }
  if grep -Eq 'fuzzy|untranslated' <<<"$statistics"; then
    echo "$po: not complete: $statistics" >&2
    status=1
  fi
  # Every text of the template is in the catalog, translated.
  if ! msgcmp "$po" "$root/po/quenmarch.pot" 2>"$work/msgcmp"; then
    echo "$po: misses texts of the template:" >&2
    cat "$work/msgcmp" >&2
    status=1
  fi
done <"$root/po/LINGUAS"
exit $status
