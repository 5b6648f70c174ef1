# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What AT-SPI tells a Linux screen reader about the application named APP,
# used as a person uses it: the main window as it opens, again after the
# switch to a given speed, an open menu, and the speed/time window opened
# from that menu. Each state's tree is printed (one accessible a line,
# indented two blanks a level, its role and its name in quotes), then what
# was not heard as it should be; the exit status is 1 when anything was.
# Clicks go through xdotool at the places AT-SPI gives, as a pointer's do.
# Usage: python3 atspi_names.py APP
import subprocess
import sys
import time

import pyatspi

failures = []


def fail(what):
    failures.append(what)


def lines(node, depth=0, out=None):
    out = [] if out is None else out
    out.append('%s%s "%s"' % ('  ' * depth, node.getRoleName(), node.name or ''))
    if depth <= 20:
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                lines(child, depth + 1, out)
    return out


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def find(node, role, name):
    for n in descendants(node):
        if n.getRoleName() == role and (n.name or '') == name:
            return n
    return None


def wait_for(what, predicate, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = predicate()
        if found:
            return found
        time.sleep(0.1)
    fail('never came: ' + what)
    return None


def nameless(node, path=''):
    """What would be heard without a name: everything but the window's
    client area, a plain container (its role is filler), and the drop-down
    of a list, heard as part of its list."""
    out = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        role = child.getRoleName()
        here = '%s/%s' % (path, role)
        exempt = role == 'filler' or (role == 'list' and node.getRoleName() == 'combo box')
        if not exempt and not (child.name or '').strip():
            out.append(here)
        out.extend(nameless(child, here))
    return out


def heard_twice(window):
    """Fields and lists that are heard as another one is: a field without a
    name of its own is named after its group. A list is heard by its
    description (its name is its current entry); the typed field inside a
    list carries the list's name, and an option may share its name with
    the value it asks for."""
    seen = {}
    twice = []
    for n in descendants(window):
        role = n.getRoleName()
        if role == 'combo box':
            heard = n.description
        elif role == 'text' and n.parent.getRoleName() != 'combo box':
            heard = n.name
        else:
            continue
        heard = (heard or '').strip()
        if heard in seen:
            twice.append('%s and %s "%s"' % (seen[heard], role, heard))
        seen[heard] = role
    return twice


def show(state, window):
    print('=== %s' % state)
    print('\n'.join(lines(window)))
    for path in nameless(window):
        fail('%s: heard without a name: %s' % (state, path))
    for what in heard_twice(window):
        fail('%s: heard as the same: %s' % (state, what))


def click(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(['xdotool', 'mousemove', str(extents.x + extents.width // 2),
                    str(extents.y + extents.height // 2), 'click', '1'], check=True)


def given_field(main):
    """The typed field inside the given value's list, by where it sits:
    the list in the group «Задано», not by the name under test."""
    given = find(main, 'panel', 'Задано')
    for i in range(given.childCount if given else 0):
        combo = given.getChildAtIndex(i)
        if combo is not None and combo.getRoleName() == 'combo box':
            for j in range(combo.childCount):
                field = combo.getChildAtIndex(j)
                if field is not None and field.getRoleName() == 'text':
                    return field
    return None


def expect_mode(state, main, given, row):
    field = given_field(main)
    if field is None or field.name != given:
        fail('%s: the typed field of the given value is heard as "%s", not "%s"'
             % (state, field.name if field else None, given))
    for n in range(1, 11):
        if find(main, 'text', '%s, звезда %d' % (row, n)) is None:
            fail('%s: no result cell "%s, звезда %d"' % (state, row, n))


def main():
    app_name = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for('the application %s on the accessibility bus' % app_name,
                   lambda: next((a for a in desktop if a is not None and a.name == app_name and a.childCount > 0),
                                None), 30)
    if app is None:
        print('only: %s' % ', '.join(repr(a.name) for a in desktop if a is not None))
        return 1
    main = app.getChildAtIndex(0)
    show('as it opens', main)
    if main.name != 'Дорваск':
        fail('the main window is heard as "%s"' % main.name)
    outer = find(main, 'panel', 'Задано')
    if outer is None or find(outer, 'panel', 'Ведущее колесо') is None:
        fail('the group «Ведущее колесо» is not heard inside the group «Задано»')
    if sum(1 for n in descendants(main) if n.getRoleName() == 'panel' and n.name == 'Задано') != 1:
        fail('a group inside «Задано» is heard as «Задано»')
    if find(main, 'text', 'Число зубьев ведущей звезды') is None:
        fail('the typed field of the chainring is not heard by its list\'s name')
    bar = find(main, 'menu bar', 'Главное меню')
    if bar is None:
        fail('no menu bar «Главное меню»')
    for title in ('Файл', 'Расчёты', 'Помощь'):
        item = find(main, 'menu item', title)
        if item is None or find(item, 'popup menu', title) is None:
            fail('the menu «%s» is not heard by its title' % title)
    expect_mode('as it opens', main, 'Частота педалирования, об/мин', 'Скорость, км/ч')

    # Each switch of the mode, both ways: a name set only once is caught.
    click(find(main, 'radio button', 'Скорость, км/ч'))
    wait_for('the switch to a given speed', lambda: find(main, 'text', 'Каденс, об/мин, звезда 1'))
    show('speed given', main)
    expect_mode('speed given', main, 'Скорость, км/ч', 'Каденс, об/мин')
    click(find(main, 'radio button', 'Частота педалирования, об/мин '))
    wait_for('the switch back to a given cadence', lambda: find(main, 'text', 'Скорость, км/ч, звезда 1'))
    expect_mode('cadence given again', main, 'Частота педалирования, об/мин', 'Скорость, км/ч')

    click(find(main, 'menu item', 'Расчёты'))
    popup = wait_for('the open menu «Расчёты»',
                     lambda: next((m for m in descendants(main) if m.getRoleName() == 'popup menu'
                                   and m.getState().contains(pyatspi.STATE_SHOWING)), None))
    if popup is not None:
        show('the menu «Расчёты» open', popup)
        if popup.name != 'Расчёты':
            fail('the open menu is heard as "%s", not «Расчёты»' % popup.name)
        click(find(popup, 'menu item', 'Скорость/время'))
        window = wait_for('the speed/time window',
                          lambda: next((w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                                        if w is not None and w != main
                                        and w.getState().contains(pyatspi.STATE_SHOWING)), None))
        if window is not None:
            show('the speed/time window', window)
            if window.getRoleName() != 'dialog' or window.name != 'Скорость/время':
                fail('the speed/time window is heard as %s "%s", not as the dialog «Скорость/время»'
                     % (window.getRoleName(), window.name))
            for name in ('Дистанция, км', 'Время, часы', 'Время, минуты', 'Время, секунды',
                         'Средняя скорость, км/ч'):
                if find(window, 'text', name) is None:
                    fail('the speed/time window: no field "%s"' % name)

    for what in failures:
        print('not heard as it should be: ' + what)
    return 1 if failures else 0


sys.exit(main())
