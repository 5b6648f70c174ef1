#!/usr/bin/env bash
# Renders the pixel icons from dorvask.svg: 32 and 16 pixels, at most 16
# colours with a transparency mask. Needs ImageMagick (imagemagick). The
# PNGs are committed; run this only after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
for size in 32 16; do
    convert -background none -density 384 dorvask.svg -resize "${size}x${size}" \
        -channel A -threshold 50% +channel -dither None -colors 16 \
        "PNG8:dorvask-${size}.png"
done
