// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's start beside its floor, floor.html: the same controls, style
// sheet and fonts, the same first table in its HTML, and no script. Each
// run loads one and then the other in a fresh browser context (an empty
// cache, no service worker yet), as a first visit, from a host that sends
// the precompressed files (Brotli), and reads:
//   first table: the first contentful paint, which holds the table (it is
//     in the HTML of both);
//   listening: the page's script has wired the controls (the mark
//     dorvask-listening): what the reader does from then on is kept;
//   ready: the core is in and the window is its own (dorvask-ready).
// Each unthrottled, and throttled as Lighthouse's mobile run is (150 ms
// round trip, 1.6 Mbit/s down and 0.75 up, the processor four times
// slower); in the page's own language, Russian, and in English, whose
// separator the page asks the browser for. Then every file the page
// loaded, as it is and as the host sent it (gzip -9 and Brotli 11 beside
// it), and what the first table needs of them. Medians of RUNS runs.
// Usage: node web.mjs RUNS (run by web.sh)
import { once } from 'node:events';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const require = createRequire(join(process.env.DORVASK_TOOLS, 'package.json'));
const { chromium } = require('@playwright/test');
const runs = Number(process.argv[2] || 21);
const site = process.env.DORVASK_SITE;

// The site from memory, as a fast static host with precompressed files
// serves it, so that what is measured is the page and not the server.
const types = { html: 'text/html; charset=utf-8', css: 'text/css', js: 'text/javascript', wasm: 'application/wasm',
  webmanifest: 'application/manifest+json', svg: 'image/svg+xml', woff2: 'font/woff2', txt: 'text/plain', png: 'image/png' };
const files = new Map();
for (const f of readdirSync(site).filter((n) => !/\.(br|gz)$/.test(n))) {
  const brotli = join(site, `${f}.br`);
  const body = readFileSync(join(site, f));
  // (The floor, beside the page, is compressed here as the page's own HTML is.)
  const br = existsSync(brotli) ? readFileSync(brotli)
    : f === 'floor.html' ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }) : null;
  files.set(`/${f}`, { body, br });
}
files.set('/', files.get('/index.html'));
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://x').pathname;
  const file = files.get(path);
  if (!file) {
    response.writeHead(404).end();
    return;
  }
  const extension = path === '/' ? 'html' : path.split('.').pop();
  const headers = { 'Content-Type': types[extension], 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
  if (file.br && /\bbr\b/.test(request.headers['accept-encoding'] ?? '')) {
    response.writeHead(200, { ...headers, 'Content-Encoding': 'br' }).end(file.br);
  } else {
    response.writeHead(200, headers).end(file.body);
  }
});
server.listen(0, '127.0.0.1');
await once(server, 'listening');
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.DORVASK_CHROMIUM,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});

// Lighthouse's mobile throttling, applied by the browser itself.
const THROTTLED = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8, cpu: 4 };

async function load(path, locale, throttle) {
  const context = await browser.newContext({ locale, viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  if (throttle) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...throttle });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle.cpu });
  }
  const loaded = new Map();
  page.on('requestfinished', async (r) => {
    const name = new URL(r.url()).pathname.slice(1) || 'index.html';
    const sizes = await r.sizes().catch(() => null);
    loaded.set(name, sizes ? sizes.responseBodySize : 0);
  });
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
    const mark = (name) => performance.getEntriesByName(name)[0]?.startTime ?? fcp;
    return { fcp, listening: mark('dorvask-listening'), ready: mark('dorvask-ready') };
  });
  await context.close();
  return { ...times, loaded };
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

let loadedByPage = new Map();
let loadedByFloor = new Map();
await load('', 'ru-RU', null);  // the first start of a browser warms its own caches
for (const [how, throttle] of [['unthrottled', null], ['throttled as a slow phone', THROTTLED]]) {
  for (const locale of ['ru-RU', 'en-US']) {
    const results = { floor: [], page: [] };
    for (let i = 0; i < runs; i++) {
      const floor = await load('floor.html', locale, throttle);
      results.floor.push(floor);
      loadedByFloor = floor.loaded;
      const page = await load('', locale, throttle);
      results.page.push(page);
      loadedByPage = page.loaded;
    }
    const m = {};
    for (const what of ['floor', 'page']) {
      m[what] = Object.fromEntries(['fcp', 'listening', 'ready'].map((k) => [k, median(results[what].map((r) => r[k]))]));
    }
    console.log(`${how}, ${locale}: ${runs} runs each, medians (ms)`);
    console.log(`${'what'.padEnd(8)} ${'first table'.padStart(12)} ${'listening'.padStart(12)} ${'ready'.padStart(12)}`);
    console.log(`${'floor'.padEnd(8)} ${m.floor.fcp.toFixed(1).padStart(12)}`);
    console.log(`${'page'.padEnd(8)} ${m.page.fcp.toFixed(1).padStart(12)} ${m.page.listening.toFixed(1).padStart(12)} ${m.page.ready.toFixed(1).padStart(12)}`);
    console.log(`page / floor's first paint: first table ${(m.page.fcp / m.floor.fcp).toFixed(3)}x, `
      + `listening ${(m.page.listening / m.floor.fcp).toFixed(3)}x, ready ${(m.page.ready / m.floor.fcp).toFixed(3)}x\n`);
  }
}
await browser.close();
server.close();

function sizes(loaded, title) {
  let raw = 0, gzip = 0, brotli = 0, sent = 0;
  console.log(`${title}, in bytes: as it is, gzip -9, Brotli 11, as the host sent it`);
  for (const file of [...loaded.keys()].sort()) {
    const bytes = files.get(`/${file}`).body;
    const g = gzipSync(bytes, { level: 9 }).length;
    const b = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    const s = loaded.get(file);
    raw += bytes.length; gzip += g; brotli += b; sent += s;
    console.log(`${file.padEnd(36)} ${String(bytes.length).padStart(7)} ${String(g).padStart(7)} ${String(b).padStart(7)} ${String(s).padStart(7)}`);
  }
  console.log(`${'all'.padEnd(36)} ${String(raw).padStart(7)} ${String(gzip).padStart(7)} ${String(brotli).padStart(7)} ${String(sent).padStart(7)}\n`);
}
sizes(loadedByFloor, 'what the first table needs (all that the floor loads)');
sizes(new Map([...loadedByPage].filter(([f]) => !loadedByFloor.has(f) || f === 'index.html')), 'what the page loads besides');
