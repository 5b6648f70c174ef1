// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The table of cases that the models and the Qt windows are held to
// (tests/cases), done to the page as a person does it (table.mjs), in the
// engine that DORVASK_ENGINE names (Chromium unless it names another): on
// a wide screen in Russian (a comma) and on a phone in English (a point).
import { launch } from './engines/driver.mjs';
import { table, runRow } from './table.mjs';
import { test, expect, separatorOf } from './site.mjs';

const engine = process.env.DORVASK_ENGINE ?? 'chromium';

// Each configuration has a browser of its own, and opens the page afresh
// for every row.
for (const [where, options] of [
  ['wide, Russian', { locale: 'ru-RU', viewport: { width: 1024, height: 768 } }],
  ['phone, English', { locale: 'en-US', viewport: { width: 360, height: 740 } }],
]) {
  test.describe(`${engine}, ${where}`, () => {
    let browser;
    test.beforeAll(async () => {
      browser = await launch(engine, options);
      console.log(`${where}: ${browser.version}`);
    });
    test.afterAll(() => browser?.close());
    for (const row of table.cases) {
      test(row.name, async ({ site }) => {
        const { shown, wanted } = await runRow(browser, site.url, row, separatorOf(options.locale));
        expect(shown).toEqual(wanted);
        expect(await browser.takeProblems(), 'what the page said on its console').toEqual([]);
      });
    }
  });
}

// A reader whose browser speaks the page's language gets the page's own
// separator without the browser being asked: it must be the one the
// browser would give, in every country's Russian.
test(`${engine}: the separator of the page's own language is the browser's`, async ({ site }) => {
  const browser = await launch(engine);
  try {
    await browser.goto(site.url);
    const { own, browsers } = await browser.evaluate(() => ({
      own: document.documentElement.dataset.separator,
      browsers: ['ru', 'ru-RU', 'ru-BY', 'ru-KZ', 'ru-KG', 'ru-MD', 'ru-UA'].map((l) => new Intl.NumberFormat(l)
        .formatToParts(1.5).find((p) => p.type === 'decimal').value),
    }));
    expect(own).toBe(',');
    expect(browsers).toEqual(Array(7).fill(own));
  } finally {
    await browser.close();
  }
});
