// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window models as the page has them, in its own core.wasm run under
// Node.js: what each control is called and holds, which is what the Qt
// windows show and tell a screen reader too.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pageFiles } from './folder.mjs';

// The numbers that the page's script shares with the models, as make_page
// wrote them for the tests.
export const contract = JSON.parse(readFileSync(process.env.DORVASK_CONTRACT, 'utf8'));
const kindNames = Object.fromEntries(Object.entries(contract.kinds).map(([name, number]) => [number, name]));

export async function loadModels(page = process.env.DORVASK_PAGE) {
  const none = () => 0;
  const { instance } = await WebAssembly.instantiate(readFileSync(join(page, pageFiles(page).get('core.wasm'))),
    { wasi_snapshot_preview1: { fd_close: none, fd_seek: none, fd_write: none } });
  const x = instance.exports;
  x._initialize();
  const read = (length) => {
    const at = x.buffer(0);
    return String.fromCharCode(...new Uint16Array(x.memory.buffer, at, length));
  };
  // The controls of a window as it opens (the gear calculator loaded, the
  // speed/time window empty), or after `act` did something to the model.
  return (window, separator = ',', act = () => {}) => {
    x.open(window, separator.charCodeAt(0));
    act(x);
    const controls = [];
    for (let id = 0; id < x.count(window); id++) {
      controls.push({
        id,
        name: read(x.name(window, id)),
        kind: kindNames[x.kind(window, id)],
        text: read(x.text(window, id)),
        accessibleName: read(x.accessible_name(window, id)),
      });
    }
    return controls;
  };
}
