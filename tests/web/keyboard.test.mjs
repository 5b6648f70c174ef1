// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page from the keyboard alone: Tab walks the window in the desktop's
// order, and the lists, the menus and both dialogs work without a mouse.
import { test, expect, openContext, openPage } from './site.mjs';
import { contract, loadModels } from './model.mjs';

const models = await loadModels();

const focused = (page) => page.evaluate(() => {
  const e = document.activeElement;
  return e?.dataset.control ?? e?.id ?? e?.tagName;
});

// The Tab stops from the given value on: the sprocket lists of columns 3,
// 2, 1 and 4 to 10, the mode group at its chosen option, the circumference
// while it takes typing, the wheel and the chainring.
function stops(mode, circumference) {
  return ['Combo6(2)', 'Combo6(1)', 'Combo6(0)', 'Combo6(3)', 'Combo6(4)', 'Combo6(5)', 'Combo6(6)', 'Combo6(7)',
    'Combo6(8)', 'Combo6(9)', mode, ...(circumference ? ['Text3'] : []), 'Combo2', 'Combo1'];
}

// Presses `key` once for each stop of `stops`, and waits each time for the
// focus to arrive there.
async function walk(page, key, stops) {
  for (const stop of stops) {
    await page.keyboard.press(key);
    await expect.poll(() => focused(page), `after ${key}`).toBe(stop);
  }
}

for (const [row, mode, circumference] of [['a wheel size, cadence given', 'Option1', false],
  ['the typed circumference, speed given', 'Option2', true]]) {
  test(`Tab and Shift+Tab walk the window in its order: ${row}`, async ({ page, site }) => {
    await openPage(page, site);
    await expect.poll(() => focused(page)).toBe('Combo4');  // where the window opens
    if (mode === 'Option2') await page.locator('[data-control="Option2"]').click();
    if (circumference) await page.locator('[data-control="Combo2"]').selectOption({ index: 4 });
    await page.locator('[data-control="Combo4"]').focus();
    const forward = stops(mode, circumference);
    await walk(page, 'Tab', forward);
    // Shift+Tab back to the given value, and on to the menu bar.
    await walk(page, 'Shift+Tab', [...forward.slice(0, -1).reverse(), 'Combo4']);
    await walk(page, 'Shift+Tab', ['mnuRash-title']);
    await walk(page, 'Tab', ['Combo4']);
  });
}

test('the last stop hands the focus on out of the page', async ({ page, site }) => {
  await openPage(page, site);
  await page.locator('[data-control="Combo1"]').focus();
  await page.keyboard.press('Tab');
  await expect.poll(() => page.evaluate(() => document.activeElement === document.body || document.activeElement === null))
    .toBe(true);
});

// Whether an element stands over the page: what is drawn at its middle
// is its own.
const onTop = (locator) => locator.evaluate((e) => {
  const r = e.getBoundingClientRect();
  return e.contains(document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
});

// The lists and the menus from the keyboard, run with the browser's
// Popover API and without it.
const withKeys = {
  'a list that takes typing opens, walks and picks from the keyboard': async (page) => {
    const given = page.locator('[data-control="Combo4"]');
    await given.focus();
    await page.keyboard.press('Alt+ArrowDown');
    await expect(given).toHaveAttribute('aria-expanded', 'true');
    await expect(page.locator('#Combo4-list')).toBeVisible();
    await expect.poll(() => onTop(page.locator('#Combo4-list'))).toBe(true);
    await expect(given).toHaveAttribute('aria-activedescendant', 'Combo4-list-2');  // 90, the one shown
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await expect(given).toHaveValue('140');
    await expect(given).toHaveAttribute('aria-expanded', 'false');
    await expect(page.locator('[data-control="Text1(0)"]')).toHaveValue('33,60');
    // Closed, the arrows pick the entry before or after the one shown, as
    // the desktop's list does: none after the last.
    await page.keyboard.press('ArrowUp');
    await expect(given).toHaveValue('120');
    await expect(page.locator('[data-control="Text1(0)"]')).toHaveValue('28,80');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await expect(given).toHaveValue('140');
    await expect(page.locator('#Combo4-list')).toBeHidden();
    await page.keyboard.press('Alt+ArrowDown');
    await expect(page.locator('#Combo4-list')).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(page.locator('#Combo4-list')).toBeHidden();
    await expect(given).toHaveValue('140');
  },
  'the menus and both dialogs work from the keyboard': async (page) => {
    const focus = (name) => expect.poll(() => focused(page)).toBe(name);
    await page.keyboard.press('Shift+Tab');
    await focus('mnuRash-title');
    await page.keyboard.press('Enter');
    await expect(page.locator('#mnuRash')).toBeVisible();
    await expect.poll(() => onTop(page.locator('#mnuRash'))).toBe(true);
    await focus('mnuST');
    await page.keyboard.press('Enter');
    const speedTime = page.locator('#frmST');
    await expect(speedTime).toBeVisible();
    await expect(page.locator('#mnuRash')).toBeHidden();
    await focus('Text1');
    await page.keyboard.type('42');
    for (const key of ['Tab', 'Control+A', '1', 'Tab', 'Control+A', '3', '0']) await page.keyboard.press(key);
    await expect(speedTime.locator('[data-control="Text5"]')).toHaveValue('28,00');
    // Closed, it gives the focus back to the window's control that had it
    // before the menu was used, as the desktop does.
    await page.keyboard.press('Escape');
    await expect(speedTime).toBeHidden();
    await focus('Combo4');

    await page.keyboard.press('Shift+Tab');
    await focus('mnuRash-title');
    await page.keyboard.press('ArrowRight');
    await focus('mnuHelp-title');
    await page.keyboard.press('ArrowDown');
    await focus('mnuAbout');
    await page.keyboard.press('Enter');
    const about = page.locator('#aboutBox');
    await expect(about).toBeVisible();
    await page.keyboard.press('Enter');
    await expect(about).toBeHidden();
    await focus('Combo4');
    // Escape closes a menu and leaves the focus on its title.
    await page.keyboard.press('Shift+Tab');
    await focus('mnuHelp-title');
    await page.keyboard.press('Enter');
    await expect(page.locator('#mnuHelp')).toBeVisible();
    await focus('mnuAbout');
    await page.keyboard.press('Escape');
    await expect(page.locator('#mnuHelp')).toBeHidden();
    await focus('mnuHelp-title');
  },
};

for (const [name, check] of Object.entries(withKeys)) {
  test(name, async ({ page, site }) => {
    await openPage(page, site);
    await check(page);
  });
}

// A browser without the Popover API (Safari before 17), as the page finds
// it: nothing of the lists or menus stands open until it is opened, and
// they open and close by the same keys and clicks, over the page.
test.describe('without the Popover API', () => {
  let configured;
  test.beforeAll(async ({ browser, site }) => {
    configured = await openContext(browser, site);
    await configured.context.addInitScript(() => {
      for (const name of ['showPopover', 'hidePopover', 'togglePopover']) delete HTMLElement.prototype[name];
      // Nor does such a browser know the attribute: it hides nothing.
      new MutationObserver((records) => {
        for (const added of records.flatMap((r) => [...r.addedNodes])) {
          if (added.nodeType === Node.ELEMENT_NODE) {
            for (const e of [added, ...added.querySelectorAll('[popover]')]) e.removeAttribute('popover');
          }
        }
      }).observe(document, { childList: true, subtree: true });
    });
  });
  test.afterAll(() => configured.context.close());

  test('nothing stands open at start', async ({ site }) => {
    const { page } = configured;
    await openPage(page, site);
    expect(await page.evaluate(() => [typeof HTMLElement.prototype.showPopover, document.querySelectorAll('[popover]').length]))
      .toEqual(['undefined', 0]);
    for (const popup of await page.locator('[role="listbox"], [role="menu"]').all()) await expect(popup).toBeHidden();
    configured.watched.check();
  });

  for (const [name, check] of Object.entries(withKeys)) {
    test(name, async ({ site }) => {
      const { page } = configured;
      await openPage(page, site);
      await check(page);
      configured.watched.check();
    });
  }

  test('a list and a menu open by a click, over the page, and close', async ({ site }) => {
    const { page } = configured;
    await openPage(page, site);
    const list = page.locator('#Combo1-list');
    await page.locator('#Combo1 ~ .open').click();
    await expect(list).toBeVisible();
    await expect.poll(() => onTop(list)).toBe(true);
    await list.getByRole('option', { name: '53', exact: true }).click();
    await expect(list).toBeHidden();
    await expect(page.locator('[data-control="Combo1"]')).toHaveValue('53');
    await expect(page.locator('[data-control="Text2(0)"]')).toHaveValue('5,44');
    await page.locator('#Combo1 ~ .open').click();
    await expect(list).toBeVisible();
    await page.locator('#Combo1 ~ .open').click();
    await expect(list).toBeHidden();
    const menu = page.locator('#mnuHelp');
    await page.locator('#mnuHelp-title').click();
    await expect(menu).toBeVisible();
    await expect.poll(() => onTop(menu)).toBe(true);
    await page.locator('#mnuHelp-title').click();
    await expect(menu).toBeHidden();
    configured.watched.check();
  });
});

test('the arrow keys pick a sprocket and switch the mode', async ({ page, site }) => {
  await openPage(page, site);
  await page.locator('[data-control="Combo6(0)"]').focus();
  await page.keyboard.press('ArrowDown');  // 21 → 22 teeth
  await expect(page.locator('[data-control="Text2(0)"]')).toHaveValue('3,82');
  await page.locator('[data-control="Option1"]').focus();
  await page.keyboard.press('ArrowDown');
  await expect(page.locator('[data-control="Option2"]')).toBeChecked();
  await expect(page.locator('[data-control="Combo4"]')).toHaveValue('30');
  await expect(page.locator('[data-control="Label14"]')).toHaveText('Каденс, об/мин');
});

// A phone's own keyboard for every field that takes typing, in either
// window: digits with the separator, and an Enter key that says it is
// done, since the result shows as the reader types.
test('Left or Right with text selected goes to that end of the selection, as on the desktop', async ({ page, site }) => {
  await openPage(page, site);
  const chainring = page.locator('[data-control="Combo1"]');
  const caret = () => chainring.evaluate((e) => [e.selectionStart, e.selectionEnd]);
  await chainring.focus();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('ArrowLeft');
  await expect.poll(caret).toEqual([0, 0]);
  await page.keyboard.press('Control+A');
  await page.keyboard.press('ArrowRight');
  await expect.poll(caret).toEqual([2, 2]);
});

test('a typed entry is no pick: the arrows go on from the entry picked', async ({ page, site }) => {
  await openPage(page, site);
  const given = page.locator('[data-control="Combo4"]');
  await given.focus();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('140');
  await page.keyboard.press('Tab');
  await expect(given).not.toBeFocused();
  await page.keyboard.press('Shift+Tab');
  await expect(given).toBeFocused();
  await page.keyboard.press('ArrowDown');
  await expect(given).toHaveValue('120');
});

test('every field that takes typing asks a phone for digits, and for Enter as "done"', async ({ page, site }) => {
  await openPage(page, site);
  for (const [root, window] of [['#frmDorvask', contract.windows.gears], ['#frmST', contract.windows.speedTime]]) {
    const typed = models(window).filter((c) => c.kind === 'typedList' || c.kind === 'field').map((c) => c.name);
    expect(typed.length).toBeGreaterThanOrEqual(3);
    const keyboards = await page.evaluate(([r, names]) => names.map((n) => {
      const e = document.querySelector(`${r} [data-control="${n}"]`);
      return `${n}: ${e?.inputMode} ${e?.enterKeyHint}`;
    }), [root, typed]);
    expect(keyboards).toEqual(typed.map((n) => `${n}: decimal done`));
  }
});
