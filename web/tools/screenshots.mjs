// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The README's pictures of the page: on a phone and on a wide screen, in
// Russian, drawn by Debian's Chromium from a build's page.
// Usage: node web/tools/screenshots.mjs BUILD_DIR OUTPUT_DIR
//   (with the page's test tools installed, tests/web/install.sh)
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const [build, output] = process.argv.slice(2).map((p) => resolve(p));
const here = fileURLToPath(new URL('.', import.meta.url));
const { chromium } = createRequire(join(build, 'web/tests/package.json'))('@playwright/test');
const server = spawn('/usr/bin/python3', [join(here, 'serve.py'), join(build, 'web/page'), '0'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
const url = String((await once(server.stdout, 'data'))[0]).trim();
const browser = await chromium.launch({
  executablePath: process.env.DORVASK_CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
for (const [name, viewport, scale, full] of [['web-phone', { width: 360, height: 740 }, 2, true],
  ['web-wide', { width: 1000, height: 660 }, 1, false]]) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, locale: 'ru-RU', colorScheme: 'light' });
  const page = await context.newPage();
  await page.goto(url);
  await page.locator('html[data-ready]').waitFor();
  await page.locator('[data-control="Combo4"]').blur();
  await page.screenshot({ path: join(output, `${name}.png`), fullPage: full });
  await context.close();
}
await browser.close();
server.kill();
