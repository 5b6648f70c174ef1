// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the page's other checks hold Chromium to, in the engine that
// DORVASK_ENGINE names: the dark scheme read as the desktop reads its
// colours, a phone's 360 pixels with ten rows and nothing sideways, and a
// reload with the network gone.
import { launch, waitFor } from './engines/driver.mjs';
import { looks, readsAsTheDesktopMeans } from './looks.mjs';
import { test, expect, serve } from './site.mjs';

const engine = process.env.DORVASK_ENGINE ?? 'chromium';

async function started(browser) {
  const ready = await waitFor(browser, () => document.documentElement.dataset.ready !== undefined, undefined, (v) => v, 30_000);
  expect(ready, 'the page started').toBe(true);
}

async function opened(browser, url) {
  await browser.goto(url);
  await started(browser);
}

async function withBrowser(options, use) {
  const browser = await launch(engine, options);
  try {
    await use(browser);
    expect(await browser.takeProblems(), 'what the page said on its console').toEqual([]);
  } finally {
    await browser.close();
  }
}

test(`${engine}: the dark scheme, each colour reading on its background`, async ({ site }) => {
  await withBrowser({ colorScheme: 'dark' }, async (browser) => {
    await opened(browser, site.url);
    const seen = await waitFor(browser, looks, undefined, (l) => l.dark);
    readsAsTheDesktopMeans(expect, seen, true);
  });
});

test(`${engine}: a phone, 360 px wide: ten rows, one per sprocket, and nothing sideways`, async ({ site }) => {
  await withBrowser({ locale: 'en-US', viewport: { width: 360, height: 740 } }, async (browser) => {
    await opened(browser, site.url);
    const measure = () => {
      const root = document.documentElement;
      const tops = [...Array(10).keys()]
        .map((j) => Math.round(document.querySelector(`[data-control="Combo6(${j})"]`).getBoundingClientRect().top));
      return { width: root.clientWidth, sideways: root.scrollWidth - root.clientWidth, tops };
    };
    const m = await waitFor(browser, measure, undefined, (v) => v.sideways === 0 && new Set(v.tops).size === 10);
    expect(m.width).toBe(360);
    expect(m.sideways).toBe(0);
    expect(new Set(m.tops).size).toBe(10);
    expect(m.tops.every((y, j) => j === 0 || y > m.tops[j - 1])).toBe(true);
  });
});

test(`${engine}: a reload with the network gone shows the page, working`, async () => {
  const site = await serve();
  try {
    await withBrowser({}, async (browser) => {
      await opened(browser, site.url);
      // Once the service worker is active, it holds everything.
      const kept = await waitFor(browser, async () => {
        if (!navigator.serviceWorker.controller && !(await navigator.serviceWorker.getRegistration())?.active) return 0;
        const keys = await caches.keys();
        return keys.length === 1 ? (await (await caches.open(keys[0])).keys()).length : 0;
      }, undefined, (n) => n >= 9, 30_000);
      expect(kept).toBeGreaterThanOrEqual(9);
      await site.stop();  // nothing answers now
      await browser.reload();
      await started(browser);
      const cell = await waitFor(browser, () => document.querySelector('[data-control="Text1(7)"]').value, undefined,
        (v) => v === '34,94');
      expect(cell).toBe('34,94');
      await browser.evaluate(() => document.querySelector('[data-control="Combo1"]').focus());
      await browser.press('Control+A');
      await browser.type('44');
      const development = await waitFor(browser, () => document.querySelector('[data-control="Text2(0)"]').value,
        undefined, (v) => v === '4,52');
      expect(development).toBe('4,52');
    });
  } finally {
    await site.stop();
  }
});
