// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the page's checks share: the page served as a static host serves
// it (web/tools/serve.py, on a free port of 127.0.0.1), and a browser
// context in which each check opens the page afresh.
import { test as base, expect } from '@playwright/test';
import { spawn } from 'node:child_process';
import { once } from 'node:events';

export { expect };

// Starts a server of the page's folder (serve.py's options make it another
// kind of host); resolves to its address and a way to stop it.
export async function serve(folder = process.env.DORVASK_PAGE, options = []) {
  const server = spawn(process.env.DORVASK_PYTHON || '/usr/bin/python3',
    [process.env.DORVASK_SERVE, folder, '0', ...options], { stdio: ['ignore', 'pipe', 'inherit'] });
  const [line] = await once(server.stdout, 'data');
  const url = String(line).trim();
  return {
    url,
    async stop() {
      // (Killed, it has a signal and no exit code: stopped once is enough.)
      if (server.exitCode === null && server.signalCode === null) {
        server.kill();
        await once(server, 'exit');
      }
    },
  };
}

// Watches a page for what a check must not see: a request that leaves the
// page's own folder, and anything the page says on its console. check()
// holds the page to it, and starts afresh.
export function watch(page, site) {
  const foreign = [];
  const problems = [];
  page.on('request', (r) => {
    if (!r.url().startsWith(site.url)) foreign.push(r.url());
  });
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  return {
    check() {
      expect(foreign.splice(0), 'requests outside the page\'s folder').toEqual([]);
      expect(problems.splice(0), 'what the page said on its console').toEqual([]);
    },
  };
}

// One browser context with `options` and one page in it, watched, for
// checks that open the page afresh each: a new context for every check
// costs more than all that most of them do.
export async function openContext(browser, site, options = {}) {
  const context = await browser.newContext({ locale: 'ru-RU', ...options });
  const page = await context.newPage();
  return { context, page, watched: watch(page, site) };
}

export const test = base.extend({
  // One server for all the checks of a file.
  site: [async ({}, use) => {
    const site = await serve();
    await use(site);
    await site.stop();
  }, { scope: 'worker' }],
  // One context for all the checks of a file; each check opens the page
  // again (openPage), and is held to what watch() holds it to.
  shared: [async ({ browser, site }, use) => {
    const shared = await openContext(browser, site);
    await use(shared);
    await shared.context.close();
  }, { scope: 'worker' }],
  context: async ({ shared }, use) => use(shared.context),
  page: async ({ shared }, use) => {
    await use(shared.page);
    shared.watched.check();
  },
});

// Opens the page and waits until the first table is on show.
export async function openPage(page, site) {
  await page.goto(site.url);
  await page.locator('html[data-ready]').waitFor();
}

// A phone's text-size setting: the root's text larger (here twice the
// size) from the first layout on, as a reader's style sheet makes it. For
// addInitScript.
export function largeText() {
  const sheet = new CSSStyleSheet();
  sheet.replaceSync('html { font-size: 200% }');
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
}

// The decimal separator of a browser language, as the page reads it.
export function separatorOf(locale) {
  return new Intl.NumberFormat(locale).formatToParts(1.5).find((p) => p.type === 'decimal').value;
}
