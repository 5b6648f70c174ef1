# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Prints what AT-SPI tells a Linux screen reader about the application named
# APP: every accessible of its windows, one a line, indented two blanks a
# level, as its role and its name in quotes.
# Usage: python3 atspi_names.py APP
import sys
import time

import pyatspi


def walk(node, depth, out):
    out.append('%s%s "%s"' % ('  ' * depth, node.getRoleName(), node.name or ''))
    if depth > 20:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    app_name = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(300):
        for app in desktop:
            if app is not None and app.name == app_name and app.childCount > 0:
                out = []
                walk(app, 0, out)
                print('\n'.join(out))
                return 0
        time.sleep(0.1)
    print('no application %s on the accessibility bus, only: %s'
          % (app_name, ', '.join(repr(app.name) for app in desktop if app is not None)))
    return 1


sys.exit(main())
