// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's start beside its floor, floor.html: the same controls, style
// sheet and fonts, its numbers in the HTML and no script. Each run loads
// one and then the other in a fresh browser context (an empty cache, no
// service worker yet), as a first visit, and reads:
//   first contentful paint, from the browser's paint timing;
//   the table on show: for the floor, its first contentful paint (its table
//   is in the HTML); for the page, the first frame that begins after the
//   core has written the table (the mark dorvask-ready), which is the
//   frame that draws it.
// Each in the page's own language, Russian, and in English, whose separator
// the page asks the browser for. Then every file the page loaded,
// compressed as a static host sends it (gzip -9 and Brotli 11). Medians of
// RUNS runs.
// Usage: node web.mjs RUNS (run by web.sh)
import { once } from 'node:events';
import { readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const require = createRequire(join(process.env.DORVASK_TOOLS, 'package.json'));
const { chromium } = require('@playwright/test');
const runs = Number(process.argv[2] || 21);

// The site from memory, as a fast static host serves it, so that what is
// measured is the page and not the server.
const types = { html: 'text/html; charset=utf-8', css: 'text/css', js: 'text/javascript', wasm: 'application/wasm',
  webmanifest: 'application/manifest+json', svg: 'image/svg+xml', woff2: 'font/woff2', txt: 'text/plain' };
const files = new Map(readdirSync(process.env.DORVASK_SITE)
  .map((f) => [`/${f}`, readFileSync(join(process.env.DORVASK_SITE, f))]));
files.set('/', files.get('/index.html'));
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://x').pathname;
  const body = files.get(path);
  if (!body) {
    response.writeHead(404).end();
    return;
  }
  const extension = path === '/' ? 'html' : path.split('.').pop();
  response.writeHead(200, { 'Content-Type': types[extension], 'Cache-Control': 'no-cache' }).end(body);
});
server.listen(0, '127.0.0.1');
await once(server, 'listening');
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.DORVASK_CHROMIUM,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});

// Every frame's start, from the first one on.
const frames = () => {
  window.__frames = [];
  const tick = (t) => {
    window.__frames.push(t);
    if (window.__frames.length < 300) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};

async function load(path, locale) {
  const context = await browser.newContext({ locale, viewport: { width: 1024, height: 768 } });
  await context.addInitScript(frames);
  const page = await context.newPage();
  const loaded = new Set();
  page.on('requestfinished', (r) => loaded.add(new URL(r.url()).pathname.slice(1) || 'index.html'));
  await page.goto(url + path, { waitUntil: 'load' });
  if (path === '') await page.locator('html[data-ready]').waitFor();
  // The paint is read once the browser has reported it: on a busy
  // machine that may come after the load event. Ten seconds without it
  // end the run.
  const times = await page.evaluate(async () => {
    const late = (what) => new Promise((_, reject) => {
      setTimeout(() => reject(new Error(`no ${what} within 10 s`)), 10_000);
    });
    const fcp = await Promise.race([late('first contentful paint'), new Promise((resolve) => {
      new PerformanceObserver((list, observer) => {
        const entry = list.getEntriesByName('first-contentful-paint')[0];
        if (entry) {
          observer.disconnect();
          resolve(entry.startTime);
        }
      }).observe({ type: 'paint', buffered: true });
    })]);
    const ready = performance.getEntriesByName('dorvask-ready')[0]?.startTime;
    if (ready === undefined) return { fcp, table: fcp };
    const frameAfter = async () => {
      for (;;) {
        const t = await new Promise(requestAnimationFrame);
        if (t >= ready) return t;
      }
    };
    const table = window.__frames.find((t) => t >= ready) ?? await Promise.race([late('frame after the table'), frameAfter()]);
    return { fcp, table };
  });
  await context.close();
  return { ...times, loaded: [...loaded] };
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

// In the page's own language, and in another, whose separator the page
// asks the browser's number formats for.
let loadedByPage = [];
await load('', 'ru-RU');  // the first start of a browser warms its own caches
for (const locale of ['ru-RU', 'en-US']) {
  const results = { floor: [], page: [] };
  for (let i = 0; i < runs; i++) {
    results.floor.push(await load('floor.html', locale));
    const page = await load('', locale);
    results.page.push(page);
    loadedByPage = page.loaded;
  }
  console.log(`${locale}: runs: ${runs} each, medians (ms)`);
  console.log(`${'what'.padEnd(8)} ${'first paint'.padStart(12)} ${'table shown'.padStart(12)}`);
  const m = {};
  for (const what of ['floor', 'page']) {
    m[what] = { fcp: median(results[what].map((r) => r.fcp)), table: median(results[what].map((r) => r.table)) };
    console.log(`${what.padEnd(8)} ${m[what].fcp.toFixed(1).padStart(12)} ${m[what].table.toFixed(1).padStart(12)}`);
  }
  console.log(`page / floor: first contentful paint ${(m.page.fcp / m.floor.fcp).toFixed(3)}x, `
    + `table shown ${(m.page.table / m.floor.table).toFixed(3)}x\n`);
}
await browser.close();
server.close();

let raw = 0, gzip = 0, brotli = 0;
console.log('what the page loads, in bytes: as it is, gzip -9, Brotli 11');
for (const file of loadedByPage.sort()) {
  const bytes = readFileSync(join(process.env.DORVASK_SITE, file));
  const g = gzipSync(bytes, { level: 9 }).length;
  const b = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  raw += bytes.length; gzip += g; brotli += b;
  console.log(`${file.padEnd(28)} ${String(bytes.length).padStart(7)} ${String(g).padStart(7)} ${String(b).padStart(7)}`);
}
console.log(`${'all'.padEnd(28)} ${String(raw).padStart(7)} ${String(gzip).padStart(7)} ${String(brotli).padStart(7)}`);
