// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// One walk, two front ends: a seeded random sequence of a person's
// actions, done to the Qt windows (walk_qt, offscreen, through the same
// events as the Qt suite) and to the page (in an engine of
// engines/driver.mjs, with the engine's own keys and clicks), and after
// every action all that the open window shows compared: every control's
// text, which control has the focus, and the caret and the selection in
// the field it is in. A divergence is cut down to the shortest sequence
// that still shows it.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { waitFor } from './engines/driver.mjs';

// A small, fast generator of numbers: the same seed, the same walk.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const TYPED = ['Combo1', 'Combo4', 'Text3', 'Text1', 'Text2', 'Text3', 'Text4'];
const LISTS = ['Combo2', ...[...Array(10).keys()].map((j) => `Combo6(${j})`)];

const FIELD_KEYS = ['Backspace', 'Delete', 'Home', 'End', 'ArrowLeft', 'ArrowRight', 'Shift+ArrowLeft',
  'Shift+ArrowRight', 'Shift+Home', 'Shift+End', 'Control+A'];
const FIRST_STOPS = ['Combo4', 'Text1'];
const LAST_STOPS = ['Combo1', 'Text4'];

// Where an action is done in a walk: a key that edits only in a field,
// the arrows that pick only on a list that picks or on an option, a paste
// only into a field. Left out, as what the two front ends answer
// differently on purpose:
// - a point typed by a key: the page types the comma for it on a Russian
//   page, for phones' keypads, and the desktop eats it back;
// - Tab at the window's last stop and Shift+Tab at its first: the
//   desktop's window goes round to its other end, the page goes on to the
//   browser, so that the keyboard is never trapped in the page.
// A sequence that a walk cut short is held to the same.
function allowed(action, shown) {
  const inField = shown.selection.length > 0;
  const main = shown.window === 'frmDorvask';
  if ('char' in action) return inField && action.char !== '.';
  if ('paste' in action) return inField;
  if ('pick' in action || 'click' in action || 'open' in action) return main;
  if ('close' in action) return !main;
  if (action.key === 'Tab') return !LAST_STOPS.includes(shown.focus);
  if (action.key === 'Shift+Tab') return !FIRST_STOPS.includes(shown.focus);
  if (action.key === 'ArrowDown' || action.key === 'ArrowUp') {
    return LISTS.includes(shown.focus) || shown.focus === 'Option1' || shown.focus === 'Option2';
  }
  return FIELD_KEYS.includes(action.key) && inField;
}

// The next action, chosen by `r` for the window as `shown` describes it.
function nextAction(r, shown) {
  for (;;) {
    const action = anyAction(r, shown);
    if (allowed(action, shown)) return action;
  }
}

function anyAction(r, shown) {
  const pickOne = (xs) => xs[Math.floor(r() * xs.length)];
  const inField = shown.selection.length > 0;
  const onList = LISTS.includes(shown.focus);
  const onOption = shown.focus === 'Option1' || shown.focus === 'Option2';
  const main = shown.window === 'frmDorvask';
  const choices = [
    [inField ? 30 : 0, () => ({ char: pickOne('0123456789012345,-ax') })],
    [inField ? 14 : 0, () => ({ key: pickOne(FIELD_KEYS) })],
    [10, () => ({ key: pickOne(['Tab', 'Tab', 'Shift+Tab']) })],
    [onList || onOption ? 12 : 0, () => ({ key: pickOne(['ArrowDown', 'ArrowUp']) })],
    [inField ? 3 : 0, () => ({ paste: pickOne(['12', '3,5', '-7', 'ab', '44', '0', ' 5', '9,99']) })],
    [inField ? 1 : 0, () => {
      const length = 50 + Math.floor(r() * 1500);
      let text = '';
      for (let i = 0; i < length; i++) text += pickOne('1234567890,x');
      return { paste: text };
    }],
    [main ? 4 : 0, () => {
      const name = pickOne(['Combo1', 'Combo4']);
      return { pick: name, entry: Math.floor(r() * (name === 'Combo1' ? 15 : 5)) };
    }],
    [main ? 3 : 0, () => ({ click: pickOne(['Option1', 'Option2']) })],
    [main ? 1.5 : 0, () => ({ open: true })],
    [main ? 0 : 2.5, () => ({ close: true })],
  ];
  const total = choices.reduce((sum, [w]) => sum + w, 0);
  let at = r() * total;
  for (const [w, make] of choices) {
    if ((at -= w) < 0) return make();
  }
  return { key: 'Tab' };
}

// The Qt windows, in a process of their own that answers each action.
export class QtSide {
  constructor(program) {
    this.process = spawn(program, [], {
      stdio: ['pipe', 'pipe', 'inherit'],
      env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', LC_ALL: 'ru_RU.UTF-8', LANG: 'ru_RU.UTF-8' },
    });
    this.lines = createInterface({ input: this.process.stdout })[Symbol.asyncIterator]();
  }

  async do(action) {
    this.process.stdin.write(`${JSON.stringify(action)}\n`);
    const { value, done } = await this.lines.next();
    if (done) throw new Error('walk_qt ended');
    return JSON.parse(value);
  }

  async close() {
    this.process.stdin.end();
    if (this.process.exitCode === null) await new Promise((resolve) => this.process.once('exit', resolve));
  }
}

// What the page's open window shows, in the shape that walk_qt gives.
function pageShows() {
  const dialog = document.querySelector('dialog#frmST[open]');
  const root = dialog ?? document.getElementById('frmDorvask');
  const texts = {};
  const items = {};
  const enabled = {};
  const checked = {};
  for (const e of root.querySelectorAll('[data-control]')) {
    const name = e.dataset.control;
    switch (Number(e.dataset.kind)) {
      case 1: texts[name] = e.textContent; break;
      case 2: checked[name] = e.checked; break;
      case 3: {
        texts[name] = e.value;
        items[name] = [...document.getElementById(`${e.id}-list`).children].map((o) => o.textContent).join(' ');
        break;
      }
      case 4: {
        texts[name] = e.options[e.selectedIndex]?.text ?? '';
        items[name] = [...e.options].map((o) => o.text).join(' ');
        break;
      }
      case 5: case 6: texts[name] = e.value; enabled[name] = !e.disabled; break;
      default:
    }
  }
  const active = document.activeElement;
  const focus = active && root.contains(active) && active.dataset.control ? active.dataset.control : '';
  let selection = [];
  if (focus && active.tagName === 'INPUT' && active.type === 'text') {
    const { selectionStart: s, selectionEnd: e } = active;
    selection = s === e ? [s, s, 'none'] : [s, e, active.selectionDirection === 'backward' ? 'backward' : 'forward'];
  }
  return { window: dialog ? 'frmST' : 'frmDorvask', focus, texts, items, enabled, checked, selection };
}

// The page, opened afresh in `browser` for every sequence.
export class PageSide {
  constructor(browser, url) {
    this.browser = browser;
    this.url = url;
  }

  async reset() {
    await this.browser.goto(this.url);
    const ready = await waitFor(this.browser, () => document.documentElement.dataset.ready !== undefined, undefined, (v) => v, 30_000);
    if (!ready) throw new Error('the page did not start');
  }

  async do(action) {
    const b = this.browser;
    const shown = await b.evaluate(pageShows);
    if ('char' in action) await b.type(action.char);
    else if ('key' in action) await b.press(action.key);
    else if ('paste' in action) {
      if (shown.selection.length) await b.paste(action.paste);
    } else if ('pick' in action) {
      if (shown.window === 'frmDorvask') {
        await b.click(`#${action.pick} + .open`);
        await b.click(`#${action.pick}-list-${action.entry}`);
      }
    } else if ('click' in action) {
      if (shown.window === 'frmDorvask') await b.click(`#frmDorvask [data-control="${action.click}"]`);
    } else if ('open' in action) {
      if (shown.window === 'frmDorvask') {
        await b.click('#mnuRash-title');
        await b.click('#mnuST');
      }
    } else if ('close' in action) {
      if (shown.window === 'frmST') await b.click('#frmST .close');
    }
  }

  // What it shows once it shows `wanted`, or after `patience` ms what it
  // shows.
  async shows(wanted, patience = 2000) {
    return waitFor(this.browser, pageShows, undefined, (got) => differences(wanted, got).length === 0, patience);
  }
}

function differences(qt, page) {
  const out = [];
  for (const key of ['window', 'focus', 'selection']) {
    if (JSON.stringify(qt[key]) !== JSON.stringify(page[key])) out.push(`${key}: Qt ${JSON.stringify(qt[key])}, page ${JSON.stringify(page[key])}`);
  }
  for (const group of ['texts', 'items', 'enabled', 'checked']) {
    const names = new Set([...Object.keys(qt[group]), ...Object.keys(page[group])]);
    for (const name of names) {
      if (JSON.stringify(qt[group][name]) !== JSON.stringify(page[group][name])) {
        out.push(`${group} ${name}: Qt ${JSON.stringify(qt[group][name])}, page ${JSON.stringify(page[group][name])}`);
      }
    }
  }
  return out;
}

// Does `actions` to both from a fresh start; gives the first step after
// which they differ and how, or null.
async function replay(qt, page, actions, patience = 2000) {
  let shown = await qt.do({ reset: true });
  await page.reset();
  const start = differences(shown, await page.shows(shown, patience));
  if (start.length) return { step: -1, diff: start };
  for (let i = 0; i < actions.length; i++) {
    // A sequence cut short may put an action where a walk never does it.
    if (!allowed(actions[i], shown)) return null;
    const q = await qt.do(actions[i]);
    shown = q;
    await page.do(actions[i]);
    const p = await page.shows(q, patience);
    const diff = differences(q, p);
    if (diff.length) return { step: i, diff };
  }
  return null;
}

// The shortest sequence that still shows a divergence, as far as a few
// dozen tries find it: ever smaller pieces left out while it shows (delta
// debugging), the sequence cut after the step where it shows each time.
// Each try waits less for the page than the walk does: the divergence is
// there already.
async function shortest(qt, page, actions, budget = { tries: 60, until: Date.now() + 90_000 }) {
  let current = actions;
  let size = Math.max(1, Math.floor(current.length / 2));
  while (size >= 1 && budget.tries > 0 && Date.now() < budget.until) {
    let cut = false;
    for (let start = 0; start < current.length && budget.tries > 0 && Date.now() < budget.until; start += size) {
      const candidate = [...current.slice(0, start), ...current.slice(start + size)];
      if (!candidate.length) continue;
      budget.tries -= 1;
      const found = await replay(qt, page, candidate, 500);
      if (found) {
        current = candidate.slice(0, found.step + 1);
        cut = true;
        break;
      }
    }
    if (!cut) size = size === 1 ? 0 : Math.floor(size / 2);
    else size = Math.min(size, Math.max(1, Math.floor(current.length / 2)));
  }
  return { actions: current, ...(await replay(qt, page, current)) };
}

// One seeded walk of `length` actions. Gives null where the two front ends
// agreed at every step, or the divergence cut down to its shortest.
export async function walk(qt, page, seed, length) {
  const r = random(seed);
  await page.reset();
  let shown = await qt.do({ reset: true });
  // Both start alike, or there is nothing to walk.
  const start = differences(shown, await page.shows(shown));
  if (start.length) return { seed, step: -1, diff: start, actions: [] };
  const done = [];
  for (let i = 0; i < length; i++) {
    const action = nextAction(r, shown);
    done.push(action);
    shown = await qt.do(action);
    await page.do(action);
    const p = await page.shows(shown);
    const diff = differences(shown, p);
    if (diff.length) {
      const cut = await shortest(qt, page, done);
      // (Cut short, it may show another divergence, or none where the
      // page was only slow: the walk's own is said then.)
      return cut.diff ? { seed, ...cut } : { seed, step: i, diff, actions: done };
    }
  }
  return null;
}
