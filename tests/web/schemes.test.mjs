// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Light and dark: the page follows the reader's scheme at start and when
// it changes while the page is open, and its blue captions, blue given
// value and greyed results each read on the background they are drawn
// on, as the desktop's do.
import { test, expect, openPage } from './site.mjs';

// The contrast ratio of the Web Content Accessibility Guidelines, as the
// desktop judges its colours by.
function looks() {
  const rgb = (c) => c.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
  const luminance = (c) => {
    const [r, g, b] = rgb(c).map((v) => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (a, b) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  // The background a text is drawn on: its own, or the nearest one behind it.
  const background = (e) => {
    for (let n = e; n; n = n.parentElement) {
      const c = getComputedStyle(n).backgroundColor;
      if (!/rgba\(.*, 0\)$/.test(c) && c !== 'transparent') return c;
    }
    return 'rgb(255, 255, 255)';
  };
  const look = (selector) => {
    const e = document.querySelector(selector);
    const text = getComputedStyle(e).color;
    const on = background(e);
    return { text, on, ratio: ratio(text, on), blue: rgb(text)[2] === 255 && rgb(text)[0] === rgb(text)[1] };
  };
  return {
    caption: look('[data-control="Label14"]'),
    given: look('[data-control="Combo4"]'),
    result: look('[data-control="Text1(0)"]'),
    typed: look('[data-control="Combo1"]'),
    page: look('body'),
    dark: matchMedia('(prefers-color-scheme: dark)').matches,
  };
}

function readsAsTheDesktopMeans(l, dark) {
  expect(l.dark).toBe(dark);
  // The blue of the captions and of the given value: pure blue where it
  // reads, else a blue mixed towards white until it reads well.
  for (const blue of [l.caption, l.given]) {
    expect(blue.blue).toBe(true);
    expect(blue.ratio).toBeGreaterThanOrEqual(4.5);
    if (blue.text !== 'rgb(0, 0, 255)') expect(blue.ratio).toBeGreaterThanOrEqual(7);
  }
  expect(l.caption.text === 'rgb(0, 0, 255)').toBe(!dark);
  // The results: greyed, visibly nearer their background than typed text,
  // and yet reading well.
  expect(l.result.ratio).toBeGreaterThanOrEqual(7);
  expect(l.typed.ratio).toBeGreaterThanOrEqual(1.5 * l.result.ratio - 10);
  expect(l.result.ratio).toBeLessThan(l.typed.ratio);
  expect(l.page.ratio).toBeGreaterThanOrEqual(7);
}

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
    readsAsTheDesktopMeans(await looksOnceIn(page, scheme === 'dark'), scheme === 'dark');
  });
}

test('the scheme switched while the page is open, and back', async ({ page, site }) => {
  await page.emulateMedia({ colorScheme: 'light' });
  await openPage(page, site);
  const light = await looksOnceIn(page, false);
  readsAsTheDesktopMeans(light, false);
  await page.emulateMedia({ colorScheme: 'dark' });
  const dark = await looksOnceIn(page, true);
  readsAsTheDesktopMeans(dark, true);
  expect(dark.page.on).not.toBe(light.page.on);
  await page.emulateMedia({ colorScheme: 'light' });
  await expect.poll(() => page.evaluate(looks)).toEqual(light);
});
