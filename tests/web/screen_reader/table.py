#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a screen reader is told about the page's sprocket table through
# AT-SPI (Debian's python3-pyatspi), read the two ways Orca reads it: the
# table's Table interface (getAccessibleAt, getColumnHeader,
# getColumnDescription, getRowHeader) and each cell's TableCell interface
# (position, columnHeaderCells, rowHeaderCells), which Orca asks first.
# Prints one line a cell; with --check, exits 1 when any cell of the ten
# sprocket rows is not under the header of its own column and the row
# header of its own sprocket.
#
# Usage: table.py [--speed] [--check] [--layout wide|narrow] [--timeout S]
#                 [--tree] [--shot FILE]
#   --speed   first switch the page to a given speed (activates the radio
#             button «Скорость, км/ч» through its AT-SPI action), then read;
#             the result column must then be heard as «Каденс, об/мин»
#   --check   assert (exit status 1 on any wrong header, printed as FAIL)
#   --layout  assert the arrangement the page is in, told by where the
#             three column headers are on the screen: "wide" (stacked, one
#             above the other, as the CSS grid has them) or "narrow" (side
#             by side, an ordinary table)
#   --tree    also print the table's accessible tree
#   --shot    save a screenshot of the table's area (ImageMagick's import)
# run.sh runs it beside the browser (it needs DISPLAY and the session bus).
import argparse
import sys
import time

import pyatspi

TITLE = 'Задние звёзды'
COLUMNS = ['Число зубьев', 'Скорость, км/ч', 'Шаг, м/об']
SPEED_COLUMNS = ['Число зубьев', 'Каденс, об/мин', 'Шаг, м/об']
t0 = time.monotonic()


def stamp(what):
    print('[table.py %6.2fs] %s' % (time.monotonic() - t0, what), file=sys.stderr, flush=True)


def children(node):
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            child = None
        if child is not None:
            yield child


def descendants(node, depth=0):
    for child in children(node):
        yield child
        if depth < 60:
            yield from descendants(child, depth + 1)


def role(node):
    try:
        return node.getRoleName()
    except Exception:
        return '?'


def name(node):
    try:
        return node.name or ''
    except Exception:
        return '?'


def find_table():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        for node in descendants(app):
            if role(node) == 'table' and name(node) == TITLE:
                return app, node
    return None, None


def wait_for(what, predicate, seconds):
    deadline = time.monotonic() + seconds
    while True:
        found = predicate()
        if found:
            return found
        if time.monotonic() > deadline:
            stamp('never came: ' + what)
            return None
        time.sleep(0.1)


def control(cell):
    """The form control inside a cell (a select is a combo box, the
    disabled inputs are entries), else the cell itself."""
    for node in descendants(cell):
        if role(node) in ('combo box', 'entry', 'text', 'spin button'):
            return node
    return cell


def header_text(node):
    if node is None:
        return None
    text = name(node)
    if not text:
        # A header cell without a name of its own: its text.
        text = ' '.join(name(n) for n in descendants(node) if role(n) in ('static', 'text', 'label') and name(n))
    return text


def table_cells(table):
    t = table.queryTable()
    rows, cols = t.nRows, t.nColumns
    out = []
    for r in range(rows):
        for c in range(cols):
            cell = t.getAccessibleAt(r, c)
            item = {'r': r, 'c': c, 'cell': cell}
            if cell is None:
                out.append(item)
                continue
            item['role'] = role(cell)
            item['ctl'] = control(cell)
            hdr = t.getColumnHeader(c)
            item['colhdr'] = header_text(hdr)
            item['coldesc'] = t.getColumnDescription(c)
            item['rowhdr'] = header_text(t.getRowHeader(r))
            try:
                tc = cell.queryTableCell()
                ok, pr, pc = tc.position
                item['pos'] = (pr, pc) if ok else None
                item['tc_col'] = [header_text(h) for h in (tc.columnHeaderCells or [])]
                item['tc_row'] = [header_text(h) for h in (tc.rowHeaderCells or [])]
            except NotImplementedError:
                item['pos'] = item['tc_col'] = item['tc_row'] = 'no TableCell'
            except Exception as e:  # noqa: BLE001
                item['pos'] = item['tc_col'] = item['tc_row'] = 'error %s' % e
            out.append(item)
    return rows, cols, out


def show(table, cols_expected, check, label):
    t = table.queryTable()
    rows, cols, cells = table_cells(table)
    ext = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print('=== %s: table "%s" nRows=%d nColumns=%d at %d,%d %dx%d'
          % (label, name(table), rows, cols, ext.x, ext.y, ext.width, ext.height))
    for c in range(cols):
        hdr = t.getColumnHeader(c)
        print('column %d: header %s "%s"  description "%s"'
              % (c, role(hdr) if hdr else None, header_text(hdr) if hdr else '', t.getColumnDescription(c)))
    for it in cells:
        if it['cell'] is None:
            print('(%d,%d) none' % (it['r'], it['c']))
            continue
        ctl = it['ctl']
        what = '%s "%s"' % (role(ctl), name(ctl)) if ctl is not it['cell'] else '"%s"' % name(ctl)
        print('(%d,%d) %-17s %-40s | column header "%s" | row header "%s" | TableCell pos %s col %s row %s'
              % (it['r'], it['c'], it['role'], what, it['colhdr'] or '', it['rowhdr'] or '',
                 it['pos'], it['tc_col'], it['tc_row']))
    failures = []
    if check:
        failures = verify(rows, cols, cells, cols_expected)
        for f in failures:
            print('FAIL %s: %s' % (label, f))
        print('%s: %d cells of the sprocket rows checked (%d controls, %d row headers), %d wrong'
              % (label, 10 * (len(cols_expected) + 1), 10 * len(cols_expected), 10, len(failures)))
    return failures


def verify(rows, cols, cells, expected):
    """Every sprocket N (1..10) must be found in one row: its row header
    cell "N", and in that row one cell for each column name X holding the
    control "X, звезда N", whose column header, by the Table interface and
    by the TableCell interface alike, is X, and whose row header is "N"."""
    failures = []
    by_ctl = {}
    rowhead = {}
    for it in cells:
        if it['cell'] is None:
            continue
        if it['ctl'] is not it['cell']:
            by_ctl[name(it['ctl'])] = it
        elif it['role'] in ('row header', 'table row header'):
            rowhead.setdefault(name(it['cell']).strip(), it)
    for n in range(1, 11):
        head = rowhead.get(str(n))
        if head is None:
            failures.append('no row header cell "%d"' % n)
            row = None
        else:
            row = head['r']
            # The corner is empty: a row header stands under no column header.
            if head['colhdr']:
                failures.append('row header "%d" (%d,%d): Table column header "%s", not none'
                                % (n, head['r'], head['c'], head['colhdr']))
        for x in expected:
            want = '%s, звезда %d' % (x, n)
            it = by_ctl.get(want)
            if it is None:
                failures.append('no cell with the control "%s"' % want)
                continue
            where = '(%d,%d) "%s"' % (it['r'], it['c'], want)
            if row is not None and it['r'] != row:
                failures.append('%s is in row %d, its sprocket\'s header in row %d' % (where, it['r'], row))
            if it['colhdr'] != x:
                failures.append('%s: Table column header "%s", not "%s"' % (where, it['colhdr'], x))
            if isinstance(it['tc_col'], list) and it['tc_col'] != [x]:
                failures.append('%s: TableCell column headers %s, not ["%s"]' % (where, it['tc_col'], x))
            if it['rowhdr'] != str(n):
                failures.append('%s: Table row header "%s", not "%d"' % (where, it['rowhdr'], n))
            if isinstance(it['tc_row'], list) and it['tc_row'] != [str(n)]:
                failures.append('%s: TableCell row headers %s, not ["%d"]' % (where, it['tc_row'], n))
            if isinstance(it['pos'], tuple) and it['pos'] != (it['r'], it['c']):
                failures.append('%s: TableCell position %s' % (where, it['pos']))
    return failures


def arrangement(table):
    heads = [n for n in descendants(table)
             if role(n) in ('column header', 'table column header') and name(n)]
    boxes = [n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for n in heads]
    if len(boxes) < 2:
        return 'unknown (%d column headers)' % len(boxes), boxes
    xs = [b.x for b in boxes]
    ys = [b.y + b.height // 2 for b in boxes]
    if max(ys) - min(ys) <= 4 and len(set(xs)) == len(xs):
        return 'narrow', boxes
    if max(b.x + b.width for b in boxes) - min(b.x + b.width for b in boxes) <= 4 and len(set(ys)) == len(ys):
        return 'wide', boxes
    return 'unknown', boxes


def snapshot(table):
    """What the walk prints, to tell when the tree has settled."""
    try:
        rows, cols, cells = table_cells(table)
    except Exception as e:  # noqa: BLE001
        return 'error %s' % e
    return repr([(rows, cols)] + [(it['r'], it['c'], it.get('role'), name(it['ctl']) if it.get('ctl') else None,
                                   it.get('colhdr'), it.get('rowhdr'), it.get('tc_col'), it.get('tc_row'))
                                  for it in cells])


def settle(table, seconds):
    """Walks the table until two walks 0.3 s apart agree."""
    deadline = time.monotonic() + seconds
    last = snapshot(table)
    while time.monotonic() < deadline:
        time.sleep(0.3)
        now = snapshot(table)
        if now == last:
            return True
        last = now
    stamp('the table never settled')
    return False


def dump(node, depth=0):
    print('%s%s "%s"' % ('  ' * depth, role(node), name(node)))
    if role(node) == 'combo box':
        return
    for child in children(node):
        dump(child, depth + 1)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--speed', action='store_true')
    ap.add_argument('--check', action='store_true')
    ap.add_argument('--tree', action='store_true')
    ap.add_argument('--timeout', type=float, default=60)
    ap.add_argument('--layout', choices=('wide', 'narrow'))
    ap.add_argument('--shot')
    args = ap.parse_args()

    found = wait_for('the table «%s» on the accessibility bus' % TITLE,
                     lambda: (lambda a, t: (a, t) if t is not None else None)(*find_table()), args.timeout)
    if not found:
        desktop = pyatspi.Registry.getDesktop(0)
        print('applications: %s' % [name(a) for a in children(desktop)])
        return 1
    app, table = found
    stamp('table found in application "%s"' % name(app))
    # The page is ready when the core has filled in the results.
    first_result = lambda: next((n for n in descendants(table)
                                 if role(n) == 'entry' and name(n).endswith('звезда 1')), None)
    wait_for('a result cell', lambda: first_result(), args.timeout)
    wait_for('the results filled in',
             lambda: (first_result().queryText().characterCount > 0) if first_result() else False, args.timeout)
    stamp('results filled in')
    doc = table
    while doc is not None and role(doc) != 'document web':
        doc = doc.parent
    if doc is not None:
        e = doc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print('document "%s": %dx%d screen px' % (name(doc), e.width, e.height))
    settle(table, 10)
    stamp('table settled')
    failures = []
    layout, boxes = arrangement(table)
    print('arrangement: %s (column headers at %s)'
          % (layout, ', '.join('%d,%d %dx%d' % (b.x, b.y, b.width, b.height) for b in boxes)))
    if args.layout and layout != args.layout:
        print('FAIL: the page is in the %s arrangement, not %s' % (layout, args.layout))
        failures.append('arrangement')
    if args.shot:
        import subprocess
        e = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(['import', '-window', 'root', '-crop', '%dx%d+%d+%d' % (e.width, e.height, e.x, e.y),
                        '+repage', args.shot], check=True)
    if args.tree:
        dump(table)
    t = time.monotonic()
    failures += show(table, COLUMNS, args.check, 'cadence given')
    stamp('table walked in %.2fs' % (time.monotonic() - t))
    if args.speed:
        radio = next((n for n in descendants(app) if role(n) == 'radio button' and name(n) == 'Скорость, км/ч'), None)
        if radio is None:
            print('FAIL: no radio button «Скорость, км/ч»')
            return 1
        # Firefox exposes the radio button before its action: nActions is 0
        # for a moment after the page is up, and the action then does
        # nothing. Hence: wait for the action, do it, and see it checked.
        act = wait_for('the action of the radio button «Скорость, км/ч»',
                       lambda: (lambda a: a if a.nActions > 0 else None)(radio.queryAction()), 15)
        if act is not None:
            act.doAction(0)
            stamp('radio «Скорость, км/ч»: did its action "%s"' % act.getName(0))
        if not wait_for('the radio button checked', lambda: radio.getState().contains(pyatspi.STATE_CHECKED), 5):
            print('FAIL: the radio button «Скорость, км/ч» is not checked')
            return 1
        ok = wait_for('the caption «Каденс, об/мин»',
                      lambda: any(role(n) in ('column header', 'table column header') and name(n) == 'Каденс, об/мин'
                                  for n in descendants(table)), 15)
        # The controls' names follow the caption.
        wait_for('the control names', lambda: any(name(n) == 'Каденс, об/мин, звезда 10' for n in descendants(table)), 15)
        settle(table, 10)
        if args.tree:
            dump(table)
        failures += show(table, SPEED_COLUMNS, args.check, 'speed given')
        if not ok:
            failures.append('no caption «Каденс, об/мин»')
    stamp('done')
    return 1 if failures else 0


sys.exit(main())
