// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's start: its first table is in its HTML, what the reader does
// before the core is in is done once it is, and where the calculator
// cannot start the page says so, in words that a screen reader reads too,
// fetching its module once.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test, expect, watch } from './site.mjs';

const page = process.env.DORVASK_PAGE;
const cannotStart = readFileSync(join(page, 'index.html'), 'utf8').match(/data-message="([^"]+)"/)[1];
const cell = (p, name) => p.locator(`[data-control="${name}"]`);

// A context whose requests for the module are held back until `release`
// is called, or answered by `answer` instead.
async function contextWith(browser, { hold = false, answer = null, javaScriptEnabled = true, init = null } = {}) {
  const context = await browser.newContext({ locale: 'ru-RU', javaScriptEnabled });
  if (init) await context.addInitScript(init);
  const p = await context.newPage();
  const modules = [];
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await p.route('**/core.*.wasm', async (route) => {
    modules.push(route.request().url());
    if (answer) return answer(route);
    if (hold) await released;
    return route.continue();
  });
  return { context, page: p, modules, release };
}

test('the first table is in the page as it comes, before any script runs', async ({ browser, site }) => {
  const { context, page: p } = await contextWith(browser, { javaScriptEnabled: false });
  await p.goto(site.url);
  await expect(cell(p, 'Text2(7)')).toHaveValue('6,47');
  await expect(cell(p, 'Text1(0)')).toHaveValue('21,60');
  await expect(cell(p, 'Text1(9)')).toHaveValue('41,26');
  // Without JavaScript, the page says it cannot work, to the eye and to a
  // screen reader (Playwright's own text search passes over noscript).
  const said = p.locator('noscript .failure');
  await expect(said).toHaveText(cannotStart);
  await expect(said).toBeVisible();
  const cdp = await context.newCDPSession(p);
  await expect.poll(async () => (await cdp.send('Accessibility.getFullAXTree')).nodes
    .some((n) => !n.ignored && n.name?.value === cannotStart)).toBe(true);
  await context.close();
});

test('what the reader does before the core is in is done once it is', async ({ browser, site }) => {
  const { context, page: p, release } = await contextWith(browser, { hold: true });
  const watched = watch(p, site);
  await p.goto(site.url);
  await expect(cell(p, 'Text1(0)')).toHaveValue('21,60');
  await expect(p.locator('html[data-ready]')).toHaveCount(0);
  // A sprocket picked, the chainring typed over with a letter too many,
  // and the mode switched, all before the core has come.
  await cell(p, 'Combo6(0)').selectOption({ index: 25 });
  await cell(p, 'Combo1').fill('');
  await cell(p, 'Combo1').pressSequentially('44x');
  await cell(p, 'Option2').click();
  release();
  await p.locator('html[data-ready]').waitFor();
  await expect(cell(p, 'Combo1')).toHaveValue('44');
  await expect(cell(p, 'Combo4')).toHaveValue('30');
  await expect(cell(p, 'Label14')).toHaveText('Каденс, об/мин');
  // 44 teeth on 36 at 2155 mm: 2,63 m; 30 km/h need 190,11 rev/min.
  await expect(cell(p, 'Text2(0)')).toHaveValue('2,63');
  await expect(cell(p, 'Text1(0)')).toHaveValue('190,11');
  watched.check();
  await context.close();
});

test('a script that comes in after the browser has put the focus in the given value leaves it there', async ({ browser, site }) => {
  const { context, page: p } = await contextWith(browser);
  const watched = watch(p, site);
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await p.route('**/dorvask.*.js', async (route) => {
    await released;
    await route.continue();
  });
  // (The page has not loaded while its script is held back.)
  await p.goto(site.url, { waitUntil: 'commit' });
  await expect.poll(() => p.evaluate(() => document.activeElement?.dataset.control)).toBe('Combo4');
  release();
  await p.locator('html[data-ready]').waitFor();
  // The caret behind the given value, as the window has it.
  await expect.poll(() => p.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]))
    .toEqual([2, 2]);
  // The speed/time window, opened from the menu and closed, gives the
  // focus back to the given value, as the desktop's does.
  await p.keyboard.press('Shift+Tab');
  await p.keyboard.press('Enter');
  await expect(p.locator('#mnuST')).toBeFocused();
  await p.keyboard.press('Enter');
  await expect(p.locator('#frmST')).toBeVisible();
  await p.keyboard.press('Escape');
  await expect(p.locator('#frmST')).toBeHidden();
  await expect(cell(p, 'Combo4')).toBeFocused();
  watched.check();
  await context.close();
});

test('where the browser has put the focus nowhere yet when the core comes in, the page puts it in the given value', async ({ browser, site }) => {
  const { context, page: p, release } = await contextWith(browser, { hold: true });
  const watched = watch(p, site);
  await p.goto(site.url);
  await expect.poll(() => p.evaluate(() => document.activeElement?.dataset.control)).toBe('Combo4');
  // As a busy browser that does the page's autofocus late leaves it.
  await p.evaluate(() => document.activeElement.blur());
  release();
  await p.locator('html[data-ready]').waitFor();
  await expect(cell(p, 'Combo4')).toBeFocused();
  await expect.poll(() => p.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]))
    .toEqual([2, 2]);
  watched.check();
  await context.close();
});

// Each way in which the calculator cannot start: the page says so, and
// the window takes no input.
for (const [why, options] of [
  ['the module is not on the host', { answer: (route) => route.fulfill({ status: 404, body: 'not found' }) }],
  ['the host forbids compiling it', {
    answer: (route) => route.continue(),
    csp: "default-src 'self'; script-src 'self'",
  }],
  ['the browser runs no WebAssembly', { init: () => { delete window.WebAssembly; } }],
]) {
  test(`where ${why}, the page says that the calculator cannot start`, async ({ browser, site }) => {
    const { context, page: p, modules } = await contextWith(browser, options);
    if (options.csp) {
      await p.route(site.url, async (route) => {
        const response = await route.fetch();
        await route.fulfill({ response, headers: { ...response.headers(), 'content-security-policy': options.csp } });
      });
    }
    await p.goto(site.url);
    const failure = p.getByRole('alert');
    await expect(failure).toHaveText(cannotStart);
    await expect(failure).toBeVisible();
    await expect(p.locator('html[data-failed]')).toHaveCount(1);
    await expect(cell(p, 'Combo1')).toBeDisabled();
    await expect(p.locator('#mnuRash-title')).toBeDisabled();
    // Never a second try at the module.
    expect(modules.length).toBeLessThanOrEqual(1);
    await context.close();
  });
}

test('a module served under another type is fetched once and runs', async ({ browser, site }) => {
  const { context, page: p, modules } = await contextWith(browser, {
    answer: async (route) => {
      const response = await route.fetch();
      await route.fulfill({ response, headers: { ...response.headers(), 'content-type': 'application/octet-stream' } });
    },
  });
  const watched = watch(p, site);
  await p.goto(site.url);
  await p.locator('html[data-ready]').waitFor();
  await cell(p, 'Combo1').fill('44');
  await expect(cell(p, 'Text2(0)')).toHaveValue('4,52');
  expect(modules).toHaveLength(1);
  watched.check();
  await context.close();
});
