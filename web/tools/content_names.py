# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The page's last build step: makes the folder for a static host (PAGE)
# out of the page's files under their own names (PLAIN), so that a release
# reaches a reader whole whatever the host's caching.
#   - Every file that index.html loads, itself or through the style sheet
#     and the manifest, is named by its content (dorvask.3f2a9c1e5b7d.js),
#     and every reference to it names that file: a browser or a cache that
#     still holds a file of the release before holds it under another name.
#     Files are named in the order of their references (a font before the
#     style sheet that names it), so that a name covers what its file
#     names too. index.html and sw.js keep their names, which readers and
#     browsers know.
#   - sw.js, from its template, keeps exactly these files, in a cache named
#     by them all.
#   - Each file goes also as FILE.gz (gzip -9, no name, no time) and
#     FILE.br (Brotli 11), for a host to send, where that saves a tenth at
#     least (not the fonts and pictures, compressed already).
#   - Each file's time is EPOCH, the release date, plus an offset within
#     that day worked out from its bytes: a file whose content changed has
#     another time, and so other validators (Last-Modified, and ETags made
#     of time and size), even from a release of the same day.
# Everything follows from the bytes of PLAIN and EPOCH: the same for any
# builder. --also IN OUT writes IN (a page kept outside the folder) with
# its references to the folder's files renamed, as OUT.
# A script must not name another file of the page: it would name the old
# one. It learns their names from the page (dorvask.js takes the core's
# from its preload link).
# Usage: content_names.py PLAIN PAGE EPOCH SW_TEMPLATE FILE... [--also IN OUT]...
#   FILE: the names, in PLAIN, of the files that make the folder.
import argparse
import brotli
import gzip
import hashlib
import json
import os
import re
import sys

PAGE = 'index.html'
WORKER = 'sw.js'
# Where a file may name others: as an attribute's value, a JSON string, or
# in a style sheet's url().
REFERRERS = ('.html', '.css', '.webmanifest')
HASH_LENGTH = 12


def reference(name):
    return re.compile(r'(["\'(])' + re.escape(name) + r'(["\')])')


def named(text, names):
    """The names among `names` that `text` refers to."""
    return sorted(n for n in names if reference(n).search(text))


def renamed(text, renames):
    for old, new in renames.items():
        text = reference(old).sub(lambda m: m.group(1) + new + m.group(2), text)
    return text


def fail(message):
    sys.exit('content_names.py: ' + message)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('plain')
    parser.add_argument('page')
    parser.add_argument('epoch', type=int)
    parser.add_argument('template')
    parser.add_argument('files', nargs='+')
    parser.add_argument('--also', nargs=2, action='append', default=[], metavar=('IN', 'OUT'))
    options = parser.parse_args()

    files = {}
    for name in sorted(options.files):
        with open(os.path.join(options.plain, name), 'rb') as f:
            files[name] = f.read()
    if PAGE not in files or WORKER in files:
        fail('the folder needs %s, and no %s of its own' % (PAGE, WORKER))
    text = lambda name: files[name].decode('utf-8')
    refers = lambda name: name.endswith(REFERRERS)

    # What the page loads: what index.html names, and what those name.
    references = {}
    loaded = []
    todo = [PAGE]
    while todo:
        name = todo.pop()
        references[name] = named(text(name), [n for n in files if n != name]) if refers(name) else []
        for n in references[name]:
            if n not in references and n not in todo:
                todo.append(n)
                loaded.append(n)
    loaded.sort()
    for name in loaded:
        if name.endswith('.js'):
            for n in loaded:
                if re.search(r'["\'`]' + re.escape(n) + r'["\'`]', text(name)):
                    fail('%s names %s: let it learn the name from the page' % (name, n))

    # Named in the order of their references, each once what it names is.
    renames = {}
    content = {}
    while len(renames) < len(loaded):
        ready = [n for n in loaded if n not in renames and all(r in renames for r in references[n])]
        if not ready:
            fail('the references between %s go round' % ', '.join(n for n in loaded if n not in renames))
        for name in ready:
            data = renamed(text(name), renames).encode('utf-8') if refers(name) else files[name]
            stem, extension = os.path.splitext(name)
            renames[name] = '%s.%s%s' % (stem, hashlib.sha256(data).hexdigest()[:HASH_LENGTH], extension)
            content[renames[name]] = data
    page = renamed(text(PAGE), renames)
    content[PAGE] = page.encode('utf-8')

    # The service worker: the cache is named by all the files it keeps,
    # and the page it keeps must name this release's files (a cache on the
    # way may still hand out the old index.html).
    kept = [PAGE] + sorted(renames.values())
    version = hashlib.sha256(''.join('%s %s\n' % (n, hashlib.sha256(content[n]).hexdigest()) for n in kept)
                             .encode('utf-8')).hexdigest()[:16]
    with open(options.template, encoding='utf-8') as f:
        worker = f.read()
    for key, value in (('VERSION', version), ('FILES', json.dumps(kept)),
                       ('NAMED', json.dumps([renames[n] for n in references[PAGE]]))):
        if '@%s@' % key not in worker:
            fail('%s has no @%s@' % (options.template, key))
        worker = worker.replace('@%s@' % key, value)
    content[WORKER] = worker.encode('utf-8')
    for name, data in files.items():
        if name != PAGE and name not in renames:
            content[name] = data

    for name, data in list(content.items()):
        for suffix, packed in (('.gz', gzip.compress(data, compresslevel=9, mtime=0)),
                               ('.br', brotli.compress(data, quality=11))):
            if len(packed) * 10 <= len(data) * 9:
                content[name + suffix] = packed

    os.makedirs(options.page, exist_ok=True)
    for name in os.listdir(options.page):
        if name not in content:
            os.remove(os.path.join(options.page, name))
    for name, data in sorted(content.items()):
        path = os.path.join(options.page, name)
        with open(path, 'wb') as f:
            f.write(data)
        # Even seconds: a zip keeps no finer time.
        offset = int(hashlib.sha256(data).hexdigest()[:8], 16) % 43200 * 2
        os.utime(path, (options.epoch + offset, options.epoch + offset))
    os.utime(options.page, (options.epoch, options.epoch))

    for source, target in options.also:
        with open(source, encoding='utf-8') as f:
            other = f.read()
        with open(target, 'w', encoding='utf-8') as f:
            f.write(renamed(other, renames))


if __name__ == '__main__':
    main()
