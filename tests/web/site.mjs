// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the page's checks share: the page served as a static host serves
// it (web/tools/serve.py, on a free port of 127.0.0.1), a fresh browser
// context for each check, and the names of the window models' controls.
import { test as base, expect } from '@playwright/test';
import { spawn } from 'node:child_process';
import { once } from 'node:events';

export { expect };

// Starts a server of the page's folder; resolves to its address and a way
// to stop it.
export async function serve(folder = process.env.DORVASK_PAGE) {
  const server = spawn(process.env.DORVASK_PYTHON || '/usr/bin/python3', [process.env.DORVASK_SERVE, folder, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const [line] = await once(server.stdout, 'data');
  const url = String(line).trim();
  return {
    url,
    async stop() {
      if (server.exitCode === null) {
        server.kill();
        await once(server, 'exit');
      }
    },
  };
}

export const test = base.extend({
  // One server for all the checks of a file.
  site: [async ({}, use) => {
    const site = await serve();
    await use(site);
    await site.stop();
  }, { scope: 'worker' }],
  // Every request that leaves the page's own folder fails the check.
  page: async ({ page, site }, use) => {
    const foreign = [];
    page.on('request', (r) => {
      if (!r.url().startsWith(site.url)) foreign.push(r.url());
    });
    const problems = [];
    page.on('console', (m) => {
      if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`);
    });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    await use(page);
    expect(foreign, 'requests outside the page\'s folder').toEqual([]);
    expect(problems, 'what the page said on its console').toEqual([]);
  },
});

// Opens the page and waits until the first table is on show.
export async function openPage(page, site) {
  await page.goto(site.url);
  await page.locator('html[data-ready]').waitFor();
}

// The decimal separator of a browser language, as the page reads it.
export function separatorOf(locale) {
  return new Intl.NumberFormat(locale).formatToParts(1.5).find((p) => p.type === 'decimal').value;
}
