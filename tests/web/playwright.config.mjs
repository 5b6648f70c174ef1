// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's checks in Debian's Chromium, headless: the browser is the one
// on this machine (DORVASK_CHROMIUM, or chromium on the PATH), never one
// that a tool downloads. Run by run.sh, one CTest check a file.
import { defineConfig } from '@playwright/test';

export default defineConfig({
  testDir: '.',
  testMatch: '*.test.mjs',
  outputDir: process.env.DORVASK_WEB_OUTPUT,
  timeout: 60_000,
  fullyParallel: false,
  workers: 1,
  forbidOnly: true,
  retries: 0,
  reporter: [['list']],
  use: {
    browserName: 'chromium',
    launchOptions: {
      executablePath: process.env.DORVASK_CHROMIUM,
      // Chromium's own calls home find a closed network here; none of them
      // is the page's.
      args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--no-first-run', '--disable-quic', '--disable-features=Translate,OptimizationHints,MediaRouter'],
    },
    locale: 'ru-RU',
    timezoneId: 'Europe/Moscow',
  },
});
