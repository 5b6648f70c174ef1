// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The walk (walk.mjs): seeded sequences of a person's actions done to the
// Qt windows and to the page in the engine that DORVASK_ENGINE names,
// compared after every action. A few fixed seeds run in every run; any
// seed runs alone with DORVASK_WALK_SEEDS=SEED[,SEED...] (and
// DORVASK_WALK_LENGTH actions each). A divergence is said as the shortest
// sequence that still shows it.
import { launch } from './engines/driver.mjs';
import { PageSide, QtSide, walk } from './walk.mjs';
import { test, expect } from './site.mjs';

const engine = process.env.DORVASK_ENGINE ?? 'chromium';
const seeds = (process.env.DORVASK_WALK_SEEDS ?? '1,2,3').split(',').map(Number);
const length = Number(process.env.DORVASK_WALK_LENGTH ?? 150);

test.describe(`${engine}: the Qt windows and the page, action by action`, () => {
  let browser;
  let qt;
  test.beforeAll(async () => {
    browser = await launch(engine, { locale: 'ru-RU', viewport: { width: 1024, height: 768 } });
    qt = new QtSide(process.env.DORVASK_WALK_QT);
  });
  test.afterAll(async () => {
    await qt?.close();
    await browser?.close();
  });

  for (const seed of seeds) {
    test(`seed ${seed}, ${length} actions`, async ({ site }) => {
      test.setTimeout(300_000);
      const started = Date.now();
      const divergence = await walk(qt, new PageSide(browser, site.url), seed, length);
      if (divergence) {
        console.log(divergence.step < 0 ? `seed ${seed}: the two start apart:`
          : `seed ${seed} parts at action ${divergence.step + 1} of the shortest sequence that shows it:`);
        const said = (a) => ('paste' in a && a.paste.length > 40
          ? `{"paste": ${JSON.stringify(a.paste.slice(0, 20))}… (${a.paste.length} characters)}` : JSON.stringify(a));
        for (const [i, action] of divergence.actions.entries()) console.log(`  ${i + 1}. ${said(action)}`);
        for (const d of divergence.diff) console.log(`  ${d}`);
      } else {
        console.log(`seed ${seed}: ${length} actions, both alike after each, in ${((Date.now() - started) / 1000).toFixed(1)} s`);
      }
      expect(divergence?.diff ?? []).toEqual([]);
      expect(await browser.takeProblems(), 'what the page said on its console').toEqual([]);
    });
  }
});
