// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// web/tools/serve.py answers as the hosts it stands for in the other
// checks, header by header, and the page's folder is what such hosts are
// given: each file that the page loads named by its content, each file
// but the compressed formats beside its gzip and Brotli copies, each of a
// time of its own within the release's day.
import { request } from 'node:http';
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { pageFiles } from './folder.mjs';
import { test, expect, serve } from './site.mjs';

const page = process.env.DORVASK_PAGE;
const named = pageFiles();
const file = (own) => named.get(own);

// One request as a browser sends it, the answer as it came.
const get = (url, headers = {}) => new Promise((resolve, reject) => {
  request(url, { headers }, (response) => {
    const chunks = [];
    response.on('data', (c) => chunks.push(c));
    response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
  }).on('error', reject).end();
});

test('each file that the page loads is named by its content', () => {
  const hashed = [...named].filter(([own]) => own !== 'index.html');
  expect(hashed.map(([own]) => own).sort()).toEqual(expect.arrayContaining(
    ['core.wasm', 'dorvask.css', 'dorvask.js', 'dorvask.svg', 'manifest.webmanifest', 'dorvask-sans.woff2']));
  for (const [own, name] of hashed) {
    expect(name, own).not.toBe(own);
    const hash = createHash('sha256').update(readFileSync(join(page, name))).digest('hex');
    expect(name, own).toBe(own.replace(/(\.[^.]+)$/, `.${hash.slice(0, 12)}$1`));
  }
  // The service worker keeps exactly these.
  const worker = readFileSync(join(page, 'sw.js'), 'utf8');
  expect(JSON.parse(/const FILES = (\[.*\]);/.exec(worker)[1]).sort()).toEqual([...named.values()].sort());
});

test('each file beside its copies for a host, each of a time of its own', () => {
  const all = readdirSync(page);
  const times = new Set();
  for (const name of all.filter((f) => !/\.(gz|br)$/.test(f))) {
    const data = readFileSync(join(page, name));
    const compressed = /\.(png|woff2)$/.test(name);
    expect(all.includes(`${name}.gz`), `${name}.gz`).toBe(!compressed);
    expect(all.includes(`${name}.br`), `${name}.br`).toBe(!compressed);
    if (!compressed) {
      expect(gunzipSync(readFileSync(join(page, `${name}.gz`))).equals(data), `${name}.gz`).toBe(true);
      expect(brotliDecompressSync(readFileSync(join(page, `${name}.br`))).equals(data), `${name}.br`).toBe(true);
      // gzip -n: no name, no time.
      expect(readFileSync(join(page, `${name}.gz`)).readUInt32LE(4), `${name}.gz's time`).toBe(0);
    }
    const time = statSync(join(page, name)).mtimeMs / 1000;
    // Within the release's day, to the even second that a zip keeps.
    const epoch = Number(process.env.DORVASK_EPOCH);
    expect(time, name).toBeGreaterThanOrEqual(epoch);
    expect(time, name).toBeLessThan(epoch + 86400);
    expect(time % 2, name).toBe(0);
    times.add(time);
  }
  // (Two files may meet by chance, one pair in 43,200.)
  expect(times.size, 'times').toBeGreaterThan(all.filter((f) => !/\.(gz|br)$/.test(f)).length - 3);
});

// What each kind of host sends with a file: the type, the cache header.
const year = 'max-age=31536000, immutable';
const kinds = [
  { name: 'a plain host', options: [], control: { html: undefined, js: undefined, wasm: undefined, svg: undefined, redirect: undefined } },
  { name: 'max-age=600', options: ['--cache', 'short'],
    control: { html: 'max-age=600', js: 'max-age=600', wasm: 'max-age=600', svg: 'max-age=600', redirect: 'max-age=600' } },
  { name: 'a year on assets', options: ['--cache', 'year'],
    control: { html: 'max-age=600', js: year, wasm: year, svg: 'max-age=600', redirect: 'max-age=600' } },
];
const types = { html: 'text/html; charset=utf-8', js: 'text/javascript; charset=utf-8', wasm: 'application/wasm', svg: 'image/svg+xml' };
const owns = { html: 'index.html', js: 'dorvask.js', wasm: 'core.wasm', svg: 'dorvask.svg' };

for (const kind of kinds) {
  test(`serve.py as ${kind.name}`, async () => {
    const site = await serve(page, kind.options);
    try {
      for (const [extension, own] of Object.entries(owns)) {
        const url = site.url + file(own);
        const data = readFileSync(join(page, file(own)));
        for (const [accept, coding, decode] of [['gzip, deflate, br', 'br', brotliDecompressSync],
          ['gzip, deflate', 'gzip', gunzipSync], ['br;q=0, gzip;q=0.5', 'gzip', gunzipSync], [undefined, undefined, (b) => b]]) {
          const answer = await get(url, accept ? { 'Accept-Encoding': accept } : {});
          expect(answer.status, `${own}, ${accept}`).toBe(200);
          expect(answer.headers['content-encoding'], `${own}, ${accept}`).toBe(coding);
          expect(answer.headers['content-type'], own).toBe(types[extension]);
          expect(answer.headers.vary, own).toBe('Accept-Encoding');
          expect(answer.headers['cache-control'], own).toBe(kind.control[extension]);
          expect(decode(answer.body).equals(data), `${own}, ${accept}`).toBe(true);
          // nginx's validators: the time, and an ETag of time and size, of
          // what was sent.
          const sent = statSync(join(page, file(own) + (coding === 'br' ? '.br' : coding ? '.gz' : '')));
          const time = Math.floor(sent.mtimeMs / 1000);
          expect(answer.headers['last-modified']).toBe(new Date(time * 1000).toUTCString());
          expect(answer.headers.etag).toBe(`"${time.toString(16)}-${sent.size.toString(16)}"`);
          const again = { 'Accept-Encoding': accept ?? '' };
          expect((await get(url, { ...again, 'If-None-Match': answer.headers.etag })).status).toBe(304);
          expect((await get(url, { ...again, 'If-None-Match': '"0-0"' })).status).toBe(200);
          expect((await get(url, { ...again, 'If-Modified-Since': answer.headers['last-modified'] })).status).toBe(304);
          expect((await get(url, { ...again, 'If-Modified-Since': new Date(0).toUTCString() })).status).toBe(200);
        }
      }
      const png = await get(site.url + file('dorvask-192.png'), { 'Accept-Encoding': 'gzip, br' });
      expect([png.headers['content-encoding'], png.headers['content-type'], png.headers.vary]).toEqual([undefined, 'image/png', undefined]);
      // A folder without its slash: a 301 to it.
      const served = await serve(join(page, '..'), kind.options);
      try {
        const redirect = await get(`${served.url}page?x=1`);
        expect([redirect.status, redirect.headers.location, redirect.headers['cache-control']])
          .toEqual([301, '/page/?x=1', kind.control.redirect]);
        expect((await get(`${served.url}page/index.html`)).status).toBe(200);
      } finally {
        await served.stop();
      }
    } finally {
      await site.stop();
    }
  });
}

test('serve.py with pretty URLs sends index.html on to its folder', async () => {
  const site = await serve(join(page, '..'), ['--pretty']);
  try {
    const answer = await get(`${site.url}page/index.html`);
    expect([answer.status, answer.headers.location, answer.headers['cache-control']]).toEqual([301, '/page/', undefined]);
    const folder = await get(`${site.url}page/`);
    expect(folder.status).toBe(200);
    expect(folder.body.equals(readFileSync(join(page, 'index.html')))).toBe(true);
    expect((await get(`${site.url}page/${file('dorvask.js')}`)).status).toBe(200);
  } finally {
    await site.stop();
  }
});
