// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The table of cases that the models and the Qt windows are held to
// (tests/cases/windows.json), done to the page as a person does it, in any
// engine that engines/driver.mjs drives: each step with the engine's own
// keys and clicks, and what the open window then shows, read in one go.
import { readFileSync } from 'node:fs';
import { waitFor } from './engines/driver.mjs';

export const table = JSON.parse(readFileSync(process.env.DORVASK_CASES, 'utf8'));

const facts = {
  '{contact1}': process.env.DORVASK_CONTACT_1,
  '{contact2}': process.env.DORVASK_CONTACT_2,
  '{version}': process.env.DORVASK_VERSION,
};

const selector = (root, name) => `${root} [data-control="${name}"]`;

// Gives a control the focus unless it has it: a field that has it keeps
// its caret (a script's focus selects a field's whole text in WebKit).
async function focus(browser, css) {
  await browser.evaluate((s) => {
    const e = document.querySelector(s);
    if (document.activeElement !== e) e.focus();
  }, css);
}

// Waits until the open window is the one expected.
async function windowOpen(browser, id, open) {
  const got = await waitFor(browser, ([i, o]) => (document.getElementById(i)?.open ?? false) === o, [id, open], (v) => v);
  if (!got) throw new Error(`${id} did not ${open ? 'open' : 'close'}`);
}

async function openCommand(browser, command) {
  const menu = await browser.evaluate((c) => document.getElementById(c).closest('[role="menu"]').id, command);
  await browser.click(`#${menu}-title`);
  await browser.click(`#${command}`);
}

// A list's entry picked as a person does it from the keyboard: the arrow
// keys on a list that only picks, walking from the entry it shows; on a
// list whose field takes typing, its arrow and then the entry clicked.
async function pick(browser, root, name, entry) {
  const css = selector(root, name);
  const shown = await browser.evaluate((s) => {
    const e = document.querySelector(s);
    return e.tagName === 'SELECT' ? e.selectedIndex : null;
  }, css);
  if (shown === null) {
    await browser.click(`${root} #${name} + .open`);
    await browser.click(`#${name}-list-${entry}`);
    return;
  }
  await focus(browser, css);
  for (let k = shown; k < entry; k++) await browser.press('ArrowDown');
  for (let k = shown; k > entry; k--) await browser.press('ArrowUp');
}

async function act(browser, root, step, separator) {
  const verb = ['click', 'pick', 'type', 'replace', 'paste', 'backspace', 'keys'].find((v) => v in step);
  const css = selector(root, step[verb]);
  const text = (step.text ?? '').replace(/[.,]/g, (c) => (c === '.' ? separator : (separator === ',' ? '.' : ',')));
  switch (verb) {
    case 'click':
      await browser.click(css);
      break;
    case 'pick':
      await pick(browser, root, step[verb], step.entry);
      break;
    case 'type':
      await focus(browser, css);
      await browser.press('End');
      await browser.type(text);
      break;
    case 'keys':
      await focus(browser, css);
      await browser.type(text);
      break;
    case 'replace':
      await focus(browser, css);
      await browser.press('Control+A');
      await browser.type(text);
      break;
    case 'paste':
      await focus(browser, css);
      await browser.press('Control+A');
      await browser.paste(step.fill ? step.fill.repeat(step.times) : text);
      break;
    case 'backspace':
      await focus(browser, css);
      await browser.press('End');
      await browser.press('Backspace');
      break;
    default:
      throw new Error(`a step that the table does not know: ${JSON.stringify(step)}`);
  }
}

// What the open window shows, for the keys that the row asks about.
function look([rootId, asked]) {
  const window = document.getElementById(rootId);
  const control = (name) => window.querySelector(`[data-control="${name}"]`);
  const textOf = (name) => {
    if (rootId === 'frmDorvask' && (name === 'Text1' || name === 'Text2')) {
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
}

// What the row expects, in the separator of the run and with this build's
// facts. `numbers` names the controls of the main window that show numbers.
function expected(row, separator, numbers) {
  const out = {};
  const inSpeedTime = row.steps.some((s) => s.open === 'mnuST');
  const localised = (v) => v.replace(/[.,]/g, (c) => (c === '.' ? separator : (separator === ',' ? '.' : ',')));
  for (const [name, value] of Object.entries(row.expect ?? {})) {
    const number = name.startsWith('Text') || (!inSpeedTime && numbers.includes(name));
    out[name] = number ? localised(value) : value;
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

// Does a row to the page that `browser` has open at `url` (opened afresh
// for it), and gives what it shows beside what the row expects, each
// waited for, within a few seconds, to become what the row expects.
export async function runRow(browser, url, row, separator) {
  await browser.goto(url);
  const ready = await waitFor(browser, () => document.documentElement.dataset.ready !== undefined, undefined, (v) => v, 30_000);
  if (!ready) throw new Error('the page did not start');
  let root = '#frmDorvask';
  const shown = {};
  for (const step of row.steps) {
    if (step.open === 'mnuST') {
      await openCommand(browser, 'mnuST');
      await windowOpen(browser, 'frmST', true);
      root = '#frmST';
    } else if (step.open === 'mnuAbout') {
      await openCommand(browser, 'mnuAbout');
      await windowOpen(browser, 'aboutBox', true);
      Object.assign(shown, await browser.evaluate(() => ({
        about: document.getElementById('aboutBox-message').innerText,
        'about title': document.getElementById('aboutBox-title').innerText,
      })));
      await browser.click('#aboutBox button');
      await windowOpen(browser, 'aboutBox', false);
    } else if (step.close) {
      await browser.click(`${root} .close`);
      await windowOpen(browser, 'frmST', false);
      root = '#frmDorvask';
    } else {
      await act(browser, root, step, separator);
    }
  }
  const asked = {
    texts: Object.keys(row.expect ?? {}),
    items: Object.keys(row.items ?? {}),
    enabled: Object.keys(row.enabled ?? {}),
    checked: Object.keys(row.checked ?? {}),
    caret: Object.keys(row.caret ?? {}),
    selection: Object.keys(row.selection ?? {}),
    focus: 'focus' in row,
  };
  const numbers = await browser.evaluate(() => [...document.querySelectorAll('#frmDorvask input[type="text"]')]
    .map((e) => e.dataset.control));
  const wanted = expected(row, separator, numbers);
  const canonical = (o) => JSON.stringify(Object.entries(o).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
  const got = await waitFor(browser, look, [root.slice(1), asked], (g) => canonical({ ...g, ...shown }) === canonical(wanted));
  return { shown: { ...got, ...shown }, wanted };
}
