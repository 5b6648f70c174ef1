// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A new release reaches a reader whole, through each kind of static host:
// release A is served from a folder and visited twice (the offline copy in
// place), the folder's content is replaced by release B, and by the second
// visit after that every file the page loads, from the network or from the
// service worker, is B's, and the page works. B is A with one byte of
// dorvask.js changed, made by the build's own last step: every name and
// size the same but for the hashes. B's service worker beside A's
// index.html (an upload half done) leaves the reader on A, whole. Besides:
// a host that redirects index.html to its folder, and the folder's address
// without its slash, online and offline; and the app's id. The page is
// served from a folder of the site, as most hosts have it, not its root.
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ownName, pageFiles } from './folder.mjs';
import { test, expect, serve, watch } from './site.mjs';

const FOLDER = 'dorvask';
const DAY = 86400;
const sha = (data) => createHash('sha256').update(data).digest('hex');

// The page's files under their own names, as the build's last step takes
// them: those the build's folder holds.
const files = readdirSync(process.env.DORVASK_PAGE)
  .filter((f) => !/\.(gz|br)$/.test(f) && f !== 'sw.js').map(ownName).sort();

// (Made where the checks run, not where they are listed.)
let work;
test.beforeAll(() => {
  work = mkdtempSync(join(tmpdir(), 'dorvask-update-'));
});
test.afterAll(() => rmSync(work, { recursive: true, force: true }));

// A release made by the build's last step, of the day `epoch`, from the
// build's files with `change` done to dorvask.js.
let releases = 0;
function release(epoch, change = (js) => js) {
  const dir = join(work, `release-${++releases}`);
  mkdirSync(join(dir, 'plain'), { recursive: true });
  for (const f of files) cpSync(join(process.env.DORVASK_PLAIN, f), join(dir, 'plain', f));
  writeFileSync(join(dir, 'plain', 'dorvask.js'), change(readFileSync(join(dir, 'plain', 'dorvask.js'))));
  const made = spawnSync(process.env.DORVASK_PYTHON, [process.env.DORVASK_CONTENT_NAMES, join(dir, 'plain'),
    join(dir, 'page'), String(epoch), process.env.DORVASK_WORKER, ...files], { encoding: 'utf8' });
  expect(made.status, made.stderr).toBe(0);
  return join(dir, 'page');
}

// One byte of the script's first comment, the same size.
const oneByte = (js) => {
  expect(js.subarray(0, 4).toString()).toBe('// S');
  const b = Buffer.from(js);
  b[3] = 's'.charCodeAt(0);
  return b;
};

// A site with the release in its folder FOLDER, to be served as one host.
function site(page) {
  const root = join(work, `site-${++releases}`);
  mkdirSync(root);
  cpSync(page, join(root, FOLDER), { recursive: true, preserveTimestamps: true });
  return root;
}

// The release in the site's folder replaced by another, as a host's upload
// does: the old files gone, the new ones with their times.
function replace(root, page) {
  rmSync(join(root, FOLDER), { recursive: true });
  cpSync(page, join(root, FOLDER), { recursive: true, preserveTimestamps: true });
}

const cacheOf = (page) => /const CACHE = '([^']+)'/.exec(readFileSync(join(page, 'sw.js'), 'utf8'))[1];
// The offline copies that the page's origin holds, once its service
// worker is done installing and activating (a cache shows from the start
// of an install).
const settled = (page) => page.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return r && !r.installing && !r.waiting && r.active?.state === 'activated' ? caches.keys() : 'changing';
});

// Resolves to whether the offline copy answered.
async function visit(page, url) {
  const response = await page.goto(url);
  await page.locator('html[data-ready]').waitFor();
  return response.fromServiceWorker();
}

// The page works: its table shows, and a value typed recalculates it.
async function works(page) {
  await expect(page.locator('[data-control="Text1(7)"]')).toHaveValue('34,94');
  await page.locator('[data-control="Combo1"]').fill('44');
  await expect(page.locator('[data-control="Text2(0)"]')).toHaveValue('4,52');
}

// A month ago, so that a host's Last-Modified lets the browser keep a
// file for days even without a cache header (a tenth of its age), as it
// does for a page released a month before.
const epoch = Math.floor(Date.now() / 1000 / DAY) * DAY - 30 * DAY;

// A visit, held to every file that the page loads (from the network or
// from the service worker) being `release`'s, the main ones among them,
// and to a page that works; and the offline copy, file by file, to
// `release`'s bytes. `before` is the other release, to tell whose a wrong
// file is. (A file's name is its content's, but index.html's: each body
// that Chromium still holds is compared too, index.html's always.)
async function visitOf(page, url, release, before) {
  const loaded = [];
  const seen = (response) => {
    if (response.url().startsWith(url)) loaded.push(response);
  };
  page.on('response', seen);
  await visit(page, url);
  await works(page);
  page.off('response', seen);
  const hashes = (r) => new Map([...pageFiles(r).values()].map((f) => [f, sha(readFileSync(join(r, f)))]));
  const [ours, theirs] = [hashes(release), hashes(before)];
  const bodies = await Promise.all(loaded.map(async (r) => {
    const file = r.url().slice(url.length).split('?')[0] || 'index.html';
    const body = await r.body().catch((e) => {
      if (file === 'index.html') throw e;
      return null;
    });
    return [file, body === null ? ours.get(file) === undefined ? 'unknown' : ours.get(file) : sha(body)];
  }));
  const cached = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
    return Promise.all((await cache.keys()).map(async (request) => [request.url,
      hex(await crypto.subtle.digest('SHA-256', await (await cache.match(request)).arrayBuffer()))]));
  });
  const whose = ([file, hash]) => `${file}: ${theirs.get(file) === hash ? 'the other release\'s' : 'neither release\'s'}`;
  expect(bodies.filter(([file, hash]) => ours.get(file) !== hash).map(whose),
    'the files that the page loaded of another release').toEqual([]);
  expect(cached.map(([u, hash]) => [u.slice(url.length), hash]).filter(([file, hash]) => ours.get(file) !== hash).map(whose),
    'the offline copy\'s files of another release').toEqual([]);
  expect(cached.length).toBe(ours.size);
  const named = pageFiles(release);
  for (const own of ['index.html', 'dorvask.js', 'core.wasm', 'dorvask.css', 'dorvask-sans.woff2']) {
    expect(bodies.map(([file]) => file), `${own} loaded`).toContain(named.get(own));
  }
}

// Release A on a host, visited twice (the second from the offline copy),
// for `check` with the page, the folder's address and the two releases.
async function afterA(browser, options, days, check) {
  const a = release(epoch);
  const b = release(epoch + days * DAY, oneByte);
  expect(cacheOf(b)).not.toBe(cacheOf(a));
  const root = site(a);
  const server = await serve(root, options);
  const url = `${server.url}${FOLDER}/`;
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    const watched = watch(page, server);
    await visit(page, url);
    await expect.poll(() => settled(page)).toEqual([cacheOf(a)]);
    await visit(page, url);
    expect(await page.evaluate(() => navigator.serviceWorker.controller !== null)).toBe(true);
    await check({ page, url, root, a, b });
    watched.check();
  } finally {
    await context.close();
    await server.stop();
  }
}

const hosts = [
  { name: 'no cache header', options: [], days: 1 },
  { name: 'max-age=600 on everything', options: ['--cache', 'short'], days: 1 },
  { name: 'a year, immutable, on scripts, styles, fonts and the module', options: ['--cache', 'year'], days: 1 },
  { name: 'a release of the same day and the same sizes', options: [], days: 0 },
];

for (const host of hosts) {
  test(`release B reaches the reader whole: ${host.name}`, async ({ browser }) => {
    await afterA(browser, host.options, host.days, async ({ page, url, root, a, b }) => {
      if (host.days === 0) {
        // What made the host answer 304: B's index.html and sw.js the
        // sizes of A's, on the one release date.
        for (const f of ['index.html', 'sw.js']) expect(statSync(join(b, f)).size, f).toBe(statSync(join(a, f)).size);
      }
      replace(root, b);
      // The first visit after the release finds it; the offline copy is
      // B's once that visit's check for a new service worker is done. It
      // fetched what changed alone: the rest is in A's copy under the same
      // names. (The browser's own fetch of sw.js is said to be the
      // worker's, or not.)
      const fetched = [];
      const fromWorker = (r) => {
        if (r.serviceWorker() && r.url().startsWith(url) && r.url() !== `${url}sw.js`) {
          fetched.push(r.url().slice(url.length) || 'index.html');
        }
      };
      page.context().on('request', fromWorker);
      await visit(page, url);
      await expect.poll(() => settled(page), { timeout: 20_000 }).toEqual([cacheOf(b)]);
      page.context().off('request', fromWorker);
      const ofA = new Set(pageFiles(a).values());
      expect([...new Set(fetched)].sort(), 'what the new offline copy fetched')
        .toEqual([...new Set(['index.html', ...[...pageFiles(b).values()].filter((f) => !ofA.has(f))])].sort());
      // The second: all of it B's.
      await visitOf(page, url, b, a);
    });
  });
}

// An upload half done, or a cache on the way that still has the old
// index.html: B's service worker beside A's index.html. B's install fails
// and leaves A whole; once B's index.html is there, B follows.
test('B\'s service worker beside A\'s index.html leaves the reader on A, whole', async ({ browser }) => {
  await afterA(browser, [], 1, async ({ page, url, root, a, b }) => {
    for (const f of readdirSync(b).filter((f) => !f.startsWith('index.html'))) {
      cpSync(join(b, f), join(root, FOLDER, f), { preserveTimestamps: true });
    }
    const update = () => page.evaluate(() => new Promise((resolve, reject) => {
      navigator.serviceWorker.getRegistration().then((r) => {
        r.addEventListener('updatefound', () => {
          const worker = r.installing;
          worker.addEventListener('statechange', () => {
            if (worker.state === 'redundant' || worker.state === 'activated') resolve(worker.state);
          });
        }, { once: true });
        r.update().catch(reject);
      });
    }));
    expect(await update(), 'B\'s worker beside A\'s index.html').toBe('redundant');
    await expect.poll(() => settled(page)).toEqual([cacheOf(a)]);
    await visitOf(page, url, a, b);

    replace(root, b);
    await visit(page, url);
    await expect.poll(() => settled(page), { timeout: 20_000 }).toEqual([cacheOf(b)]);
    await visitOf(page, url, b, a);
  });
});

// The build's page on a host of `options`, in a context of its own, for
// `check` with the page's folder's address.
async function onHost(browser, options, check) {
  const server = await serve(site(process.env.DORVASK_PAGE), options);
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    const watched = watch(page, server);
    await check(page, `${server.url}${FOLDER}/`, server);
    watched.check();
  } finally {
    await context.close();
    await server.stop();
  }
}

test('a host that sends index.html on to its folder, online and offline', async ({ browser }) => {
  await onHost(browser, ['--pretty'], async (page, folder, server) => {
    await visit(page, `${folder}index.html`);
    expect(page.url()).toBe(folder);
    await expect.poll(() => settled(page)).toHaveLength(1);
    // From then on the offline copy answers for index.html itself.
    for (const address of [`${folder}index.html`, folder]) {
      expect(await visit(page, address), address).toBe(true);
      expect(page.url()).toBe(address);
      await works(page);
    }
    // Offline, with nothing in the browser's HTTP cache to fall back on.
    await server.stop();
    await (await page.context().newCDPSession(page)).send('Network.clearBrowserCache');
    for (const address of [`${folder}index.html`, folder]) {
      expect(await visit(page, address), address).toBe(true);
      await works(page);
    }
  });
});

// The folder without its slash is outside the service worker's reach: the
// browser keeps the host's 301 (which carries no cache header) and, offline,
// follows it to the folder, which the offline copy answers.
test('the folder\'s address without its slash, offline after a visit online', async ({ browser }) => {
  await onHost(browser, [], async (page, folder, server) => {
    const slashless = folder.slice(0, -1);
    await visit(page, slashless);
    expect(page.url()).toBe(folder);
    await expect.poll(() => settled(page)).toHaveLength(1);
    await server.stop();
    expect(await visit(page, slashless)).toBe(true);
    expect(page.url()).toBe(folder);
    await works(page);
  });
});

// Installed, the app is the page in its folder, not whatever else the
// site's root holds: its id as Chromium makes it from the manifest.
test('the app\'s id is the page\'s folder', async ({ browser }) => {
  await onHost(browser, [], async (page, folder) => {
    await visit(page, folder);
    const cdp = await page.context().newCDPSession(page);
    expect(await cdp.send('Page.getAppId')).toEqual({ appId: folder, recommendedId: `/${FOLDER}/` });
  });
});
