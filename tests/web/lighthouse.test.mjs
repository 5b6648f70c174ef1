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

// Its figures for speed move from run to run with whatever else the machine
// does, so the page is judged, as Lighthouse's makers advise, by the
// median of several runs; accessibility and best practices never move.
const RUNS = 3;

// Lighthouse slows the processor four times to stand for a phone of the
// middle class, calibrated on a fast desktop (its benchmark index 1500 to
// 2000); a machine whose cores are busy scores lower (700 on two busy
// cores) and, slowed four times, stands for a far slower phone. As its
// makers advise, the slowdown is calibrated to the index that the run
// before measured, so that every run stands for the same phone: never
// more than four times, never less than once.
const CALIBRATED_ON = 1500;
const slowdown = (benchmarkIndex) => Math.min(4, Math.max(1, 4 * benchmarkIndex / CALIBRATED_ON));

test('Lighthouse', async ({ site }, testInfo) => {
  test.setTimeout(300_000);
  const port = await freePort();
  const launch = testInfo.project.use.launchOptions;
  const browser = await chromium.launch({ ...launch, args: [...launch.args, `--remote-debugging-port=${port}`] });
  try {
    const runs = [];
    let multiplier = 4;
    for (let i = 0; i < RUNS; i++) {
      const { lhr } = await lighthouse(site.url, {
        port, logLevel: 'error', output: 'json', onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
      }, { extends: 'lighthouse:default', settings: { throttling: { cpuSlowdownMultiplier: multiplier } } });
      expect(lhr.runtimeError).toBeUndefined();
      const scores = Object.fromEntries(Object.entries(lhr.categories).map(([id, c]) => [id, Math.round(c.score * 100)]));
      // What fell short, to say so.
      const short = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative'
        && a.scoreDisplayMode !== 'notApplicable' && a.scoreDisplayMode !== 'manual').map((a) => `${a.id} ${a.score}`);
      const index = lhr.environment.benchmarkIndex;
      console.log('Lighthouse', lhr.lighthouseVersion, JSON.stringify(scores), `benchmark index ${Math.round(index)},`,
        `processor slowed ${multiplier.toFixed(2)} times; first contentful paint`,
        lhr.audits['first-contentful-paint'].displayValue, 'short of full marks:', short.join(', ') || 'nothing');
      runs.push(scores);
      multiplier = slowdown(index);
    }
    const median = (id) => runs.map((r) => r[id]).sort((a, b) => a - b)[Math.floor(RUNS / 2)];
    console.log('Lighthouse, the median of', RUNS, 'runs:', JSON.stringify(Object.fromEntries(
      ['performance', 'accessibility', 'best-practices', 'seo'].map((id) => [id, median(id)]))));
    expect(median('accessibility')).toBe(100);
    expect(median('best-practices')).toBe(100);
    expect(median('performance')).toBeGreaterThanOrEqual(95);
    for (const r of runs) {
      expect(r.accessibility).toBe(100);
      expect(r['best-practices']).toBe(100);
    }
  } finally {
    await browser.close();
  }
});
