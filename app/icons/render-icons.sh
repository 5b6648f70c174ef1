#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Renders the pixel icons from dorvask.svg: 32 and 16 pixels with at most
# 16 colours and a transparency mask, for the desktop (PNG) and the Windows
# .ico; and the same pictures, with 40-, 48- and 64-pixel ones that screens
# at 125 %, 150 % and 200 % show in place of the 32, as XPM data that the program compiles in (QImage
# reads XPM without an image reader, which keeps the plugin look-up of PNG
# reading out of start-up).
# Needs ImageMagick (imagemagick). The results are committed; run this only
# after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
render() {
    convert -background none -density 768 dorvask.svg -resize "$1x$1" \
        -channel A -threshold 50% +channel -dither None -colors 16 "PNG8:$2"
}
render 32 dorvask-32.png
render 16 dorvask-16.png
render 40 dorvask-40.png
render 48 dorvask-48.png
render 64 dorvask-64.png
convert dorvask-16.png dorvask-32.png dorvask.ico
for size in 16 32 40 48 64; do
    convert dorvask-$size.png ../../desktop/bike/dorvask-$size.xpm
done
rm dorvask-40.png dorvask-48.png dorvask-64.png
