#!/usr/bin/env bash
# End to end on Windows' side: the real quenmarch.exe under Wine on its own X
# server. Opens a copy of the sample profile, in a folder named outside ASCII,
# through the system's open dialog, moves a row with the keys and another with
# a real mouse drag, undoes and redoes, saves with Ctrl+S, quits with Ctrl+Q, then checks the file, the
# backup, the remembered name in the registry and the exit status.
# Every wait is bounded; the X server, the program and Wine end on every path.
#
# Usage: run_e2e.sh QUENMARCH_EXE SAMPLE_PREFS WINE_RUN STATE_DIR [SCREENSHOT]
# SCREENSHOT, when given, receives a picture of the window with a moved row and
# a row being dragged, its insertion line in sight (the README's picture). The
# tests' own prefix uses Wine's null display driver, which draws nothing: the
# picture comes from this script's prefix and X server.
set -euo pipefail

program=$1
sample=$2
wine_run=$3
state=$4
screenshot=${5-}

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  bash "$wine_run" "$state" --stop || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: $*" >&2
  exit 1
}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../support/x_session.sh
. "$here/../../support/x_session.sh"
chord_pause=0.2  # Wine takes a moment over each
start_xvfb

# The program runs as the user the Wine wrapper picks: the profile is theirs.
# Its folder is named outside ASCII, as under a user folder C:\Users\Иван.
profile="$work/Иван/profile"
mkdir -p "$profile"
cp "$sample" "$profile/prefs.js"
prefs="$profile/prefs.js"
chmod 755 "$work"
[ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$work/Иван"
windows_prefs="Z:${prefs//\//\\}"

# The prefix is this test's own (it needs a screen, unlike the other tests').
settings='HKCU\Software\Valdrenco Software\Ostravane\Thunderbird'
bash "$wine_run" "$state" reg delete "$settings" /f >/dev/null 2>&1 || true

bash "$wine_run" "$state" "$program" >"$work/output.txt" 2>&1 &
app_pid=$!

# The system's open dialog: a click gives it the keyboard, Alt+N the name box.
dialog=$(find_window "Open preferences file" 20)
sleep 0.5
xdotool mousemove --window "$dialog" 300 150 click 1
sleep 0.3
xdotool key alt+n
xdotool key ctrl+a
# Wine takes no typed letter outside the keyboard's layout: the path is typed
# up to the folder named outside ASCII, which is then entered from the list
# (Shift+Tab, Home, Return; the same for "profile"), and the name typed there.
xdotool type --delay 5 "Z:${work//\//\\}\\"
xdotool key Return
sleep 0.5
xdotool key shift+Tab
for _ in 1 2; do
  sleep 0.2
  xdotool key Home
  sleep 0.2
  xdotool key Return
  sleep 0.5
done
xdotool key alt+n
xdotool key ctrl+a
xdotool type --delay 5 prefs.js
sleep 0.3
xdotool key alt+o  # Return would go to the name box's completion list

# The title names the profile, by its folder here.
main=$(find_window "profile — Thunderbird Quenmarch" 20)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$main")"  # X, Y, WIDTH, HEIGHT

# Find the rows on the screen: give the list the keyboard with a click below its
# rows, select the first row, and find its highlight in the Host Name column
# (below the tool bar's last button, so no picture there can look like it).
xdotool mousemove --window "$main" 200 $((HEIGHT - 60)) click 1
sleep 0.2
xdotool key Home
sleep 0.3
import -window root "$work/shot.png"
read -r top bottom < <(convert "$work/shot.png" -crop 1x768+$((X + 300))+0 +repage txt:- |
  awk -F'[,:() ]+' 'NR > 1 && $3 < 80 && $5 > 150 { if (t == "") t = $2; b = $2 } END { print t, b }')
[ -n "$top" ] || fail "no selected row on the screen"
height=$((bottom - top + 1))
row_y() { echo $((top + height * $1 + height / 2)); }
row_top() { echo $((top + height * $1 + 2)); }

# The sample's order is 3,2,4,1. Alt+Down on the first row: 2,3,4,1.
chord alt Down

# A real drag: press on the last row, move up in small steps (the list starts a
# drag only after a few pixels), release on the upper half of the first: 1,2,3,4.
x=$((X + 30))
y=$(row_y 3)
xdotool mousemove "$x" "$y" mousedown 1
target=$(row_top 0)
shot_y=$(row_top 2)
while [ "$y" -gt "$target" ]; do
  y=$((y - 4 > target ? y - 4 : target))
  xdotool mousemove "$x" "$y"
  sleep 0.03
  if [ -n "$screenshot" ] && [ "$y" -le "$shot_y" ]; then
    sleep 0.3
    import -window "$main" "$screenshot"
    screenshot=""
  fi
done
sleep 0.2
xdotool mouseup 1
sleep 0.3

# Undone and redone: 2,3,4,1, then 1,2,3,4 again; saved.
chord ctrl z
chord ctrl y
chord ctrl s
for _ in $(seq 100); do
  compgen -G "$prefs.*.backup" >/dev/null && break
  sleep 0.1
done
compgen -G "$prefs.*.backup" >/dev/null || fail "Ctrl+S wrote no backup"

# Saved, so Ctrl+Q asks nothing and the program ends.
chord ctrl q
status=""
for _ in $(seq 100); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    wait "$app_pid" && status=0 || status=$?
    app_pid=""
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the program did not end after Ctrl+Q"
[ "$status" -eq 0 ] || fail "exit status $status"

# The file: every line as it was, the order line replaced, each ended by CR LF;
# one backup holding the file as it was.
python3 - "$sample" "$prefs" "account1,account2,account3,account4" <<'PY' || fail "see above"
import pathlib, re, sys
sample = pathlib.Path(sys.argv[1]).read_bytes()
prefs = pathlib.Path(sys.argv[2])
key = b'user_pref("mail.accountmanager.accounts", '
lines = sample.split(b"\n")
if lines and lines[-1] == b"":
    lines.pop()
expected = b"".join((key + b'"' + sys.argv[3].encode() + b'");' if l.startswith(key) else l)
                    + b"\r\n" for l in lines)
if prefs.read_bytes() != expected:
    sys.exit("e2e: the rewritten file is not the expected bytes:\n" + prefs.read_text())
backups = sorted(prefs.parent.glob("prefs.js.*.backup"))
if len(backups) != 1 or not re.fullmatch(
        r"prefs\.js\.\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.backup", backups[0].name):
    sys.exit("e2e: backups %s" % [b.name for b in backups])
if backups[0].read_bytes() != sample:
    sys.exit("e2e: the backup is not a copy of the file as it was")
PY

# The remembered name: a string value holding the path the dialog returned.
# Exported as a .reg file (UTF-16): reg query prints it in the console's code
# page, which has no Cyrillic letters.
mkdir "$work/export"
[ "$(id -u)" -eq 0 ] && chown 65534:65534 "$work/export"
export_file="Z:${work//\//\\}\\export\\settings.reg"
bash "$wine_run" "$state" reg export "$settings" "$export_file" /y >/dev/null ||
  fail "cannot export the settings"
python3 - "$work/export/settings.reg" "$windows_prefs" <<'PY' || fail "see above"
import pathlib, sys
text = pathlib.Path(sys.argv[1]).read_bytes().decode("utf-16")
expected = '"LastFile"="%s"' % sys.argv[2].replace("\\", "\\\\")
if expected not in text.splitlines():
    sys.exit("e2e: LastFile is not %s:\n%s" % (expected, text))
PY
echo "e2e: passed"
