#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Prints the licence of PT Sans and PT Sans Narrow as the package they come
# from has it (Debian's fonts-paratype), after the line it is given: what a
# release carries of the fonts, the Windows program inside it, the page cut
# down and renamed.
# Usage: fonts-licence.sh WHAT
set -euo pipefail
echo "$1"
echo
awk '/^Files: \*$/ { on = 1; next } on && /^$/ { exit } on' /usr/share/doc/fonts-paratype/copyright \
    | sed -e 's/^ \.$//' -e 's/^ //'
