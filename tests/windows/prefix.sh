#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The fixture of the Windows checks: a new Wine prefix that each check
# copies, saying Windows 10 (a new prefix says Windows 7), with an empty
# Fonts folder, and smoothing the edges of letters as Windows does
# (ClearType; without it PT Sans' 3 reads as a 5). The Qt Test suites
# copy it too (wine.sh), one copy for each locale.
set -euo pipefail
work="$DORVASK_WINE_WORK"
# Emptied, not removed: the folder may be a mount of its own (check.sh
# keeps it in memory).
mkdir -p "$work"
find "$work" -mindepth 1 -maxdepth 1 -exec rm -rf {} +
printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n' >"$work/no-fonts.conf"
. "$(dirname "$0")/common.sh"
need_wine
export WINEPREFIX="$work/template"
wineboot -i >/dev/null 2>&1 || true
wineserver -w
wine reg add 'HKCU\Control Panel\Desktop' /v FontSmoothing /t REG_SZ /d 2 /f >/dev/null
wine reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null
wine winecfg /v win10 >/dev/null 2>&1
wineserver -w
fonts_dir="$WINEPREFIX/drive_c/windows/Fonts"
[ -z "$(ls -A "$fonts_dir" 2>/dev/null)" ] || { echo "the prefix's Fonts folder is not empty"; exit 1; }
echo "Wine $(wine --version), prefix $WINEPREFIX ($(du -sh "$WINEPREFIX" | cut -f1))"
