# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Reads the trees that uia_names wrote along names.sh's way through the
# program, shows them, and says what was not heard as it should be: every
# window, group, list, field and menu by the name a person sees for it, the
# typed field of the given value by the checked option after each switch of
# the mode, the result cells by their row. Exit status 1 when anything was
# not.
# Usage: python3 names_check.py TREES_FOLDER
import os
import re
import sys

failures = []
LINE = re.compile(r'^( *)(\S+) "(.*)"$')


def read(name):
    """The tree as (depth, type, name, parent type) rows."""
    path = os.path.join(sys.argv[1], name + '.txt')
    if not os.path.exists(path):
        failures.append('%s: no tree (the step before it was not done)' % name)
        return []
    rows, parents = [], []
    with open(path, encoding='utf-8') as f:
        text = f.read()
    print('=== %s' % name)
    print(text, end='')
    for line in text.splitlines():
        m = LINE.match(line)
        if not m:
            failures.append('%s: a line uia_names should not write: %r' % (name, line))
            continue
        depth = len(m.group(1)) // 2
        parents = parents[:depth]
        rows.append((depth, m.group(2), m.group(3), parents[-1] if parents else None))
        parents.append(m.group(2))
    return rows


def has(rows, kind, name):
    return any(r[1] == kind and r[2] == name for r in rows)


def check_all_named(state, rows):
    """Nothing nameless but the window's client area, the plain container
    right under the window that a person sees no name for, and the
    drop-down of a list, heard as part of its list; no two fields or lists
    heard as the same (a field without a name of its own is named after its
    group). The typed field inside a list carries the list's name."""
    heard = {}
    for depth, kind, name, parent in rows:
        exempt = (kind == 'Group' and parent == 'Window') or (kind == 'List' and parent == 'ComboBox')
        if not name.strip() and not exempt:
            failures.append('%s: heard without a name: %s under %s' % (state, kind, parent))
        if kind == 'ComboBox' or (kind == 'Edit' and parent != 'ComboBox'):
            if name in heard:
                failures.append('%s: heard as the same: %s and %s "%s"' % (state, heard[name], kind, name))
            heard[name] = kind


def check_mode(state, rows, given, row):
    # The typed field inside the list of the group «Задано».
    inside, fields = None, []
    for depth, kind, name, parent in rows:
        if inside is not None and depth <= inside:
            inside = None
        if kind == 'Group' and name == 'Задано':
            inside = depth
        elif inside is not None and kind == 'Edit' and parent == 'ComboBox':
            fields.append(name)
    if fields[:1] != [given]:
        failures.append('%s: the typed field of the given value is heard as %s, not "%s"'
                        % (state, fields[:1] or 'nothing', given))
    for n in range(1, 11):
        if not has(rows, 'Edit', '%s, звезда %d' % (row, n)):
            failures.append('%s: no result cell "%s, звезда %d"' % (state, row, n))


def main():
    start = read('start')
    check_all_named('as it opens', start)
    if start[:1] and start[0][1:3] != ('Window', 'Дорваск'):
        failures.append('the main window is heard as %s "%s"' % tuple(start[0][1:3]))
    inside = None
    for depth, kind, name, parent in start:
        if inside is not None and depth <= inside:
            inside = None
        if kind == 'Group' and name == 'Задано':
            inside = depth
        elif kind == 'Group' and name == 'Ведущее колесо' and inside is not None:
            break
    else:
        failures.append('the group «Ведущее колесо» is not heard inside the group «Задано»')
    if sum(1 for r in start if r[1] == 'Group' and r[2] == 'Задано') != 1:
        failures.append('a group inside «Задано» is heard as «Задано»')
    if not has(start, 'Edit', 'Число зубьев ведущей звезды'):
        failures.append('the typed field of the chainring is not heard by its list\'s name')
    if not has(start, 'MenuBar', 'Главное меню'):
        failures.append('no menu bar «Главное меню»')
    check_mode('as it opens', start, 'Частота педалирования, об/мин', 'Скорость, км/ч')

    for state, given, row in (('speed', 'Скорость, км/ч', 'Каденс, об/мин'),
                              ('cadence', 'Частота педалирования, об/мин', 'Скорость, км/ч')):
        rows = read(state)
        check_all_named(state, rows)
        check_mode(state, rows, given, row)

    for name, title in (('menu-file', 'Файл'), ('menu-help', 'Помощь'), ('menu-rash', 'Расчёты')):
        rows = read(name)
        check_all_named(name, rows)
        if not rows or rows[0][1:3] != ('Menu', title):
            failures.append('the open menu «%s» is heard as %s' % (title, rows[0][1:3] if rows else 'nothing'))

    window = read('speed-time')
    check_all_named('the speed/time window', window)
    if not window or window[0][1:3] != ('Window', 'Скорость/время'):
        failures.append('the speed/time window is heard as %s' % (window[0][1:3] if window else 'nothing',))
    for field in ('Дистанция, км', 'Время, часы', 'Время, минуты', 'Время, секунды', 'Средняя скорость, км/ч'):
        if not has(window, 'Edit', field):
            failures.append('the speed/time window: no field "%s"' % field)

    # The captions of the title bars: the main window's, and none over the
    # speed/time window, in Windows and on the X display Wine draws on.
    captions = read('captions')
    if [r[1:3] for r in captions] != [('Window', 'Дорваск'), ('Window', '')]:
        failures.append('the title bars read %s, not «Дорваск» and nothing' % [r[2] for r in captions])
    path = os.path.join(sys.argv[1], 'x-captions.txt')
    with open(path, encoding='utf-8') as f:
        x_captions = f.read().split('\n')[:-1]
    print('=== x-captions')
    print('\n'.join(x_captions))
    if '"Дорваск"' not in x_captions or '"Dorvask"' in x_captions or '' not in x_captions:
        failures.append('on the X display the windows are named %s, not «Дорваск» and nothing' % x_captions)

    for what in failures:
        print('not heard as it should be: ' + what)
    return 1 if failures else 0


sys.exit(main())
