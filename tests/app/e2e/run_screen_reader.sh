#!/usr/bin/env bash
# End to end, as a screen reader's user meets the window: the real program under
# its own X server and D-Bus session with accessibility on. The profile's
# prefs.js names no default account, so Thunderbird sends from the first one
# that can be the default; the list must say which that is and which account
# Thunderbird hides, in words. Then that account is moved down and saved: the
# file must now name it as the default, so the move did not change the sender.
# Every wait is bounded; the X server and the program are ended on every path.
#
# Usage: run_screen_reader.sh QUENMARCH PYTHON3
set -euo pipefail

# The accessibility bus is a service of the session bus: one of our own.
if [ -z "${QUENMARCH_IN_TEST_SESSION-}" ]; then
  QUENMARCH_IN_TEST_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

program=$1
python=$2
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

mkdir -p "$work/profile" "$work/home/.thunderbird" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
prefs="$work/profile/prefs.js"
# Local Folders cannot be the default, so Thunderbird uses account2; account3
# is missing from the order, so Thunderbird does not show it.
cat >"$prefs" <<'PREFS'
user_pref("mail.account.account1.server", "server1");
user_pref("mail.account.account2.server", "server2");
user_pref("mail.account.account3.server", "server3");
user_pref("mail.accountmanager.accounts", "account1,account2");
user_pref("mail.server.server1.name", "Local Folders");
user_pref("mail.server.server1.type", "none");
user_pref("mail.server.server2.name", "alex@example.org");
user_pref("mail.server.server2.type", "imap");
user_pref("mail.server.server3.name", "Home");
user_pref("mail.server.server3.type", "pop3");
PREFS
printf '[Profile0]\nName=default\nIsRelative=0\nPath=%s\nDefault=1\n\n[General]\nStartWithLastProfile=1\nVersion=2\n' \
  "$work/profile" >"$work/home/.thunderbird/profiles.ini"

QUENMARCH_REGISTRY="$work/registry.sqlite3" HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/stdout.txt" 2>"$work/stderr.txt" &
app_pid=$!

dialog=$(find_window "Open preferences file")
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool key Return
main=$(find_window "default — Thunderbird Quenmarch")
xdotool windowfocus --sync "$main"
sleep 0.3

"$python" "$here/read_accessible_list.py" quenmarch Accounts >"$work/list.txt" ||
  fail "the list could not be read over AT-SPI"
# The list's name, then each row's first cell: its words and its description.
tab=$'\t'
cat >"$work/expected.txt" <<EXPECTED
tree
1$tab
2, Default account${tab}Default account
3, Thunderbird does not show this account now; saving adds it to the account order.${tab}Thunderbird does not show this account now; saving adds it to the account order.
EXPECTED
diff -u "$work/expected.txt" "$work/list.txt" >&2 || fail "the screen reader reads other words"

# The default account (row 2) down one, below the account Thunderbird would
# take in its place, and saved.
xdotool key Down
chord alt Down
chord ctrl s
order='user_pref("mail.accountmanager.accounts", "account1,account3,account2");'
for _ in $(seq 100); do
  grep -qF "$order" "$prefs" && break
  sleep 0.1
done
grep -qF "$order" "$prefs" || fail "Ctrl+S did not write the order: $(cat "$prefs")"
grep -qF 'user_pref("mail.accountmanager.defaultaccount", "account2");' "$prefs" ||
  fail "the saved file does not name account2 as the default: $(cat "$prefs")"

"$python" "$here/close_window.py" "$main"
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then fail "the program did not end when its window was closed"; fi
wait "$app_pid" || fail "exit status $?"
app_pid=""
echo "e2e: passed"
