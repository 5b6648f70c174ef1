// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Lighthouse on the built page, as it judges a phone (its mobile
// emulation, with its simulated slow network and processor): accessibility
// and best practices at 100, performance at 95 or more. (Its score for
// search engines is said, not held to.)
import lighthouse from 'lighthouse';
import { createServer } from 'node:net';
import { chromium } from '@playwright/test';
import { test, expect } from './site.mjs';

const freePort = () => new Promise((resolve) => {
  const server = createServer().listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

test('Lighthouse', async ({ site }, testInfo) => {
  test.setTimeout(180_000);
  const port = await freePort();
  const launch = testInfo.project.use.launchOptions;
  const browser = await chromium.launch({ ...launch, args: [...launch.args, `--remote-debugging-port=${port}`] });
  try {
    const { lhr } = await lighthouse(site.url, {
      port, logLevel: 'error', output: 'json', onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
    });
    const scores = Object.fromEntries(Object.entries(lhr.categories).map(([id, c]) => [id, Math.round(c.score * 100)]));
    // What fell short, to say so.
    const short = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative'
      && a.scoreDisplayMode !== 'notApplicable' && a.scoreDisplayMode !== 'manual').map((a) => `${a.id} ${a.score}`);
    console.log('Lighthouse', lhr.lighthouseVersion, JSON.stringify(scores), 'first contentful paint',
      lhr.audits['first-contentful-paint'].displayValue, 'short of full marks:', short.join(', ') || 'nothing');
    expect(lhr.runtimeError).toBeUndefined();
    expect(scores.accessibility).toBe(100);
    expect(scores['best-practices']).toBe(100);
    expect(scores.performance).toBeGreaterThanOrEqual(95);
  } finally {
    await browser.close();
  }
});
