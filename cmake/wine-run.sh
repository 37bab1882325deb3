#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: the emulator of the test build.
#   wine-run.sh [--graphics=DRIVER] STATE_DIR PROGRAM [ARGUMENT...]   run one program
#   wine-run.sh STATE_DIR --stop                  stop the prefix's Wine server
# --graphics names the prefix's display driver (null: real windows with no X
# server), set before any program of the prefix can start a desktop.
# STATE_DIR, in the build folder, holds the Wine prefix: made on first use, then
# reused. Started as root, Wine runs as the user nobody, because root opens a
# read-only file for writing and the tests of refused access would mean nothing.
# nobody keeps one right, to read and search every file, so that it reaches a
# build folder below a private home; it writes only where nobody may.
set -euo pipefail

graphics=
if [[ "${1-}" == --graphics=* ]]; then
  graphics=${1#--graphics=}
  shift
fi
state=$(realpath -m "$1")
shift
unprivileged=65534
wine_libexec=/usr/lib/wine
loader=$(command -v wine64 || echo "$wine_libexec/wine64")
server=$(command -v wineserver || echo "$wine_libexec/wineserver")

if [ "$(id -u)" -eq 0 ]; then
  mkdir -p "$state"
  chown "$unprivileged:$unprivileged" "$state"
  # Where the system withholds that right (a container without it), nobody runs
  # without it and needs a build folder it can reach.
  keep=()
  bounding=$(awk '/^CapBnd:/ {print $2}' /proc/self/status)
  if (( (16#$bounding >> 2) & 1 )); then
    keep=(--inh-caps=+dac_read_search --ambient-caps=+dac_read_search)
  fi
  exec setpriv --reuid="$unprivileged" --regid="$unprivileged" --clear-groups "${keep[@]}" \
    bash "$0" ${graphics:+"--graphics=$graphics"} "$state" "$@"
fi

mkdir -p "$state/home"
export WINEPREFIX="$state/prefix" HOME="$state/home" WINEDEBUG=-all
# No offer to install Mono or Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ "${1-}" = --stop ]; then
  "$server" -k 2>/dev/null || true
  exit 0
fi

{
  flock 9
  if [ ! -e "$WINEPREFIX/system.reg" ]; then
    "$loader" wineboot -i </dev/null >/dev/null 2>&1 9>&-
    "$server" -w 9>&-
  fi
  # A desktop reads the display driver once, when it starts, and lives while
  # programs use it: one started before the driver was named keeps the
  # default, which with no X server makes no window, for every program that
  # comes while others still run. So the driver is named once per prefix
  # (the marker file), and the server left to end, desktop and all, before
  # any program runs; a prefix whose saved registry names it already is only
  # marked.
  if [ -n "$graphics" ] && [ "$(cat "$state/graphics" 2>/dev/null)" != "$graphics" ]; then
    if ! grep -qxF "\"Graphics\"=\"$graphics\"" "$WINEPREFIX/user.reg" 2>/dev/null; then
      "$loader" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$graphics" /f \
        </dev/null >/dev/null 2>&1 9>&-
      "$server" -w 9>&-
    fi
    echo "$graphics" >"$state/graphics"
  fi
  # Wine's helper processes inherit the output of the program that starts them
  # and would hold the caller's pipe (ctest's, or CMake's during test discovery)
  # open: start the server, kept 60 s after its last program, and the helpers
  # with a throw-away program whose output goes nowhere. None of them may keep
  # the lock (descriptor 9).
  if "$server" -p60 </dev/null >/dev/null 2>&1 9>&-; then
    "$loader" cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&- || true
  fi
} 9>"$state/lock"

exec "$loader" "$@"
