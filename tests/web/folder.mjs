// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's folder as the build leaves it: which of its files the page
// loads, under the names that carry their content's hash, as the page
// itself names them (index.html, and what its style sheet and manifest
// name), never as a check would guess them.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

// A file's own name, without the hash (dorvask.3f2a9c1e5b7d.js: dorvask.js).
export const ownName = (name) => name.replace(/\.[0-9a-f]{12}(?=\.[^.]+$)/, '');

// The files that the page names, as a map from their own names to their
// names in the folder; index.html among them.
export function pageFiles(folder = process.env.DORVASK_PAGE) {
  const files = new Map([['index.html', 'index.html']]);
  const todo = ['index.html'];
  while (todo.length) {
    const file = todo.pop();
    if (!/\.(html|css|webmanifest)$/.test(file)) continue;
    const text = readFileSync(join(folder, file), 'utf8');
    for (const [, name] of text.matchAll(/["'(]([\w.-]+\.\w+)(?=["')])/g)) {
      if (files.get(ownName(name)) !== name && existsSync(join(folder, name))) {
        files.set(ownName(name), name);
        todo.push(name);
      }
    }
  }
  return files;
}
