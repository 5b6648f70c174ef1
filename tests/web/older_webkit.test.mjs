// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page in an older WebKit, without the Popover API (WPE WebKit 2.38,
// about the WebKit of iOS 16 and of Safari before 17): it loads without
// an error, no list or menu stands open over the fields at start, and the
// lists and menus open and close by the same clicks and keys as elsewhere,
// drawn over the page. run.sh skips it where WPEWebDriver or cog is
// missing (DORVASK_ENGINE=wpe).
import { launch } from './engines/driver.mjs';
import { test as base, expect } from './site.mjs';
import { contract, loadModels } from './model.mjs';

const models = await loadModels();
const GEARS = contract.windows.gears;

const test = base.extend({
  // One browser for the file's checks, each opening the page afresh, in
  // English: the window's numbers with a point.
  webkit: [async ({}, use) => {
    const webkit = await launch('wpe', { locale: 'en-US', viewport: { width: 800, height: 600 } });
    await use(webkit);
    await webkit.close();
  }, { scope: 'worker' }],
});

// The page's state as the checks look at it: each list and menu, whether
// it is open and drawn over everything at its middle, and what stands at
// the middle of each field and list of the window.
function state() {
  const shown = (e) => getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().height > 0;
  const onTop = (e) => {
    const r = e.getBoundingClientRect();
    return e.contains(document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  };
  const open = [...document.querySelectorAll('[role="listbox"], [role="menu"]')].filter(shown)
    .map((e) => `${e.id}${onTop(e) ? '' : ' (under the page)'}`);
  const covered = [...document.querySelectorAll('main input, main select')].filter(shown).filter((e) => {
    const r = e.getBoundingClientRect();
    const [x, y] = [(r.left + r.right) / 2, (r.top + r.bottom) / 2];
    if (y > innerHeight || x > innerWidth) return false;  // below the screen's edge
    const there = document.elementFromPoint(x, y);
    return there !== e && !e.parentElement.contains(there);
  }).map((e) => e.dataset.control);
  const e = document.activeElement;
  // Where the chainring's list stands: at its field's left, under it or
  // over it.
  const field = document.getElementById('Combo1').parentElement.getBoundingClientRect();
  const list = document.getElementById('Combo1-list').getBoundingClientRect();
  const placed = Math.abs(list.left - field.left) < 1 && (Math.abs(list.top - field.bottom) < 1 || Math.abs(list.bottom - field.top) < 1);
  return {
    placed: list.height > 0 ? placed : null,
    ready: document.documentElement.hasAttribute('data-ready'),
    open,
    covered,
    focus: e?.dataset.control ?? e?.id ?? e?.tagName,
    active: document.getElementById('Combo1').getAttribute('aria-activedescendant'),
    chainring: document.getElementById('Combo1').value,
    development: document.querySelector('[data-control="Text2(0)"]').value,
    popovers: typeof HTMLElement.prototype.showPopover === 'function',
  };
}

// What the page has seen of the pointer and of its window: said where a
// check fails, to tell a click that never came from one that did nothing.
function seen() {
  return {
    pointers: window.pointersSeen ?? null,
    window: [innerWidth, innerHeight, scrollX, scrollY],
    visible: document.visibilityState,
    focused: document.hasFocus(),
  };
}

// Waits, within a bound, until the page's state has what is wanted.
async function until(webkit, wanted) {
  try {
    await expect.poll(async () => {
      const now = await webkit.evaluate(state);
      return Object.fromEntries(Object.keys(wanted).map((k) => [k, now[k]]));
    }, { timeout: 10_000 }).toEqual(wanted);
  } catch (error) {
    error.message += `\nwhat the page saw: ${JSON.stringify(await webkit.evaluate(seen))}`;
    throw error;
  }
}

async function openPage(webkit, site) {
  await webkit.goto(site.url);
  await webkit.evaluate(() => {
    window.pointersSeen = [];
    addEventListener('pointerdown', (e) => window.pointersSeen.push([e.clientX, e.clientY, e.target.id || e.target.tagName]), true);
  });
  await until(webkit, { ready: true });
  // The first table is on show, with the separator of the browser's
  // language (WPE's is en-US, whatever the machine's locale).
  await expect.poll(() => webkit.evaluate(() => document.querySelector('[data-control="Text2(0)"]').value))
    .toBe(models(GEARS, '.').find((c) => c.name === 'Text2(0)').text);
}

// What the window shows once the chainring's entry k is picked, by the model.
function afterPick(k) {
  const id = models(GEARS).find((c) => c.name === 'Combo1').id;
  const controls = models(GEARS, '.', (x) => x.picked(id, k));
  return { chainring: controls.find((c) => c.name === 'Combo1').text, development: controls.find((c) => c.name === 'Text2(0)').text };
}

test('the page loads, with nothing open over the fields', async ({ webkit, site }) => {
  await openPage(webkit, site);
  const now = await webkit.evaluate(state);
  test.info().annotations.push({ type: 'engine', description: `${webkit.version}, popovers: ${now.popovers}` });
  expect(now.open).toEqual([]);
  expect(now.covered).toEqual([]);
  expect(await webkit.takeProblems()).toEqual([]);
});

test('the chainring\'s list opens by its arrow and by the keys, picks by a click, closes by Escape',
  async ({ webkit, site }) => {
    await openPage(webkit, site);
    // The page scrolled a little: the list is still placed by its field.
    await webkit.evaluate(() => window.scrollTo(0, 40));
    expect(await webkit.evaluate(() => window.scrollY)).toBe(40);
    const selected = models(GEARS).find((c) => c.name === 'Combo1');
    const entries = await webkit.evaluate(() => [...document.querySelectorAll('#Combo1-list [role="option"]')].map((o) => o.textContent));
    const shownEntry = `Combo1-list-${entries.indexOf(selected.text)}`;
    expect(entries.indexOf(selected.text)).toBeGreaterThan(0);

    await webkit.click('#Combo1 ~ .open');
    await until(webkit, { open: ['Combo1-list'], placed: true, focus: 'Combo1', active: shownEntry });
    await webkit.press('Escape');
    await until(webkit, { open: [], focus: 'Combo1', active: null });

    // Closed, ArrowDown picks the next entry, as the desktop's list does.
    await webkit.press('ArrowDown');
    await until(webkit, { open: [], ...afterPick(entries.indexOf(selected.text) + 1) });
    await webkit.press('ArrowUp');
    await until(webkit, { open: [], ...afterPick(entries.indexOf(selected.text)) });
    await webkit.press('Alt+ArrowDown');
    await until(webkit, { open: ['Combo1-list'], active: shownEntry });
    await webkit.press('Escape');
    await until(webkit, { open: [] });

    const k = entries.indexOf('53');
    await webkit.click('#Combo1 ~ .open');
    await until(webkit, { open: ['Combo1-list'] });
    // (Brought into the list's view first: a click reaches what is on the screen.)
    await webkit.evaluate((id) => document.getElementById(id).scrollIntoView({ block: 'nearest' }), `Combo1-list-${k}`);
    await until(webkit, { open: ['Combo1-list'] });
    await webkit.click(`#Combo1-list-${k}`);
    const wanted = afterPick(k);
    expect(wanted.chainring).toBe('53');
    await until(webkit, { open: [], ...wanted });
    expect(await webkit.takeProblems()).toEqual([]);
  });

for (const menu of ['mnuRash', 'mnuHelp']) {
  test(`the menu ${menu} opens by a click and by Enter, and closes by Escape`, async ({ webkit, site }) => {
    await openPage(webkit, site);
    const command = await webkit.evaluate((m) => document.querySelector(`#${m} [role="menuitem"]`).id, menu);
    await webkit.click(`#${menu}-title`);
    await until(webkit, { open: [menu], focus: command });
    await webkit.press('Escape');
    await until(webkit, { open: [], focus: `${menu}-title` });
    await webkit.press('Enter');
    await until(webkit, { open: [menu], focus: command });
    await webkit.press('Escape');
    await until(webkit, { open: [], focus: `${menu}-title` });
    expect(await webkit.takeProblems()).toEqual([]);
  });
}
