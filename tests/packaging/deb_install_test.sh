#!/usr/bin/env bash
# Installs the build's Debian package into a clean Debian 12 root, as a user
# would, and uses it there: `quenmarch-cli --version`, `man -w quenmarch-cli`,
# and the window started on an X server far enough to show its open dialog.
#   deb_install_test.sh BUILD_DIR   (after `cpack -G DEB` there)
# Needs root (debootstrap, chroot). The root is made once, in BUILD_DIR, from the
# Debian mirror this machine's apt sources name; later runs reuse it.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exec sudo bash "$0" "$@"
build_dir=$(realpath "$1")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
here=$(dirname "$(realpath "$0")")

deb="$build_dir/quenmarch_${version}_amd64.deb"
[ -f "$deb" ] || { echo "no package $deb: run cpack -G DEB in $build_dir" >&2; exit 1; }
root="$build_dir/debian-root"

fail() {
  echo "package test: $*" >&2
  exit 1
}

if [ ! -f "$root/.base-ready" ]; then
  mirror=$(python3 "$here/debian_mirror.py")
  echo "Making a Debian 12 root in $root from $mirror"
  rm -rf "$root"
  debootstrap --variant=minbase --include=man-db bookworm "$root" "$mirror" >"$build_dir/debootstrap.log" ||
    fail "debootstrap failed; see $build_dir/debootstrap.log"
  touch "$root/.base-ready"
fi

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

cp "$deb" "$root/tmp/quenmarch.deb"
install_log="$build_dir/package-install.log"
{
  in_root apt-get update -qq &&
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      /tmp/quenmarch.deb
} >"$install_log" 2>&1 || fail "the package does not install: $(tail -n 20 "$install_log")"

shown=$(in_root quenmarch-cli --version)
[ "$shown" = "quenmarch-cli $version" ] || fail "quenmarch-cli --version printed \"$shown\""
page=$(in_root man -w quenmarch-cli) || fail "man -w quenmarch-cli finds no page"
[ "$page" = /usr/share/man/man1/quenmarch-cli.1.gz ] || fail "man -w quenmarch-cli: $page"
in_root man -w quenmarch >/dev/null || fail "man -w quenmarch finds no page"
in_root test -s /usr/share/doc/quenmarch/copyright || fail "no copyright file"

# The window: an X server on this machine, reached over loopback TCP from the
# root, so that nothing of the machine is mounted into it.
display_fd=$(mktemp)
Xvfb -displayfd 3 -listen tcp -ac -screen 0 1024x768x24 3>"$display_fd" >/dev/null 2>&1 &
xvfb=$!
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -f "$display_fd"
}
trap cleanup EXIT
for _ in $(seq 50); do
  [ -s "$display_fd" ] && break
  sleep 0.1
done
display=$(tr -d '\n' <"$display_fd")
[ -n "$display" ] || fail "Xvfb did not start"

chroot --userspec=65534:65534 "$root" env -i PATH=/usr/bin:/bin HOME=/tmp LANG=C.UTF-8 \
  DISPLAY="127.0.0.1:$display" XDG_RUNTIME_DIR=/tmp QUENMARCH_REGISTRY=/tmp/registry.sqlite3 \
  quenmarch >"$build_dir/package-window.log" 2>&1 &
program=$!

dialog=
for _ in $(seq 150); do
  dialog=$(DISPLAY=":$display" xdotool search --name '^Open preferences file$' 2>/dev/null | head -n 1) || true
  [ -n "$dialog" ] && break
  kill -0 "$program" 2>/dev/null || fail "the window ended early: $(cat "$build_dir/package-window.log")"
  sleep 0.2
done
[ -n "$dialog" ] || fail "no open dialog within 30 s: $(cat "$build_dir/package-window.log")"

# The launcher entry names the window's class, so the desktop can match them.
wm_class=$(DISPLAY=":$display" xprop -id "$dialog" WM_CLASS)
entry_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/org.quenmarch.Quenmarch.desktop")
[[ "$wm_class" == *"\"$entry_class\"" ]] || fail "window class $wm_class, entry names \"$entry_class\""

echo "package test passed: $(basename "$deb") installs; version, manual pages and the window's dialog found"
