// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Everything a finger or a pointer aims at, in each state of the page, on
// a phone and on a wide screen: at least 44 × 44 CSS pixels, the size that
// passes WCAG 2.5.8 whatever stands beside it (and 2.5.5 too), and no two
// of them over each other.
import { test, expect, openContext, openPage } from './site.mjs';

const MIN = 44;

// The targets of what is in front, with their boxes: the open dialog's,
// else an open menu's or list's, else the page's.
function targets() {
  const front = document.querySelector('dialog[open]')
    ?? [...document.querySelectorAll('[role="menu"], [role="listbox"]')].find((e) => e.checkVisibility());
  const selectors = front
    ? ['input:not([disabled])', 'button', '[role="menuitem"]', '[role="option"]']
    : ['[role="menubar"] > [role="menuitem"]', '.option', '.combo input', '.combo .open', 'main select', 'main input:not([disabled]):not([type="radio"]):not([role="combobox"])'];
  const root = front ?? document;
  const name = (e) => e.dataset.control ?? (e.id || (e.classList.contains('open') ? `${e.previousElementSibling.id} arrow`
    : e.querySelector('[data-control]')?.dataset.control ?? (e.getAttribute('aria-label') || e.textContent)));
  const found = [...new Set(selectors.flatMap((s) => [...root.querySelectorAll(s)]))].filter((e) => e.checkVisibility());
  return found.map((e) => {
    const r = e.getBoundingClientRect();
    return { name: name(e), left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  });
}

function holdsToSize(boxes) {
  const small = boxes.filter((b) => b.right - b.left < MIN - 0.01 || b.bottom - b.top < MIN - 0.01)
    .map((b) => `${b.name}: ${(b.right - b.left).toFixed(1)} × ${(b.bottom - b.top).toFixed(1)}`);
  const over = [];
  boxes.forEach((a, i) => boxes.slice(i + 1).forEach((b) => {
    if (Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5) {
      over.push(`${a.name} over ${b.name}`);
    }
  }));
  expect({ 'smaller than 44 × 44': small, 'over each other': over }).toEqual({ 'smaller than 44 × 44': [], 'over each other': [] });
}

const states = {
  'the window': async () => {},
  'speed given, the typed circumference': async (page) => {
    await page.locator('[data-control="Option2"]').click();
    await page.locator('[data-control="Combo2"]').selectOption({ index: 4 });
    await expect(page.locator('#frmDorvask [data-control="Text3"]')).toBeEnabled();
  },
  'the given value\'s list open': async (page) => {
    await page.locator('#Combo4 ~ .open').click();
    await expect(page.locator('#Combo4-list')).toBeVisible();
  },
  'the chainring\'s list open': async (page) => {
    await page.locator('#Combo1 ~ .open').click();
    await expect(page.locator('#Combo1-list')).toBeVisible();
  },
  'a menu open': async (page) => {
    await page.locator('#mnuRash-title').click();
    await expect(page.locator('#mnuRash')).toBeVisible();
  },
  'the other menu open': async (page) => {
    await page.locator('#mnuHelp-title').click();
    await expect(page.locator('#mnuHelp')).toBeVisible();
  },
  'the speed/time window open': async (page) => {
    await page.locator('#mnuRash-title').click();
    await page.locator('#mnuST').click();
    await expect(page.locator('#frmST')).toBeVisible();
  },
  'the About box open': async (page) => {
    await page.locator('#mnuHelp-title').click();
    await page.locator('#mnuAbout').click();
    await expect(page.locator('#aboutBox')).toBeVisible();
  },
};

for (const [where, options] of [
  ['a phone', { viewport: { width: 320, height: 640 }, hasTouch: true, isMobile: true }],
  ['a wide screen', { viewport: { width: 1280, height: 800 } }],
]) {
  test.describe(where, () => {
    let configured;
    test.beforeAll(async ({ browser, site }) => {
      configured = await openContext(browser, site, options);
    });
    test.afterAll(() => configured.context.close());
    for (const [state, reach] of Object.entries(states)) {
      test(state, async ({ site }) => {
        const { page } = configured;
        await openPage(page, site);
        await reach(page);
        const boxes = await page.evaluate(targets);
        expect(boxes.length).toBeGreaterThan(0);
        holdsToSize(boxes);
        configured.watched.check();
      });
    }
  });
}
