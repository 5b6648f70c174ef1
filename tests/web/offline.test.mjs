// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// After the first visit the page works with the network gone, and it
// keeps nothing but that offline copy: no cookie, no storage.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from '@playwright/test';
import { ownName, pageFiles } from './folder.mjs';
import { test, expect, openPage, serve } from './site.mjs';

test('a reload with the network gone shows the page, working', async ({ browser }) => {
  const site = await serve();
  const context = await browser.newContext({ locale: 'ru-RU' });
  const page = await context.newPage();
  await openPage(page, site);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The service worker has everything once it is active: every file that
  // the page names.
  await expect.poll(() => page.evaluate(async () => {
    const keys = await caches.keys();
    return keys.length === 1 ? (await (await caches.open(keys[0])).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort() : [];
  })).toEqual([...pageFiles().values()].sort());

  await site.stop();  // the network is gone: nothing answers
  await page.reload();
  await page.locator('html[data-ready]').waitFor();
  await expect(page.locator('[data-control="Text1(7)"]')).toHaveValue('34,94');
  await page.locator('[data-control="Combo1"]').fill('44');
  await expect(page.locator('[data-control="Text2(0)"]')).toHaveValue('4,52');
  await expect.poll(() => page.evaluate(() => document.fonts.check('1rem "Dorvask Sans Narrow"'))).toBe(true);
  await context.close();
});

test('no cookie and no storage but the offline cache', async ({ page, site, context }) => {
  await openPage(page, site);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.locator('[data-control="Combo1"]').fill('44');
  await page.locator('#mnuRash-title').click();
  await page.locator('#mnuST').click();
  await page.keyboard.type('42');
  await page.keyboard.press('Escape');
  expect(await context.cookies()).toEqual([]);
  await expect.poll(() => page.evaluate(async () => ({
    cookie: document.cookie,
    local: localStorage.length,
    session: sessionStorage.length,
    databases: (await indexedDB.databases()).length,
    caches: (await caches.keys()).map((k) => k.replace(/-[0-9a-f]{16}$/, '-VERSION')),
  }))).toEqual({ cookie: '', local: 0, session: 0, databases: 0, caches: ['dorvask-VERSION'] });
});

test('the page installs as an app', async ({ site }, testInfo) => {
  // Chromium offers no install in a private window: a profile of its own.
  const profile = await mkdtemp(join(tmpdir(), 'dorvask-profile-'));
  const context = await chromium.launchPersistentContext(profile, { ...testInfo.project.use.launchOptions });
  try {
    const page = await context.newPage();
    await openPage(page, site);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    expect(installabilityErrors).toEqual([]);
    const manifest = await (await page.request.get(new URL(pageFiles().get('manifest.webmanifest'), site.url).href)).json();
    expect(manifest.name).toBe('Дорваск');
    expect(manifest.icons.map((i) => [ownName(i.src), i.sizes, i.type, i.purpose])).toEqual([
      ['dorvask.svg', 'any', 'image/svg+xml', 'any'],
      ['dorvask-192.png', '192x192', 'image/png', 'any'],
      ['dorvask-512.png', '512x512', 'image/png', 'any'],
      ['dorvask-maskable.png', '512x512', 'image/png', 'maskable'],
    ]);
  } finally {
    await context.close();
    await rm(profile, { recursive: true, force: true });
  }
});

// Each icon in the pixels it is named with; the maskable one and the
// apple-touch-icon (which an iPhone fills with black where it is clear)
// opaque, the bike on the manifest's background, all of it inside the
// middle circle of 80 %, which a launcher's mask leaves whole.
test('the icons that phones install the app with', async ({ page, site }) => {
  await openPage(page, site);
  const manifest = await (await page.request.get(new URL(pageFiles().get('manifest.webmanifest'), site.url).href)).json();
  const apple = page.locator('link[rel="apple-touch-icon"]');
  const icons = [...manifest.icons.filter((i) => i.type === 'image/png'),
    { src: await apple.getAttribute('href'), sizes: await apple.getAttribute('sizes'), purpose: 'apple' }];
  expect(icons.map((i) => [ownName(i.src), i.sizes])).toContainEqual(['apple-touch-icon.png', '180x180']);
  for (const icon of icons) {
    const seen = await page.evaluate(async ({ src, background }) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const n = image.naturalWidth;
      const canvas = new OffscreenCanvas(n, image.naturalHeight);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(0, 0, n, image.naturalHeight);
      const colour = [1, 3, 5].map((i) => parseInt(background.slice(i, i + 2), 16));
      const count = { clear: 0, drawn: 0, outside: 0 };
      for (let p = 0; p < data.length; p += 4) {
        const x = (p / 4) % n + 0.5 - n / 2;
        const y = Math.floor(p / 4 / n) + 0.5 - n / 2;
        if (data[p + 3] !== 255) count.clear++;
        if (data[p + 3] !== 0 && colour.some((c, i) => data[p + i] !== c)) {
          count.drawn++;
          if (Math.hypot(x, y) > 0.4 * n) count.outside++;
        }
      }
      return { sizes: `${n}x${image.naturalHeight}`, share: count.drawn / (n * n), ...count };
    }, { src: icon.src, background: manifest.background_color });
    expect(seen.sizes, icon.src).toBe(icon.sizes);
    expect(seen.share, `${icon.src}: the bike`).toBeGreaterThan(0.05);
    if (icon.purpose !== 'any') {
      expect(seen.clear, `${icon.src}: clear pixels`).toBe(0);
      expect(seen.outside, `${icon.src}: pixels outside the middle circle`).toBe(0);
    }
  }
});
