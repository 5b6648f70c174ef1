// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The table of cases that the Qt windows are held to (tests/cases), done
// to the page as a person does it, on a wide screen in Russian (a comma)
// and on a phone in English (a point).
import { readFileSync } from 'node:fs';
import { test, expect, openContext, openPage, separatorOf } from './site.mjs';

const table = JSON.parse(readFileSync(process.env.DORVASK_CASES, 'utf8'));

const facts = {
  '{contact1}': process.env.DORVASK_CONTACT_1,
  '{contact2}': process.env.DORVASK_CONTACT_2,
  '{version}': process.env.DORVASK_VERSION,
};

// A control of the open window, by its name.
const control = (root, name) => root.locator(`[data-control="${name}"]`);

async function act(page, root, step) {
  const [verb] = Object.keys(step);
  const target = control(root, step[verb]);
  const text = (step.text ?? '').replaceAll('.', page.separator);
  switch (verb) {
    case 'click':
      await target.click();
      break;
    case 'pick': {
      if (await target.evaluate((e) => e.tagName === 'SELECT')) {
        await target.selectOption({ index: step.entry });
      } else {
        await target.locator('xpath=..').locator('.open').click();
        await page.locator(`#${step[verb]}-list [role="option"]`).nth(step.entry).click();
      }
      break;
    }
    case 'type':
      await target.focus();
      await page.keyboard.press('End');
      await page.keyboard.type(text);
      break;
    case 'replace':
      await target.focus();
      await page.keyboard.press('Control+A');
      await page.keyboard.type(text);
      break;
    case 'paste': {
      const pasted = step.fill ? step.fill.repeat(step.times) : text;
      await page.evaluate((t) => navigator.clipboard.writeText(t), pasted);
      await target.focus();
      await page.keyboard.press('Control+A');
      await page.keyboard.press('Control+V');
      break;
    }
    case 'keys':
      await target.focus();
      await page.keyboard.type(text);
      break;
    case 'backspace':
      await target.focus();
      await page.keyboard.press('End');
      await page.keyboard.press('Backspace');
      break;
    default:
      throw new Error(`a step that the table does not know: ${JSON.stringify(step)}`);
  }
}

// What the open window shows, for the keys that the row asks about, read
// in one go.
async function observe(page, root, row) {
  const asked = {
    texts: Object.keys(row.expect ?? {}),
    items: Object.keys(row.items ?? {}),
    enabled: Object.keys(row.enabled ?? {}),
    checked: Object.keys(row.checked ?? {}),
    caret: Object.keys(row.caret ?? {}),
    selection: Object.keys(row.selection ?? {}),
    focus: 'focus' in row,
  };
  return root.evaluate((window, asked) => {
    const control = (name) => window.querySelector(`[data-control="${name}"]`);
    const textOf = (name) => {
      if (window.id === 'frmDorvask' && (name === 'Text1' || name === 'Text2')) {
        return [...Array(10).keys()].map((j) => control(`${name}(${j})`).value).join(' ');
      }
      const e = control(name);
      if (e.tagName === 'SELECT') return e.options[e.selectedIndex]?.text ?? '';
      if (e.tagName === 'INPUT') return e.value;
      return e.textContent;
    };
    const shown = {};
    for (const name of asked.texts) shown[name] = textOf(name);
    for (const name of asked.items) {
      const e = control(name);
      const entries = e.tagName === 'SELECT' ? [...e.options] : [...document.getElementById(`${e.id}-list`).children];
      shown[`items:${name}`] = entries.map((o) => o.textContent).join(' ');
    }
    for (const name of asked.enabled) shown[`enabled:${name}`] = String(!control(name).disabled);
    for (const name of asked.checked) shown[`checked:${name}`] = String(control(name).checked);
    for (const name of asked.caret) {
      const e = control(name);
      shown[`caret:${name}`] = String(e.selectionDirection === 'backward' ? e.selectionStart : e.selectionEnd);
    }
    for (const name of asked.selection) {
      const e = control(name);
      shown[`selection:${name}`] = `${e.selectionStart} ${e.selectionEnd}`;
    }
    if (asked.focus) shown.focus = document.activeElement?.dataset.control ?? '(none)';
    return shown;
  }, asked);
}

// What the row expects, in the page's separator and with this build's facts.
async function expected(page, row) {
  const out = {};
  const main = page.locator('#frmDorvask');
  const inSpeedTime = row.steps.some((s) => s.open === 'mnuST');
  for (const [name, value] of Object.entries(row.expect ?? {})) {
    const number = inSpeedTime ? name.startsWith('Text')
      : name.startsWith('Text') || await control(main, name).evaluate((e) => e.tagName === 'INPUT');
    out[name] = number ? value.replaceAll('.', page.separator) : value;
  }
  for (const group of ['items', 'enabled', 'checked', 'caret', 'selection']) {
    for (const [name, value] of Object.entries(row[group] ?? {})) {
      out[`${group}:${name}`] = Array.isArray(value) ? value.join(' ') : String(value);
    }
  }
  if ('focus' in row) out.focus = row.focus;
  if (row.about) {
    out.about = row.about.map((line) => line.replace(/\{\w+\}/g, (f) => facts[f])).join('\n');
    out['about title'] = process.env.DORVASK_TITLE;
  }
  return out;
}

async function openCommand(page, command) {
  const menu = await page.locator(`#${command}`).evaluate((e) => e.closest('[role="menu"]').id);
  await page.locator(`#${menu}-title`).click();
  await page.locator(`#${command}`).click();
}

// Each configuration opens the page afresh for every row, in a browser
// context of its own.
for (const [where, options] of [
  ['wide, Russian', { locale: 'ru-RU', viewport: { width: 1024, height: 768 } }],
  ['phone, English', { locale: 'en-US', viewport: { width: 360, height: 740 }, hasTouch: true }],
]) {
  test.describe(where, () => {
    test.describe.configure({ mode: 'serial' });
    let configured;
    let page;
    test.beforeAll(async ({ browser, site }) => {
      configured = await openContext(browser, site, options);
      await configured.context.grantPermissions(['clipboard-read', 'clipboard-write']);
      page = configured.page;
      page.separator = separatorOf(options.locale);
    });
    test.afterAll(() => configured.context.close());
    for (const row of table.cases) {
      test(row.name, async ({ site }) => {
        await openPage(page, site);
        let root = page.locator('#frmDorvask');
        const shown = {};
        for (const step of row.steps) {
          if (step.open === 'mnuST') {
            await openCommand(page, 'mnuST');
            root = page.locator('#frmST');
            await expect(root).toBeVisible();
          } else if (step.open === 'mnuAbout') {
            await openCommand(page, 'mnuAbout');
            const box = page.locator('#aboutBox');
            await expect(box).toBeVisible();
            shown.about = await page.locator('#aboutBox-message').innerText();
            shown['about title'] = await page.locator('#aboutBox-title').innerText();
            await box.getByRole('button').click();
            await expect(box).toBeHidden();
          } else if (step.close) {
            await root.locator('.close').click();
            await expect(root).toBeHidden();
            root = page.locator('#frmDorvask');
          } else {
            await act(page, root, step);
          }
        }
        Object.assign(shown, await observe(page, root, row));
        expect(shown).toEqual(await expected(page, row));
        configured.watched.check();
      });
    }
  });
}

// A reader whose browser speaks the page's language gets the page's own
// separator without the browser being asked: it must be the one the
// browser would give, in every country's Russian.
test('the separator of the page\'s own language is the browser\'s', async ({ page, site }) => {
  await openPage(page, site);
  const { own, browsers } = await page.evaluate(() => ({
    own: document.documentElement.dataset.separator,
    browsers: ['ru', 'ru-RU', 'ru-BY', 'ru-KZ', 'ru-KG', 'ru-MD', 'ru-UA'].map((l) => new Intl.NumberFormat(l)
      .formatToParts(1.5).find((p) => p.type === 'decimal').value),
  }));
  expect(own).toBe(',');
  expect(browsers).toEqual(Array(7).fill(own));
});
