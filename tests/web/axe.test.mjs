// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// axe-core's rules, every one it runs by default, on the page in each of
// its states: as it opens, light and dark, on a phone, with a list, a menu
// or either dialog open.
import { createRequire } from 'node:module';
import { test, expect, openContext, openPage } from './site.mjs';

const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

async function violations(page) {
  await page.addScriptTag({ path: axeSource });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

const states = {
  'as it opens': async () => {},
  'speed given, the typed circumference': async (page) => {
    await page.locator('[data-control="Option2"]').click();
    await page.locator('[data-control="Combo2"]').selectOption({ index: 4 });
    await expect(page.locator('#frmDorvask [data-control="Text3"]')).toBeEnabled();
  },
  'the given value\'s list open': async (page) => {
    await page.locator('[data-control="Combo4"]').focus();
    await page.keyboard.press('Alt+ArrowDown');
    await expect(page.locator('#Combo4-list')).toBeVisible();
  },
  'a menu open': async (page) => {
    await page.locator('#mnuRash-title').click();
    await expect(page.locator('#mnuRash')).toBeVisible();
  },
  'the speed/time window open': async (page) => {
    await page.locator('#mnuRash-title').click();
    await page.locator('#mnuST').click();
    await expect(page.locator('#frmST [data-control="Text1"]')).toBeFocused();
    await page.keyboard.type('42');
    await expect(page.locator('#frmST [data-control="Text2"]')).toHaveValue('0');
  },
  'the About box open': async (page) => {
    await page.locator('#mnuHelp-title').click();
    await page.locator('#mnuAbout').click();
    await expect(page.locator('#aboutBox')).toBeVisible();
  },
};

for (const [where, options] of [['light, wide', { colorScheme: 'light', viewport: { width: 1280, height: 800 } }],
  ['dark, phone', { colorScheme: 'dark', viewport: { width: 360, height: 740 } }]]) {
  test.describe(where, () => {
    test.describe.configure({ mode: 'serial' });
    let configured;
    test.beforeAll(async ({ browser, site }) => {
      configured = await openContext(browser, site, options);
    });
    test.afterAll(() => configured.context.close());
    for (const [state, reach] of Object.entries(states)) {
      test(state, async ({ site }) => {
        const { page } = configured;
        await openPage(page, site);
        await reach(page);  // and waits until the page is there
        await expect.poll(() => violations(page), { timeout: 15_000 }).toEqual([]);
        configured.watched.check();
      });
    }
  });
}
