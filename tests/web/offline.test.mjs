// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// After the first visit the page works with the network gone, and it
// keeps nothing but that offline copy: no cookie, no storage.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from '@playwright/test';
import { test, expect, openPage, serve } from './site.mjs';

test('a reload with the network gone shows the page, working', async ({ browser }) => {
  const site = await serve();
  const context = await browser.newContext({ locale: 'ru-RU' });
  const page = await context.newPage();
  await openPage(page, site);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The service worker has everything once it is active.
  await expect.poll(() => page.evaluate(async () => {
    const keys = await caches.keys();
    return keys.length === 1 ? (await (await caches.open(keys[0])).keys()).length : 0;
  })).toBe(9);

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
    const manifest = await (await page.request.get(`${site.url}manifest.webmanifest`)).json();
    expect(manifest.name).toBe('Дорваск');
    expect(manifest.icons.map((i) => i.src)).toEqual(['dorvask.svg']);
  } finally {
    await context.close();
    await rm(profile, { recursive: true, force: true });
  }
});
