// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Light and dark: the page follows the reader's scheme at start and when
// it changes while the page is open, and its blue captions, blue given
// value and greyed results each read on the background they are drawn
// on, as the desktop's do.
import { looks, readsAsTheDesktopMeans } from './looks.mjs';
import { test, expect, openPage } from './site.mjs';

// The page's looks once it is in the scheme asked for: the browser
// applies a change of scheme to the page a moment after it is made.
async function looksOnceIn(page, dark) {
  await expect.poll(() => page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches)).toBe(dark);
  let seen;
  await expect.poll(async () => {
    seen = await page.evaluate(looks);
    return seen.dark === dark && seen.page.on;
  }).toBeTruthy();
  return seen;
}

for (const scheme of ['light', 'dark']) {
  test(`a ${scheme} desktop at start`, async ({ page, site }) => {
    await page.emulateMedia({ colorScheme: scheme });
    await openPage(page, site);
    readsAsTheDesktopMeans(expect, await looksOnceIn(page, scheme === 'dark'), scheme === 'dark');
  });
}

test('the scheme switched while the page is open, and back', async ({ page, site }) => {
  await page.emulateMedia({ colorScheme: 'light' });
  await openPage(page, site);
  const light = await looksOnceIn(page, false);
  readsAsTheDesktopMeans(expect, light, false);
  await page.emulateMedia({ colorScheme: 'dark' });
  const dark = await looksOnceIn(page, true);
  readsAsTheDesktopMeans(expect, dark, true);
  expect(dark.page.on).not.toBe(light.page.on);
  await page.emulateMedia({ colorScheme: 'light' });
  await expect.poll(() => page.evaluate(looks)).toEqual(light);
});
