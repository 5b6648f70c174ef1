// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a screen reader gets from the page: Chromium's accessibility tree,
// in which every control, group, cell, menu and dialog has the name that
// the desktop gives it, in either mode.
import { test, expect, largeText, openContext, openPage } from './site.mjs';
import { contract, loadModels } from './model.mjs';

const models = await loadModels();
const { gears: GEARS, speedTime: SPEED_TIME } = contract.windows;

// The role that each kind of control has in the tree.
const ROLES = { group: 'group', option: 'radio', typedList: 'combobox', list: 'combobox', field: 'textbox',
  cell: 'textbox', picture: 'image' };

// The name and role of one element, as Chromium's accessibility tree has them.
async function heard(cdp, selector) {
  const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  if (!nodeId) return { role: '(no element)', name: '' };
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  const node = nodes.find((n) => !n.ignored) ?? nodes[0];
  return { role: node.ignored ? '(ignored)' : node.role?.value, name: node.name?.value ?? '' };
}

// Every control of a window with a role in the tree, and what the desktop
// calls it: its accessible name, or its caption.
function wanted(controls) {
  return controls.filter((c) => ROLES[c.kind])
    .map((c) => ({ control: c.name, role: ROLES[c.kind], name: (c.accessibleName || c.text).trim() }));
}

async function heardControls(cdp, controls, root) {
  const out = [];
  for (const { control } of controls) {
    out.push({ control, ...await heard(cdp, `${root} [data-control="${control}"]`) });
  }
  return out;
}

test('every control of the main window has its desktop name, in either mode', async ({ page, site }) => {
  await openPage(page, site);
  const cdp = await page.context().newCDPSession(page);
  const cadence = wanted(models(GEARS));
  expect(cadence.length).toBeGreaterThan(40);
  await expect.poll(() => heardControls(cdp, cadence, '#frmDorvask')).toEqual(cadence);
  // A few as the desktop's own tests hear them.
  await expect.poll(() => heard(cdp, '[data-control="Text1(7)"]')).toEqual({ role: 'textbox', name: 'Скорость, км/ч, звезда 8' });
  await expect.poll(() => heard(cdp, '[data-control="Combo6(2)"]')).toEqual({ role: 'combobox', name: 'Число зубьев, звезда 3' });
  await expect.poll(() => heard(cdp, '[data-control="Combo4"]')).toEqual({ role: 'combobox', name: 'Частота педалирования, об/мин' });

  await page.locator('[data-control="Option2"]').click();
  const speed = wanted(models(GEARS, ',', (x) => x.clicked(models(GEARS).find((c) => c.name === 'Option2').id)));
  await expect.poll(() => heardControls(cdp, speed, '#frmDorvask')).toEqual(speed);
  await expect.poll(() => heard(cdp, '[data-control="Text1(7)"]')).toEqual({ role: 'textbox', name: 'Каденс, об/мин, звезда 8' });
  await expect.poll(() => heard(cdp, '[data-control="Combo4"]')).toEqual({ role: 'combobox', name: 'Скорость, км/ч' });

  // The grid is a table named by its frame, its rows by the sprocket.
  await expect.poll(() => heard(cdp, '#grid')).toEqual({ role: 'table', name: 'Задние звёзды' });
  await expect.poll(() => heard(cdp, '[data-control="Label6"]')).toEqual({ role: 'rowheader', name: '1' });
  await expect.poll(() => heard(cdp, '[data-control="Label14"]')).toEqual({ role: 'columnheader', name: 'Каденс, об/мин' });
});

test('the menus, the speed/time window and the About box are heard by name', async ({ page, site }) => {
  await openPage(page, site);
  const cdp = await page.context().newCDPSession(page);
  await expect.poll(() => heard(cdp, '#menuBar')).toEqual({ role: 'menubar', name: 'Главное меню' });
  await expect.poll(() => heard(cdp, '#mnuRash-title')).toEqual({ role: 'menuitem', name: 'Расчёты' });
  await expect.poll(() => heard(cdp, '#mnuHelp-title')).toEqual({ role: 'menuitem', name: 'Помощь' });

  await page.locator('#mnuRash-title').click();
  await expect.poll(() => heard(cdp, '#mnuRash')).toEqual({ role: 'menu', name: 'Расчёты' });
  await expect.poll(() => heard(cdp, '#mnuST')).toEqual({ role: 'menuitem', name: 'Скорость/время' });
  await page.locator('#mnuST').click();
  // No caption on show, yet heard by the command that opened it.
  await expect.poll(() => heard(cdp, '#frmST')).toEqual({ role: 'dialog', name: 'Скорость/время' });
  const speedTime = wanted(models(SPEED_TIME));
  expect(speedTime.length).toBe(5);
  await expect.poll(() => heardControls(cdp, speedTime, '#frmST')).toEqual(speedTime);
  await expect.poll(() => heard(cdp, '#frmST .close')).toEqual({ role: 'button', name: 'Закрыть' });
  await page.keyboard.press('Escape');

  await page.locator('#mnuHelp-title').click();
  await expect.poll(() => heard(cdp, '#mnuHelp')).toEqual({ role: 'menu', name: 'Помощь' });
  await expect.poll(() => heard(cdp, '#mnuAbout')).toEqual({ role: 'menuitem', name: 'О программе' });
  await page.locator('#mnuAbout').click();
  await expect.poll(() => heard(cdp, '#aboutBox')).toEqual({ role: 'dialog', name: 'Dorvask' });
});

test('nothing that a screen reader meets is nameless', async ({ page, site }) => {
  await openPage(page, site);
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const needsName = new Set(['button', 'checkbox', 'combobox', 'dialog', 'group', 'image', 'listbox', 'menu',
    'menubar', 'menuitem', 'radio', 'table', 'textbox', 'main']);
  const nameless = nodes.filter((n) => !n.ignored && needsName.has(n.role?.value) && !(n.name?.value ?? '').trim())
    .map((n) => n.role.value);
  expect(nameless).toEqual([]);
});

// The sprocket grid as a screen reader reads it from the tree: the header
// row's cells over each row's cells in the same order, corner cell and all.
async function gridColumns(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const children = (n) => (n.childIds ?? []).map((id) => byId.get(id)).filter(Boolean)
    .flatMap((c) => (c.ignored ? children(c) : [c]));
  const table = nodes.find((n) => !n.ignored && n.role?.value === 'table');
  const rows = [];
  const collect = (n) => {
    for (const c of children(n)) {
      if (c.role?.value === 'row') rows.push(c);
      else if (c.role?.value === 'rowgroup') collect(c);
    }
  };
  collect(table);
  const cells = (row) => children(row).filter((c) => ['cell', 'gridcell', 'columnheader', 'rowheader'].includes(c.role?.value));
  const [header, ...body] = rows;
  const headers = cells(header).map((c) => `${c.role.value} ${c.name?.value ?? ''}`.trim());
  return { headers, rows: body.map((row) => cells(row).map((c, k) => `${c.role.value} ${c.name?.value ?? ''} under ${headers[k] ?? 'nothing'}`)) };
}

for (const [arrangement, viewport, text] of [['two blocks of five, on a wide screen', { width: 1280, height: 800 }, null],
  ['ten rows, on a phone', { width: 360, height: 740 }, null],
  ['two lines a sprocket, on a phone with text at 200 %', { width: 360, height: 740 }, largeText]]) {
  test(`every cell of the grid is heard under its column's header: ${arrangement}`, async ({ browser, site }) => {
    const { context, page, watched } = await openContext(browser, site, { viewport });
    if (text) await context.addInitScript(text);
    await openPage(page, site);
    const cdp = await context.newCDPSession(page);
    const text1 = (name) => models(GEARS).find((c) => c.name === name).text.trim();
    const columns = ['cell', `columnheader ${text1('Label1')}`, `columnheader ${text1('Label14')}`, `columnheader ${text1('Label16')}`];
    const { headers, rows } = await gridColumns(cdp);
    expect(headers).toEqual(columns);
    expect(rows).toHaveLength(10);
    for (const [j, cells] of rows.entries()) {
      expect(cells.map((c) => c.replace(/^(\w+) .* under /, '$1 under '))).toEqual(
        ['rowheader under cell', ...columns.slice(1).map((h) => `cell under ${h}`)]);
      expect(cells[0]).toBe(`rowheader ${j + 1} under cell`);
    }
    watched.check();
    await context.close();
  });
}
