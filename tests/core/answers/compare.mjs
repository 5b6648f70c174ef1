// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The core's answers on the desktop and in the page's WebAssembly, held to
// each other: the hash of a long stream of inputs from the desktop's build
// of answers.cpp and from its WebAssembly build, run here in Node.js. Where
// they differ, the first input whose answers differ is shown.
// Usage: node compare.mjs NATIVE answers.wasm [COUNT]
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

const [native, wasm, countText] = process.argv.slice(2);
const count = Number(countText || 200000);
const seed = 2155n;

let memory;
let printed = '';
const fd_write = (fd, iovs, n, written) => {
  const view = new DataView(memory.buffer);
  let total = 0;
  for (let i = 0; i < n; i++) {
    const at = view.getUint32(iovs + 8 * i, true);
    const length = view.getUint32(iovs + 8 * i + 4, true);
    printed += Buffer.from(memory.buffer, at, length).toString('latin1');
    total += length;
  }
  view.setUint32(written, total, true);
  return 0;
};
// The C library's output goes to fd_write; its other calls answer that
// all is well.
const module = await WebAssembly.compile(readFileSync(wasm));
const wasi = {};
for (const { module: from, name } of WebAssembly.Module.imports(module)) {
  if (from === 'wasi_snapshot_preview1') wasi[name] = name === 'fd_write' ? fd_write : () => 0;
}
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi });
memory = instance.exports.memory;
instance.exports._initialize();
const inWasm = (n, print) => instance.exports.answers(seed, n, print ? 1 : 0);

const desktop = execFileSync(native, [String(seed), String(count)]).toString().trim();
const page = BigInt.asUintN(64, inWasm(count, false)).toString(16).padStart(16, '0');
console.log(`${count} inputs: the desktop's hash ${desktop}, the page's ${page}`);
if (desktop === page) process.exit(0);

// Where they part: both streams printed, line by line.
const lines = execFileSync(native, [String(seed), String(count), 'print'], { maxBuffer: 1 << 30 }).toString().split('\n');
inWasm(count, true);
const other = printed.split('\n');
const at = lines.findIndex((line, i) => line !== other[i]);
console.log(`the first difference:\n  desktop: ${lines[at]}\n  page:    ${other[at]}`);
process.exit(1);
