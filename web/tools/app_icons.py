# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Draws the PNG icons that the page names, from the bike's SVG, with
# rsvg-convert (librsvg2-bin), which writes no time into them: those of
# FOLDER's manifest.webmanifest (Android's Chrome installs the page with
# them) and its index.html's apple-touch-icon (an iPhone's home screen,
# which takes no SVG), in the sizes named there. A maskable icon and the
# apple-touch-icon are opaque, on the manifest's background colour, with
# the bike's whole square inside the middle circle of 80 % that every
# launcher's mask leaves; any other icon is the bike alone.
# Usage: app_icons.py SVG FOLDER [RSVG_CONVERT]
import html.parser
import json
import math
import os
import subprocess
import sys


class AppleIcon(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.found = []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'link' and a.get('rel') == 'apple-touch-icon':
            self.found.append({'src': a['href'], 'sizes': a['sizes'], 'opaque': True})


def side(sizes):
    width, height = (int(n) for n in sizes.split('x'))
    if width != height:
        sys.exit('app_icons.py: an icon of %s is not square' % sizes)
    return width


def main():
    svg, folder = sys.argv[1:3]
    rsvg = sys.argv[3] if len(sys.argv) > 3 else 'rsvg-convert'
    with open(os.path.join(folder, 'manifest.webmanifest'), encoding='utf-8') as f:
        manifest = json.load(f)
    icons = [{'src': i['src'], 'sizes': i['sizes'], 'opaque': 'maskable' in i.get('purpose', 'any').split()}
             for i in manifest['icons'] if i.get('type') == 'image/png']
    page = AppleIcon()
    with open(os.path.join(folder, 'index.html'), encoding='utf-8') as f:
        page.feed(f.read())
    icons += page.found
    if not page.found or not any(i['opaque'] for i in icons):
        sys.exit('app_icons.py: no apple-touch-icon or no maskable icon named')
    for icon in icons:
        n = side(icon['sizes'])
        out = os.path.join(folder, icon['src'])
        if icon['opaque']:
            # The square's diagonal on the circle's diameter, in whole
            # pixels and centred on whole pixels.
            inner = 2 * math.floor(n * 0.8 / math.sqrt(2) / 2)
            margin = str((n - inner) // 2)
            command = [rsvg, '-w', str(inner), '-h', str(inner), '--page-width', str(n), '--page-height', str(n),
                       '--left', margin, '--top', margin, '-b', manifest['background_color']]
        else:
            command = [rsvg, '-w', str(n), '-h', str(n)]
        subprocess.run(command + ['-o', out, svg], check=True)


if __name__ == '__main__':
    main()
