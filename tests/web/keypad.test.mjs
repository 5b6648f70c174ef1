// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A phone's keypad for numbers may offer only the point, or only the
// comma: on the page, one keystroke of the other decimal separator types
// the one that the page reads, in every field that takes typing. A pasted
// text keeps the rule of the fields: its other separator is eaten back.
import { test, expect, openContext, openPage } from './site.mjs';

const control = (root, name) => root.locator(`[data-control="${name}"]`);

for (const [language, keys, typed, pasted] of [
  ['ru-RU', '5.5', '5,5', '5'],
  ['en-US', '5,5', '5.5', '5'],
]) {
  test(`${language}: a separator key gives the page's separator, a paste does not`, async ({ browser, site }) => {
    const { context, page, watched } = await openContext(browser, site, { locale: language });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await openPage(page, site);
    await control(page, 'Option2').click();
    const given = control(page, 'Combo4');
    await given.focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.type(keys);
    await expect(given).toHaveValue(typed);
    // 5.5 km/h on 4.00 m: 22.92 rev/min.
    await expect(control(page, 'Text1(0)')).toHaveValue(`22${typed[1]}92`);
    await page.evaluate((t) => navigator.clipboard.writeText(t), keys);
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+V');
    await expect(given).toHaveValue(pasted);

    // The speed/time window's fields alike.
    await page.locator('#mnuRash-title').click();
    await page.locator('#mnuST').click();
    const speedTime = page.locator('#frmST');
    await expect(control(speedTime, 'Text1')).toBeFocused();
    await page.keyboard.type(`42${keys[1]}5`);
    await expect(control(speedTime, 'Text1')).toHaveValue(`42${typed[1]}5`);
    watched.check();
    await context.close();
  });
}
