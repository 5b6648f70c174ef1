#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Firefox's page zoom set to PERCENT by the keyboard, as a person sets it,
# and seen through AT-SPI: the zoom indicator in the address bar (a push
# button "200%, Reset zoom level"). run.sh has made the zoom steps 1 and
# ZOOM alone, so one Ctrl++ is enough; a key that Firefox did not take (the
# window not ready yet) is pressed again after 2 s.
# Usage: firefox_zoom.py PERCENT BROWSER_PID   (run by run.sh)
import subprocess
import sys
import time

import pyatspi

want, pid = sys.argv[1] + '%,', sys.argv[2]


def walk(node, pred, depth=0):
    for i in range(node.childCount):
        c = node.getChildAtIndex(i)
        if c is None:
            continue
        if pred(c):
            return c
        if depth < 40 and walk(c, pred, depth + 1):
            return True
    return None


def firefox():
    return next((a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == 'Firefox'), None)


def zoomed(app):
    return walk(app, lambda c: c.getRoleName() == 'push button' and (c.name or '').startswith(want))


deadline = time.monotonic() + 60
# The page first: a key pressed before the document is up may be lost.
while time.monotonic() < deadline:
    app = firefox()
    if app is not None and walk(app, lambda c: c.getRoleName() == 'document web' and c.name == 'Дорваск'):
        break
    time.sleep(0.1)
presses = 0
while time.monotonic() < deadline:
    win = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', pid, '--name', 'Firefox'],
                         capture_output=True, text=True).stdout.split()
    if win:
        # Without a window manager the keyboard goes to the window under
        # the pointer.
        subprocess.run(['xdotool', 'mousemove', '--sync', '10', '200'], capture_output=True)
        subprocess.run(['xdotool', 'windowfocus', '--sync', win[0]], capture_output=True)
        subprocess.run(['xdotool', 'key', '--clearmodifiers', 'ctrl+plus'], capture_output=True)
        presses += 1
    until = time.monotonic() + 2
    while time.monotonic() < until:
        if zoomed(firefox()):
            print('zoom %s after %d key press(es)' % (want[:-1], presses))
            sys.exit(0)
        time.sleep(0.1)
print('Firefox never showed the zoom %s' % want[:-1])
sys.exit(1)
