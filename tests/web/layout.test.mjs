// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page on a phone, on a wide screen, zoomed and with a phone's larger
// text: nothing scrolls sideways, nothing is cut off or drawn over another,
// and the sprockets stand as the room there is gives room for.
import { test, expect, largeText, openContext, openPage } from './site.mjs';

// Where each sprocket's list stands, and whatever does not show whole:
// the page wider than its window, a control beyond the window's edge, a
// text wider than its field, or one part of the window over another.
function measure() {
  const out = { sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth, cut: [] };
  const width = document.documentElement.clientWidth;
  for (const e of document.querySelectorAll('main [data-control], header button, h1')) {
    const r = e.getBoundingClientRect();
    if (r.width === 0) continue;
    if (r.left < 0 || r.right > width + 0.5) out.cut.push(`${e.dataset.control ?? e.id} beyond the edge`);
    if ((e.tagName === 'INPUT' || e.tagName === 'SELECT' || e.tagName === 'BUTTON' || e.tagName === 'LEGEND')
        && e.scrollWidth > e.clientWidth + 1) out.cut.push(`${e.dataset.control ?? e.id} cut off`);
  }
  for (const e of document.querySelectorAll('legend, label, th')) {
    if (e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflow !== 'visible') out.cut.push(`${e.textContent} cut off`);
  }
  const parts = [...document.querySelectorAll('h1, header button, main legend, .option > *, .combo, main select, '
    + 'main input:not([role="combobox"]), #grid th, #Image1')].filter((e) => e.getBoundingClientRect().width > 0);
  parts.forEach((a, i) => parts.slice(i + 1).forEach((b) => {
    const [p, q] = [a.getBoundingClientRect(), b.getBoundingClientRect()];
    if (Math.min(p.right, q.right) - Math.max(p.left, q.left) > 1 && Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top) > 1) {
      const name = (e) => e.dataset.control ?? e.querySelector('[data-control]')?.dataset.control ?? e.textContent;
      out.cut.push(`${name(a)} over ${name(b)}`);
    }
  }));
  out.lists = [...Array(10).keys()].map((j) => {
    const r = document.querySelector(`[data-control="Combo6(${j})"]`).getBoundingClientRect();
    return { x: Math.round(r.left), y: Math.round(r.top) };
  });
  return out;
}

const rows = (lists) => new Set(lists.map((l) => l.y)).size;

test('a phone, 360 px wide: ten rows, one per sprocket, and nothing sideways', async ({ page, site }) => {
  await page.setViewportSize({ width: 360, height: 740 });
  await openPage(page, site);
  const m = await page.evaluate(measure);
  expect(m.sideways).toBe(0);
  expect(m.cut).toEqual([]);
  expect(rows(m.lists)).toBe(10);
  expect(m.lists.every((l, j) => j === 0 || l.y > m.lists[j - 1].y)).toBe(true);
});

test('a wide screen: the window\'s two blocks of five columns', async ({ page, site }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openPage(page, site);
  const m = await page.evaluate(measure);
  expect(m.sideways).toBe(0);
  expect(m.cut).toEqual([]);
  const upper = m.lists.slice(0, 5);
  const lower = m.lists.slice(5);
  expect(rows(upper)).toBe(1);
  expect(rows(lower)).toBe(1);
  expect(lower[0].y).toBeGreaterThan(upper[0].y);
  expect(upper.map((l) => l.x)).toEqual(lower.map((l) => l.x));
  expect(upper.every((l, j) => j === 0 || l.x > upper[j - 1].x)).toBe(true);
  // The chainring stands beside the given values, as on the desktop.
  const given = await page.locator('#Frame4').boundingBox();
  const chainring = await page.locator('#Frame1').boundingBox();
  expect(chainring.x).toBeGreaterThan(given.x + given.width - 1);
  expect(Math.abs(chainring.y - given.y)).toBeLessThan(2);
});

for (const [name, width, height] of [['a 1280-pixel screen zoomed to 200 %', 1280 / 2, 800 / 2],
  ['a 1024-pixel screen zoomed to 200 %', 1024 / 2, 768 / 2]]) {
  test(`${name}: everything whole`, async ({ page, site }) => {
    // A page zoomed to 200 % is laid out in half as many CSS pixels.
    await page.setViewportSize({ width, height });
    await openPage(page, site);
    const m = await page.evaluate(measure);
    expect(m.sideways).toBe(0);
    expect(m.cut).toEqual([]);
    // The largest result still fits its cell.
    await page.locator('[data-control="Option2"]').click();
    await page.locator('[data-control="Combo6(0)"]').selectOption({ index: 25 });
    expect((await page.evaluate(measure)).cut).toEqual([]);
  });
}

// With a phone's text-size setting the page must take the arrangement
// that the larger text has room for.

for (const [name, viewport] of [['a phone upright, 360 × 740', { width: 360, height: 740 }],
  ['a phone on its side, 740 × 360', { width: 740, height: 360 }]]) {
  test(`${name}, with text at 200 %: ten rows, everything whole`, async ({ browser, site }) => {
    const { context, page, watched } = await openContext(browser, site, { viewport, hasTouch: true, isMobile: true });
    await context.addInitScript(largeText);
    await openPage(page, site);
    expect(await page.evaluate(() => getComputedStyle(document.documentElement).fontSize)).toBe('32px');
    const m = await page.evaluate(measure);
    expect(m.sideways).toBe(0);
    expect(m.cut).toEqual([]);
    expect(rows(m.lists)).toBe(10);
    expect(m.lists.every((l, j) => j === 0 || l.y > m.lists[j - 1].y)).toBe(true);
    await page.locator('[data-control="Option2"]').click();
    await page.locator('[data-control="Combo6(0)"]').selectOption({ index: 25 });
    expect((await page.evaluate(measure)).cut).toEqual([]);
    watched.check();
    await context.close();
  });
}

// What of the speed/time window does not show whole: the window or the
// page scrolled sideways, a part beyond the window's edge or the screen's,
// a text wider than its field, or one part over another.
function measureSpeedTime() {
  const dialog = document.getElementById('frmST');
  const inside = dialog.getBoundingClientRect();
  const out = {
    sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    dialogSideways: dialog.scrollWidth - dialog.clientWidth,
    cut: [],
  };
  const parts = [...dialog.querySelectorAll('label, span, input, button')];
  const name = (e) => e.dataset.control ?? e.className;
  for (const e of parts) {
    const r = e.getBoundingClientRect();
    if (r.left < Math.max(inside.left, 0) - 0.5 || r.right > Math.min(inside.right, innerWidth) + 0.5) out.cut.push(`${name(e)} beyond the edge`);
    if (e.tagName === 'INPUT' && e.scrollWidth > e.clientWidth + 1) out.cut.push(`${name(e)} cut off`);
  }
  parts.forEach((a, i) => parts.slice(i + 1).forEach((b) => {
    const [p, q] = [a.getBoundingClientRect(), b.getBoundingClientRect()];
    if (Math.min(p.right, q.right) - Math.max(p.left, q.left) > 1 && Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top) > 1) {
      out.cut.push(`${name(a)} over ${name(b)}`);
    }
  }));
  return out;
}

for (const [name, viewport, text] of [['a 320-pixel phone', { width: 320, height: 640 }, null],
  ['a 360-pixel phone with text at 200 %', { width: 360, height: 740 }, largeText]]) {
  test(`the speed/time window on ${name}: whole, nothing sideways`, async ({ browser, site }) => {
    const { context, page, watched } = await openContext(browser, site, { viewport, hasTouch: true, isMobile: true });
    if (text) await context.addInitScript(text);
    await openPage(page, site);
    await page.locator('#mnuRash-title').click();
    await page.locator('#mnuST').click();
    const speedTime = page.locator('#frmST');
    await expect(speedTime).toBeVisible();
    // The longest texts the fields take, and an average speed.
    for (const [field, value] of [['Text1', '1234,5'], ['Text2', '123'], ['Text3', '59'], ['Text4', '59']]) {
      await speedTime.locator(`[data-control="${field}"]`).fill(value);
    }
    await expect(speedTime.locator('[data-control="Text5"]')).not.toHaveValue('');
    const m = await page.evaluate(measureSpeedTime);
    expect(m.sideways).toBe(0);
    expect(m.dialogSideways).toBe(0);
    expect(m.cut).toEqual([]);
    watched.check();
    await context.close();
  });
}
