#!/usr/bin/env bash
# Makes the Windows program's icons in the folder given: the program's icon,
# drawn from the shapes of packaging/org.quenmarch.Quenmarch.svg (ImageMagick
# here has no SVG reader), and the tool bar's pictures from the Adwaita theme,
# the ones the Qt window takes from the theme.
set -euo pipefail
out=$1
theme=/usr/share/icons/Adwaita
mkdir -p "$out"

convert -size 128x128 xc:none \
  -fill '#2a5d9f' -draw 'roundrectangle 8,8 119,119 16,16' \
  -fill '#ffffff' -draw 'roundrectangle 20,24 83,41 4,4' \
  -fill '#ffd54a' -draw 'roundrectangle 20,55 83,72 4,4' \
  -fill '#ffffff' -draw 'roundrectangle 20,86 83,103 4,4' \
  -fill '#2a5d9f' -draw 'roundrectangle 26,30 37,35 2,2' \
  -draw 'roundrectangle 26,61 37,66 2,2' -draw 'roundrectangle 26,92 37,97 2,2' \
  -fill '#ffd54a' -draw 'polygon 100,28 114,48 105,48 105,82 95,82 95,48 86,48' \
  -depth 8 -define icon:auto-resize=256,64,48,32,24,16 "$out/quenmarch.ico"

# The symbolic set, as the Qt window takes it: the plain one is pale, so that an
# enabled button hardly differs from a disabled one.
for name in document-save go-up go-down go-top go-bottom view-sort-ascending edit-undo edit-redo; do
  convert "$theme/24x24/actions/$name-symbolic.symbolic.png" \
    "$theme/32x32/actions/$name-symbolic.symbolic.png" \
    "$theme/48x48/actions/$name-symbolic.symbolic.png" "$out/$name.ico"
  # A disabled button shows the same picture faded (the tool bar's own greying
  # leaves a dark picture with an alpha channel as it is under Wine).
  convert "$out/$name.ico" -channel A -evaluate multiply 0.35 +channel "$out/$name-disabled.ico"
done

# The list's row markers, 16 pixels at 96 dpi: the default account, an account
# Thunderbird does not show now and one it skips.
convert "$theme/16x16/emblems/emblem-default-symbolic.symbolic.png" \
  \( "$theme/32x32/emblems/emblem-default-symbolic.symbolic.png" -resize 24x24 \) \
  "$theme/32x32/emblems/emblem-default-symbolic.symbolic.png" "$out/emblem-default.ico"
convert "$theme/16x16/status/dialog-warning-symbolic.symbolic.png" \
  \( "$theme/32x32/status/dialog-warning-symbolic.symbolic.png" -resize 24x24 \) \
  "$theme/32x32/status/dialog-warning-symbolic.symbolic.png" "$out/dialog-warning.ico"
convert "$theme/16x16/actions/action-unavailable-symbolic.symbolic.png" \
  "$theme/24x24/actions/action-unavailable-symbolic.symbolic.png" \
  "$theme/32x32/actions/action-unavailable-symbolic.symbolic.png" "$out/action-unavailable.ico"
