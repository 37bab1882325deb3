# The X side of the end-to-end tests, sourced by each: its own X server, waiting
# for a window, key chords. The sourcing script defines fail and $work, and ends
# the server ($xvfb_pid) on every path.

# Starts Xvfb on a display number it picks itself; sets xvfb_pid and DISPLAY.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.txt")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# find_window TITLE [SECONDS]: waits (ten seconds unless told) for a visible
# window with this exact title; prints its id.
find_window() {
  local id
  for _ in $(seq $((${2:-10} * 10))); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  fail "no window \"$1\""
}

# chord MODIFIER KEY: presses a key with a modifier held ("xdotool key ctrl+Down"
# lets go of Ctrl first), then waits $chord_pause seconds (none unless set).
chord() {
  xdotool keydown "$1" key "$2" keyup "$1"
  [ -z "${chord_pause-}" ] || sleep "$chord_pause"
}
