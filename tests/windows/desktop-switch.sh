#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The desktop switched between light and dark under the open windows, as
# Windows switches it (tst_desktop_switch): started in SCHEME under STYLE,
# switched to the other scheme and back. windowsvista keeps the light
# palette whatever the setting: there the switch must change nothing.
# (Windows' contrast themes are not tried here: Wine has no
# SPI_SETHIGHCONTRAST, so none can be turned on; on a real Windows,
# DORVASK_DESKTOP_SWITCH=contrast has the test turn High Contrast Black on.)
# Usage: desktop-switch.sh TST_DESKTOP_SWITCH STYLE SCHEME PICTURES
. "$(dirname "$0")/common.sh"
need_wine
program="$1"
style="$2"
scheme="$3"
pictures="$4"
use_own_prefix "desktop-switch-$style-$scheme"
use_own_display
say_windows_11  # as on the machines these styles are taken on; -style picks the one tried
set_scheme "$scheme"
stays_light=0
[ "$style" = windowsvista ] && stays_light=1
mkdir -p "$pictures"
log="$check_tmp/log.txt"
status=0
DORVASK_DESKTOP_STAYS_LIGHT=$stays_light DORVASK_TEST_PICTURES="$(winepath -w "$pictures")" \
    timeout 120 wine "$program" -style "$style" -o "$(winepath -w "$log"),txt" || status=$?
wineserver -w
cat "$log"
# Every function ran: a suite whose functions were all skipped is no pass.
[ "$status" -eq 0 ] && grep -q '^Totals: [1-9][0-9]* passed, 0 failed, 0 skipped' "$log"
