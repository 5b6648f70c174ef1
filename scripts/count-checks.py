# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The one count of a run of scripts/test.sh, read from the results (JUnit)
# of every CTest run in RESULTS: how many checks passed, failed and were
# skipped. A skip is a CTest test that did not run, or a Qt Test function
# that said SKIP inside a suite that ran. Every skip must be declared in
# DECLARED (tests/declared-skips): any other one fails the run, and so does
# a failure; the closing line names them.
# Usage: python3 count-checks.py RESULTS DECLARED
import fnmatch
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

SKIP_LINE = re.compile(r'^SKIP +: +\S+::(\S+\(.*?\)) (.*)$')


def declared_skips(path):
    entries = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            if not line.strip() or line.startswith('#'):
                continue
            check, where, why = (part.strip() for part in line.split('|', 2))
            entries.append((check, where.split(), why))
    return entries


def is_declared(entries, check, where, why):
    return any(fnmatch.fnmatchcase(check, c) and any(fnmatch.fnmatchcase(where, w) for w in ws)
               and why.startswith(y) for c, ws, y in entries)


def first_line(text):
    return next((line.strip() for line in (text or '').splitlines() if line.strip()), '')


def main():
    results, declared_file = sys.argv[1], sys.argv[2]
    entries = declared_skips(declared_file)
    passed = failed = 0
    skips, failures = [], []
    for path in sorted(glob.glob(os.path.join(results, '*.xml'))):
        where = os.path.splitext(os.path.basename(path))[0]
        for case in ET.parse(path).getroot().iter('testcase'):
            name, status = case.get('name'), case.get('status')
            out = case.findtext('system-out') or ''
            if status == 'run':
                passed += 1
            elif status == 'fail':
                failed += 1
                failures.append('%s (%s)' % (name, where))
            else:
                skips.append((name, where, first_line(out)))
                continue
            # Qt Test functions skipped inside a suite that ran.
            for line in out.splitlines():
                m = SKIP_LINE.match(line)
                if m:
                    skips.append(('%s::%s' % (name, m.group(1)), where, m.group(2)))
    undeclared = [s for s in skips if not is_declared(entries, *s)]
    print('%d passed, %d failed, %d skipped (%d of them declared in %s)'
          % (passed, failed, len(skips), len(skips) - len(undeclared), os.path.basename(declared_file)))
    for name, where, why in skips:
        print('  %s skipped: %s (%s): %s' % ('declared' if (name, where, why) not in undeclared else 'NOT DECLARED',
                                              name, where, why or 'it said nothing'))
    for failure in failures:
        print('  failed: %s' % failure)
    return 1 if failed or undeclared else 0


sys.exit(main())
