#!/usr/bin/env bash
# End to end: the real program under its own X server. On a first start with a
# Thunderbird profile in the home folder it proposes that profile's prefs.js (a
# copy of the sample), accepted with Enter alone; then it drags the first account below the last with
# the mouse (checking the drop line and the drag picture on the screen), moves,
# undoes and moves again with the keys, saves with Ctrl+S; opens Edit >
# Identities... with the keyboard for the first account, moves an identity and
# saves it there; closes the window as a user would and checks what was written.
# Every wait is bounded; the X server and the program are ended on every path.
#
# Usage: run_e2e.sh QUENMARCH SAMPLE_PREFS PYTHON3
set -euo pipefail

program=$1
sample=$2
python=$3
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: $*" >&2
  [ -f "$work/stderr.txt" ] && sed 's/^/  quenmarch: /' "$work/stderr.txt" >&2
  exit 1
}

# shellcheck source=../../support/x_session.sh
. "$here/../../support/x_session.sh"
start_xvfb

mkdir -p "$work/profile" "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$sample" "$work/profile/prefs.js"
prefs="$work/profile/prefs.js"
# The home's Thunderbird knows the profile by its absolute path.
mkdir -p "$work/home/.thunderbird"
printf '[Profile0]\nName=default\nIsRelative=0\nPath=%s\nDefault=1\n\n[General]\nStartWithLastProfile=1\nVersion=2\n' \
  "$work/profile" >"$work/home/.thunderbird/profiles.ini"

QUENMARCH_REGISTRY="$work/registry.sqlite3" HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$program" >"$work/stdout.txt" 2>"$work/stderr.txt" &
app_pid=$!

# First run: the dialog proposes the profile's prefs.js; Enter alone accepts it.
dialog=$(find_window "Open preferences file")
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool key Return

# The title names the profile as profiles.ini does.
main=$(find_window "default — Thunderbird Quenmarch")
xdotool windowfocus --sync "$main"
sleep 0.3

# Nothing arranged yet: Save writes nothing, not even a backup.
chord ctrl s
sleep 0.5
if compgen -G "$prefs.*.backup" >/dev/null; then fail "Ctrl+S made a backup of an unchanged file"; fi
# The first row is selected as loaded, so Alt+Down moves it at once: the
# sample's order 3,2,4,1 becomes 2,3,4,1.
chord alt Down

# The rows' places on the screen (the window sits at the screen's corner, with
# no frame): select the second row and find its highlight in the Acct# column.
xdotool key Home Down
sleep 0.3
import -window root "$work/shot.png"
read -r top bottom < <(convert "$work/shot.png" -crop 1x768+30+0 +repage txt:- |
  awk -F'[,:() ]+' 'NR > 1 && $3 < 80 && $5 > 150 { if (t == "") t = $2; b = $2 } END { print t, b }')
[ -n "$top" ] || fail "no selected row on the screen"
first_row=$((top - (bottom - top + 1) / 2))

# A real drag: press on the first row, move in small steps (a drag starts only
# after a few pixels), drop on the empty part of the list below the last row.
xdotool mousemove 30 "$first_row" mousedown 1
for step in $(seq 1 12); do
  xdotool mousemove 30 $((first_row + step * 4))
  sleep 0.03
done
for step in $(seq 1 10); do
  xdotool mousemove $((30 + step * 25)) $((first_row + 48 + step * 20))
  sleep 0.03
done
sleep 0.3
# While the button is held: the place of the drop is a thin line across the
# whole list (seen at the left and at the right end), and the row's picture
# is beside the pointer, not under it.
import -window root "$work/drag.png"
pointer_x=280
pointer_y=$((first_row + 48 + 200))
highlighted() { # highlighted PICTURE X: the y of each highlighted pixel in column X
  convert "$1" -crop "1x768+$2+0" +repage txt:- |
    awk -F'[,:() ]+' 'NR > 1 && $3 < 80 && $5 > 150 { print $2 }'
}
thin_lines() { # the y where a run of at most three highlighted pixels starts
  awk 'NR == 1 || $1 != last + 1 { if (n && n <= 3) print start; start = $1; n = 0 }
       { n++; last = $1 } END { if (n && n <= 3) print start }'
}
left=$(highlighted "$work/drag.png" 300 | thin_lines)
right=$(highlighted "$work/drag.png" 590 | thin_lines)
[ -n "$left" ] && [ "$left" = "$right" ] ||
  fail "no drop line across the list while dragging (at x=300: ${left:-none}, at x=590: ${right:-none})"
under_pointer=$(convert "$work/drag.png" -crop "1x1+$pointer_x+$pointer_y" +repage txt:- |
  awk -F'[,:() ]+' 'NR > 1 && $3 < 80 && $5 > 150 { print "yes" }')
[ -z "$under_pointer" ] || fail "the drag picture covers the pointer"
beside=$(highlighted "$work/drag.png" $((pointer_x + 40)) |
  awk -v y="$pointer_y" '$1 > y && $1 < y + 60 { n++ } END { print n + 0 }')
[ "$beside" -gt 0 ] || fail "no drag picture beside the pointer"
xdotool mouseup 1
sleep 0.3

# The order 2,3,4,1 is now 3,4,1,2. Then the keyboard: the first row down one
# (4,3,1,2), undone (3,4,1,2), to the bottom (4,1,2,3), saved.
xdotool key Home
chord alt Down
chord ctrl z
chord alt End
chord ctrl s

for _ in $(seq 100); do
  compgen -G "$prefs.*.backup" >/dev/null && break
  sleep 0.1
done
compgen -G "$prefs.*.backup" >/dev/null || fail "Ctrl+S wrote no backup"
# The backup comes first; the save is done when the file holds the new order.
# (check_result.py checks every byte of both at the end.)
order='"account4,account1,account2,account3"'
for _ in $(seq 100); do
  grep -qF "$order" "$prefs" && break
  sleep 0.1
done
grep -qF "$order" "$prefs" || fail "Ctrl+S did not write the order $order"

# Edit > Identities... by its access keys, for the first row (account 4, whose
# identities are id1,id3): the first to the bottom, saved in the dialog.
xdotool key Home
sleep 0.3
chord alt e
sleep 0.3
xdotool key i
identities=$(find_window 'Identities of "news.example.org"')
xdotool windowfocus --sync "$identities"
sleep 0.3
chord alt End
chord ctrl s
identities_line='"mail.account.account4.identities", "id3,id1"'
for _ in $(seq 100); do
  grep -qF "$identities_line" "$prefs" && break
  sleep 0.1
done
grep -qF "$identities_line" "$prefs" || fail "the dialog's Ctrl+S did not write $identities_line"
# Saved, so Escape closes the dialog without a question.
xdotool key Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --name 'Identities of' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool windowfocus --sync "$main"

# Saved, so the close asks nothing and the program ends.
"$python" "$here/close_window.py" "$main"
status=""
for _ in $(seq 100); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    wait "$app_pid" && status=0 || status=$?
    app_pid=""
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the program did not end when its window was closed"
[ "$status" -eq 0 ] || fail "exit status $status"

"$python" "$here/check_result.py" "$sample" "$work" "account4,account1,account2,account3" \
  "mail.account.account4.identities=id3,id1" ||
  fail "see above"
echo "e2e: passed"
