# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Serves a folder on 127.0.0.1 as a static host does, and prints its
# address. A port that is taken, or 0, gives way to a free one.
#
# By default it is a plain modern host, nginx as it comes with gzip_static
# and brotli_static on: no cache header; Last-Modified from the file's time
# and an ETag of time and size, as nginx makes them, and 304 to a request
# that names them; FILE.br or FILE.gz where the folder has one and the
# request accepts it, with Vary: Accept-Encoding and the type of FILE,
# whatever this machine's mime.types says; a folder asked for without its
# trailing slash sent on to it with a 301 that carries no cache header.
# The options make it one of the other kinds of host that the page must
# reach its readers whole through:
#   --cache short   max-age=600 on every answer (GitHub Pages);
#   --cache year    a year, immutable, on scripts, styles, fonts and the
#                   module, max-age=600 on everything else (a host told
#                   that names carry a hash);
#   --pretty        FOLDER/index.html sent on to FOLDER/ with a 301 (hosts
#                   with "pretty URLs").
# Usage: serve.py FOLDER [PORT] [--cache none|short|year] [--pretty]
import argparse
import email.utils
import functools
import http
import http.server
import os
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8', '.css': 'text/css; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
    '.woff2': 'font/woff2', '.txt': 'text/plain; charset=utf-8', '.png': 'image/png',
}
# What a host told that names carry a hash keeps for a year.
IMMUTABLE = ('.js', '.css', '.woff2', '.wasm')
# The precompressed copies, in the order a host prefers them.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The codings that an Accept-Encoding header allows (q above 0)."""
    codings = set()
    for part in (header or '').split(','):
        coding, _, parameters = part.strip().partition(';')
        q = 1.0
        for parameter in parameters.split(';'):
            name, _, value = parameter.strip().partition('=')
            if name.strip() == 'q':
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if coding and q > 0:
            codings.add(coding.strip().lower())
    return codings


class Handler(http.server.SimpleHTTPRequestHandler):
    cache = 'none'
    pretty = False

    def cache_control(self, path):
        if self.cache == 'short' or (self.cache == 'year' and not path.endswith(IMMUTABLE)):
            return 'max-age=600'
        if self.cache == 'year':
            return 'max-age=31536000, immutable'
        return None

    def redirect(self, location):
        self.send_response(http.HTTPStatus.MOVED_PERMANENTLY)
        self.send_header('Location', location)
        self.send_header('Content-Length', '0')
        control = self.cache_control('/')
        if control:
            self.send_header('Cache-Control', control)
        self.end_headers()

    def send_head(self):
        parts = urllib.parse.urlsplit(self.path)
        query = '?' + parts.query if parts.query else ''
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not parts.path.endswith('/'):
                self.redirect(parts.path + '/' + query)
                return None
            path = os.path.join(path, 'index.html')
        elif self.pretty and parts.path.endswith('/index.html') and os.path.isfile(path):
            self.redirect(parts.path[:-len('index.html')] + query)
            return None
        if not os.path.isfile(path):
            self.send_error(http.HTTPStatus.NOT_FOUND)
            return None
        variants = [(coding, path + suffix) for coding, suffix in ENCODINGS if os.path.isfile(path + suffix)]
        wanted = accepted(self.headers.get('Accept-Encoding'))
        coding, sent = next(((c, p) for c, p in variants if c in wanted), (None, path))
        f = open(sent, 'rb')
        try:
            stat = os.fstat(f.fileno())
            etag = '"%x-%x"' % (int(stat.st_mtime), stat.st_size)
            modified = email.utils.formatdate(int(stat.st_mtime), usegmt=True)
            # nginx's way: If-None-Match when there is one, else an exact
            # If-Modified-Since.
            match = self.headers.get('If-None-Match')
            if match is not None:
                fresh = match.strip() == '*' or etag in [m.strip().removeprefix('W/') for m in match.split(',')]
            else:
                fresh = self.headers.get('If-Modified-Since') == modified
            self.send_response(http.HTTPStatus.NOT_MODIFIED if fresh else http.HTTPStatus.OK)
            self.send_header('Content-Type', TYPES.get(os.path.splitext(path)[1], 'application/octet-stream'))
            if not fresh:
                self.send_header('Content-Length', str(stat.st_size))
            if coding:
                self.send_header('Content-Encoding', coding)
            if variants:
                self.send_header('Vary', 'Accept-Encoding')
            self.send_header('Last-Modified', modified)
            self.send_header('ETag', etag)
            control = self.cache_control(path)
            if control:
                self.send_header('Cache-Control', control)
            self.end_headers()
            if fresh:
                f.close()
                return None
            return f
        except BaseException:
            f.close()
            raise

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description='Serves a folder as a static host does.')
    parser.add_argument('folder')
    parser.add_argument('port', nargs='?', type=int, default=0)
    parser.add_argument('--cache', choices=('none', 'short', 'year'), default='none')
    parser.add_argument('--pretty', action='store_true')
    options = parser.parse_args()
    handler = functools.partial(type('Host', (Handler,), {'cache': options.cache, 'pretty': options.pretty}),
                                directory=options.folder)
    try:
        server = http.server.ThreadingHTTPServer(('127.0.0.1', options.port), handler)
    except OSError:
        server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    print('http://127.0.0.1:%d/' % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
