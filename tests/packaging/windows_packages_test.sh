#!/usr/bin/env bash
# The Windows packages as a user meets them, under Wine in a fresh prefix: an
# older .msi is installed, then the build's, which must replace it in place;
# the installed programs start (the window shows its open dialog on an X
# screen); `msiexec /x` then removes every file, the shortcut and the
# uninstall entry, and leaves the user's own settings. The portable .zip, the
# sums and the winget manifests are checked too.
#   windows_packages_test.sh BUILD_DIR   (after the windows-packages target)
set -euo pipefail
build_dir=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
wine_run=$source_dir/cmake/wine-run.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
packages=$build_dir/packages
msi=$packages/quenmarch-$version-x64.msi
zip=$packages/quenmarch-$version-windows-x64.zip
state=$build_dir/wine-packages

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
  echo "windows packages: $*" >&2
  exit 1
}
# shellcheck source=../support/x_session.sh
. "$source_dir/tests/support/x_session.sh"

[ -f "$msi" ] && [ -f "$zip" ] || fail "no packages in $packages: build the windows-packages target"
wine() { bash "$wine_run" "$state" "$@"; }
windows_path() { echo "Z:${1//\//\\}"; }

# The sums, the portable copy's files, the winget manifests' version and hash.
(cd "$packages" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"
listing=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())) + " ")' "$zip")
portable=quenmarch-$version-windows-x64
expected="$portable/ $portable/LICENSE.txt $portable/README.txt $portable/quenmarch-cli.exe $portable/quenmarch.exe "
[ "$listing" = "$expected" ] || fail "the .zip holds: $listing"
python3 - "$packages/winget/manifests/q/Quenmarch/Quenmarch/$version" "$version" "$msi" <<'PY' ||
import hashlib, pathlib, sys, yaml
folder, version, msi = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]
names = sorted(p.name for p in folder.iterdir())
if names != ["Quenmarch.Quenmarch.installer.yaml", "Quenmarch.Quenmarch.locale.en-US.yaml",
             "Quenmarch.Quenmarch.yaml"]:
    sys.exit("winget manifests: %s" % names)
for path in folder.iterdir():
    manifest = yaml.safe_load(path.read_text())
    if manifest["PackageVersion"] != version or manifest["PackageIdentifier"] != "Quenmarch.Quenmarch":
        sys.exit("%s: %s" % (path.name, manifest))
installer = yaml.safe_load((folder / "Quenmarch.Quenmarch.installer.yaml").read_text())
digest = hashlib.sha256(pathlib.Path(msi).read_bytes()).hexdigest().upper()
if installer["Installers"][0]["InstallerSha256"] != digest:
    sys.exit("the installer manifest's hash is not the .msi's")
if not installer["Installers"][0]["InstallerUrl"].endswith("/" + pathlib.Path(msi).name):
    sys.exit("the installer manifest names another file")
PY
  fail "see above"

# A package of a lower version from the same files, as a user would have had.
old_msi=$work/quenmarch-0.9.0-x64.msi
(cd "$build_dir/windows-packages-stage" &&
  wixl --arch x64 -D Version=0.9.0 -D ProductCode=A0000000-0000-4000-8000-000000000090 \
    -D "Publisher=The Quenmarch developers" -o "$old_msi" "$source_dir/packaging/windows/quenmarch.wxs") ||
  fail "cannot make the older package"
chmod 755 "$work"
chmod 644 "$old_msi"

start_xvfb
rm -rf "$state"
# The versions of the installed Thunderbird Quenmarch, one line each, from the
# uninstall entries (Wine keeps a per-user product's under HKLM, Windows under
# HKCU).
installed_versions() {
  for hive in HKCU HKLM; do
    wine reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null |
      tr -d '\r' | awk '
        /^HKEY_/ { if (name == "Thunderbird Quenmarch") print version " " publisher; name = ""; version = ""; publisher = "" }
        $1 == "DisplayName" { sub(/^ *DisplayName +REG_SZ +/, ""); name = $0 }
        $1 == "DisplayVersion" { version = $3 }
        $1 == "Publisher" { sub(/^ *Publisher +REG_SZ +/, ""); publisher = $0 }
        END { if (name == "Thunderbird Quenmarch") print version " " publisher }'
  done
}

wine msiexec /i "$(windows_path "$old_msi")" /qn || fail "msiexec /i of the older package: $?"
[ "$(installed_versions)" = "0.9.0 The Quenmarch developers" ] ||
  fail "after the older package: $(installed_versions)"

wine msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i: $?"
[ "$(installed_versions)" = "$version The Quenmarch developers" ] ||
  fail "after the upgrade the installed versions are: $(installed_versions)"
user=$([ "$(id -u)" -eq 0 ] && echo nobody || id -un)
home="$state/prefix/drive_c/users/$user"
folder="$home/AppData/Local/Programs/Thunderbird Quenmarch"
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Thunderbird Quenmarch.lnk"
for name in quenmarch.exe quenmarch-cli.exe LICENSE.txt; do
  [ -f "$folder/$name" ] || fail "not installed: $name"
done
cmp -s "$folder/quenmarch.exe" "$build_dir/win32/quenmarch.exe" || fail "quenmarch.exe is not the build's"
[ -f "$shortcut" ] || fail "no Start menu shortcut"
# The shortcut's target, as the link file spells it (UTF-16 or ANSI).
python3 - "$shortcut" <<'PY' || fail "the shortcut does not start quenmarch.exe"
import pathlib, sys
data = pathlib.Path(sys.argv[1]).read_bytes()
name = "Thunderbird Quenmarch\\quenmarch.exe"
sys.exit(0 if name.encode("utf-16-le") in data or name.encode() in data else 1)
PY

# The installed programs start: the command line answers, the window shows its
# open dialog (a first start), and Escape there ends it.
installed="C:\\users\\$user\\AppData\\Local\\Programs\\Thunderbird Quenmarch"
answer=$(wine "$installed\\quenmarch-cli.exe" --version | tr -d '\r')
[ "$answer" = "quenmarch-cli $version" ] || fail "quenmarch-cli --version: $answer"
wine "$installed\\quenmarch.exe" >"$work/window.txt" 2>&1 &
app_pid=$!
dialog=$(find_window "Open preferences file" 30)
xdotool mousemove --window "$dialog" 300 150 click 1
sleep 0.3
xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then fail "the window did not end after its dialog was cancelled"; fi
wait "$app_pid" || fail "the installed window ended with status $?"
app_pid=""

# The user's own settings are theirs: an uninstall leaves them.
settings='HKCU\Software\Valdrenco Software\Ostravane\Thunderbird'
wine reg add "$settings" /v LastFile /d 'C:\mail\prefs.js' /f >/dev/null
wine msiexec /x "$(windows_path "$msi")" /qn || fail "msiexec /x: $?"
[ -z "$(installed_versions)" ] || fail "still installed: $(installed_versions)"
[ ! -e "$folder" ] || fail "left behind: $(ls -A "$folder")"
[ ! -e "$shortcut" ] || fail "the shortcut was left behind"
if wine reg query 'HKCU\Software\The Quenmarch developers' >/dev/null 2>&1; then
  fail "the installer's registry key was left behind"
fi
wine reg query "$settings" /v LastFile 2>/dev/null | tr -d '\r' | grep -qF 'C:\mail\prefs.js' ||
  fail "the uninstall removed the user's settings"
echo "windows packages: passed"
