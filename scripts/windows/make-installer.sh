#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes the Windows installer (app/windows/dorvask.nsi) from a folder of the
# files it installs, for one version: build-windows.sh makes the release's,
# the Windows tests a second one with a raised version, to upgrade to.
# Every time in it is SOURCE_DATE_EPOCH's (the files are given that time
# beforehand by build-windows.sh). DORVASK_INSTALLER_COMPRESSOR, if set,
# packs with another of makensis' compressors (the tests' installer: zlib
# packs in a second what LZMA takes half a minute of a core for).
# Usage: make-installer.sh FILES VERSION PUBLISHER SOURCE_URL OUTFILE
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
files="$(realpath -e "$1")"
version="$2"
publisher="$3"
source_url="$4"
outfile="$(realpath -m "$5")"

IFS=. read -r major minor patch <<<"$version"
# Apps & features shows the estimated size, in KiB, of what is installed.
size_kb=$(( ($(stat -c %s "$files/dorvask.exe") + 1023) / 1024 ))
compressor=()
[ -z "${DORVASK_INSTALLER_COMPRESSOR:-}" ] || compressor=(-DCOMPRESSOR="$DORVASK_INSTALLER_COMPRESSOR")
makensis -V2 -INPUTCHARSET UTF8 "${compressor[@]}" \
    -DVERSION="$version" -DVERSION_RECORD="$major.$minor.0.$patch" -DPUBLISHER="$publisher" -DSOURCE_URL="$source_url" \
    -DFILES="$files" -DICON="$root/app/icons/dorvask.ico" -DSIZE_KB="$size_kb" \
    -DOUTFILE="$outfile" "$root/app/windows/dorvask.nsi"
