# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cuts a font down to the characters the page shows and writes it as WOFF2
# under a name of its own: ParaType's licence lets a changed copy of PT
# Sans go out only under another name and with the licence itself, which
# goes into the font (name 13) as well as beside it.
# Usage: subset_font.py SOURCE.ttf CHARACTERS.txt FAMILY LICENCE.txt OUT.woff2
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

source, characters, family, licence, out = sys.argv[1:]
with open(characters, encoding='utf-8') as f:
    text = f.read()
with open(licence, encoding='utf-8') as f:
    licence_text = f.read().strip()

options = subset.Options()
options.flavor = 'woff2'
options.hinting = False         # the page is drawn at screen sizes with the browser's own smoothing
options.desubroutinize = True   # compresses better
options.name_IDs = [0, 1, 2, 7, 8, 9, 11, 12]  # copyright, names, trademark, foundry and designer
options.name_languages = ['*']
font = TTFont(source, recalcTimestamp=False, recalcBBoxes=True)
subsetter = subset.Subsetter(options)
subsetter.populate(text=text)
subsetter.subset(font)

name = font['name']
postscript = family.replace(' ', '') + '-Regular'
for record_id, value in ((1, family), (3, postscript + ' ' + 'Dorvask'), (4, family), (6, postscript),
                         (10, 'Cut down for the Dorvask page from a font of ParaType Ltd.'), (13, licence_text)):
    name.removeNames(nameID=record_id)
    name.setName(value, record_id, 3, 1, 0x409)
    name.setName(value, record_id, 1, 0, 0)
font.flavor = 'woff2'
font.save(out, reorderTables=True)
