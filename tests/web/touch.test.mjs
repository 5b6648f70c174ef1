// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The lists that take typing on a phone's touch screen, upright and on its
// side: each opens on the screen, on the side of its field that has room,
// a finger's drag in it scrolls the list and never the page, and every
// entry can be reached and tapped.
import { test, expect, openContext, openPage } from './site.mjs';
import { contract, loadModels } from './model.mjs';

const models = await loadModels();
const GEARS = contract.windows.gears;

// What the window shows once entry k of a list is picked, by its model.
function afterPick(list, k) {
  const id = models(GEARS).find((c) => c.name === list).id;
  const controls = models(GEARS, ',', (x) => x.picked(id, k));
  const text = (name) => controls.find((c) => c.name === name).text;
  return { value: text(list), result: text('Text1(0)'), development: text('Text2(0)') };
}

// The list, its field and entry k where they stand on the screen.
function where([list, k]) {
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, height: r.height };
  };
  const listbox = document.getElementById(`${list}-list`);
  const inner = listbox.getBoundingClientRect();
  return {
    open: document.getElementById(list).getAttribute('aria-expanded') === 'true',
    list: box(listbox),
    // Where the entries show: the list without its frame.
    shows: { top: inner.top + listbox.clientTop, bottom: inner.top + listbox.clientTop + listbox.clientHeight },
    wanted: listbox.scrollHeight + listbox.offsetHeight - listbox.clientHeight,
    field: box(document.getElementById(list).parentElement),
    entry: { ...box(listbox.children[k]), text: listbox.children[k].textContent },
    count: listbox.children.length,
    screen: { width: innerWidth, height: innerHeight },
    pageScroll: [scrollX, scrollY],
    listScroll: listbox.scrollTop,
  };
}

// A finger put down at (x, from), moved to (x, to) and lifted, as a phone
// reports it.
async function drag(cdp, x, from, to) {
  const steps = 8;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y: from }] });
  for (let i = 1; i <= steps; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y: from + ((to - from) * i) / steps }] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Waits until a scroll that a drag set going has come to rest.
async function settled(page, list) {
  let last = null;
  await expect.poll(async () => {
    const now = await page.evaluate((l) => [document.getElementById(`${l}-list`)?.scrollTop, scrollY], list);
    const still = JSON.stringify(now) === JSON.stringify(last);
    last = now;
    return still;
  }, { intervals: [100] }).toBe(true);
}

const open = async (page, list) => {
  await page.locator(`#${list} ~ .open`).tap();
  await expect(page.locator(`#${list}`)).toHaveAttribute('aria-expanded', 'true');
};

for (const [screen, viewport] of [['upright', { width: 360, height: 740 }], ['on its side', { width: 740, height: 360 }]]) {
  for (const list of ['Combo1', 'Combo4']) {
    test(`a phone ${screen}: every entry of ${list} reached by a drag and tapped`, async ({ browser, site }) => {
      const { context, page, watched } = await openContext(browser, site, { viewport, hasTouch: true, isMobile: true });
      const cdp = await context.newCDPSession(page);
      await openPage(page, site);
      await open(page, list);
      // On the screen, beside its field, on the side with the room for
      // it, and the whole of that room where it needs more.
      const at = await page.evaluate(where, [list, 0]);
      const above = at.list.bottom <= at.field.top + 0.5;
      expect(above || at.list.top >= at.field.bottom - 0.5, 'the list stands clear of its field').toBe(true);
      expect(at.list.top).toBeGreaterThanOrEqual(0);
      expect(at.list.bottom).toBeLessThanOrEqual(at.screen.height + 0.5);
      expect(at.list.left).toBeGreaterThanOrEqual(0);
      expect(at.list.right).toBeLessThanOrEqual(at.screen.width + 0.5);
      const room = { above: at.field.top, below: at.screen.height - at.field.bottom };
      if (at.wanted > at.list.height + 1) {
        expect(at.list.height).toBeGreaterThanOrEqual(Math.max(room.above, room.below) - 1);
      }
      if (above) expect(at.wanted > room.below && room.above > room.below, 'opened above for want of room below').toBe(true);
      await page.keyboard.press('Escape');

      for (let k = 0; k < at.count; k++) {
        await open(page, list);
        // Dragged until the entry shows whole; the list stays open, the
        // page where it was.
        for (let tries = 0; ; tries++) {
          const now = await page.evaluate(where, [list, k]);
          expect(now.open, `the list open after ${tries} drags toward entry ${k}`).toBe(true);
          expect(now.pageScroll).toEqual([0, 0]);
          if (now.entry.top >= now.shows.top - 0.5 && now.entry.bottom <= now.shows.bottom + 0.5) break;
          expect(tries, `entry ${k} out of reach`).toBeLessThan(12);
          const middle = (now.shows.top + now.shows.bottom) / 2;
          const span = Math.min((now.shows.bottom - now.shows.top) * 0.4,
            (now.entry.top < now.shows.top ? now.shows.top - now.entry.top : now.entry.bottom - now.shows.bottom) + 20);
          const x = (now.list.left + now.list.right) / 2;
          // The finger goes up to bring a lower entry into view.
          await drag(cdp, x, middle, now.entry.top < now.shows.top ? middle + span : middle - span);
          await settled(page, list);
        }
        const { entry } = await page.evaluate(where, [list, k]);
        await page.touchscreen.tap((entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2);
        const wanted = afterPick(list, k);
        await expect(page.locator(`#${list}`)).toHaveValue(wanted.value);
        expect(wanted.value).toBe(entry.text);
        await expect(page.locator(`#${list}`)).toHaveAttribute('aria-expanded', 'false');
        await expect(page.locator('[data-control="Text1(0)"]')).toHaveValue(wanted.result);
        await expect(page.locator('[data-control="Text2(0)"]')).toHaveValue(wanted.development);
      }
      watched.check();
      await context.close();
    });
  }
}

// Dragged on past either end, a list stays open and the page stays where
// it was: a long list at its ends, and one that shows every entry and
// has nothing to scroll. Where the browser has no overscroll-behavior
// (WebKit before 16), the page's script alone must hold the page still.
for (const [browserHas, style] of [['', null],
  [', where the browser has no overscroll-behavior', '[role="listbox"] { overscroll-behavior: auto !important; }']]) {
  for (const [list, fits] of [['Combo1', false], ['Combo4', true]]) {
    test(`a drag past the ends of ${list}${fits ? ', every entry on show,' : ''} moves nothing else${browserHas}`,
      async ({ browser, site }) => {
        const { context, page, watched } = await openContext(browser, site,
          { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true });
        const cdp = await context.newCDPSession(page);
        await openPage(page, site);
        if (style) await page.addStyleTag({ content: style });
        await open(page, list);
        expect(await page.locator(`#${list}-list`).evaluate((e) => getComputedStyle(e).overscrollBehaviorY))
          .toBe(style ? 'auto' : 'contain');
        const at = await page.evaluate(where, [list, 0]);
        expect(at.wanted <= at.list.height + 1).toBe(fits);
        const x = (at.list.left + at.list.right) / 2;
        const span = (at.shows.bottom - at.shows.top) * 0.8;
        for (const [toward, from, to] of [['its end', at.shows.bottom - 5, at.shows.bottom - 5 - span],
          ['its start', at.shows.top + 5, at.shows.top + 5 + span]]) {
          for (let i = 0; i < 4; i++) {
            await drag(cdp, x, from, to);
            await settled(page, list);
            const now = await page.evaluate(where, [list, 0]);
            expect(now.open, `the list open after a drag toward ${toward}`).toBe(true);
            expect(now.pageScroll, `the page after a drag toward ${toward}`).toEqual([0, 0]);
          }
        }
        watched.check();
        await context.close();
      });
  }
}

// The page scrolled from where it was closes a list; a scroll whose event
// is still on its way as the list opens does not.
test('a list closes when the page scrolls from where it stood as it opened, and only then', async ({ browser, site }) => {
  const { context, page, watched } = await openContext(browser, site,
    { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true });
  const cdp = await context.newCDPSession(page);
  await openPage(page, site);
  await page.evaluate(() => {
    window.dorvaskScrolls = 0;
    window.addEventListener('scroll', () => { window.dorvaskScrolls += 1; });
    window.scrollTo(0, 40);
    document.querySelector('#Combo4 ~ .open').dispatchEvent(new PointerEvent('pointerdown', { bubbles: true, cancelable: true }));
  });
  await expect.poll(() => page.evaluate(() => window.dorvaskScrolls)).toBeGreaterThan(0);
  await expect(page.locator('#Combo4')).toHaveAttribute('aria-expanded', 'true');
  // A finger drags the page beside the list.
  const at = await page.evaluate(where, ['Combo4', 0]);
  expect(at.list.right).toBeLessThan(300);
  await drag(cdp, 330, 700, 400);
  await expect(page.locator('#Combo4')).toHaveAttribute('aria-expanded', 'false');
  await expect(page.locator('#Combo4-list')).toBeHidden();
  watched.check();
  await context.close();
});
