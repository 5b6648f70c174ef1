// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How the page's coloured texts look, as the desktop judges its own: by
// the contrast ratio of the Web Content Accessibility Guidelines. `looks`
// runs in the page; `readsAsTheDesktopMeans` holds what it gave to the
// desktop's rules, with the expect of the check that asks.

export function looks() {
  const rgb = (c) => c.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
  const luminance = (c) => {
    const [r, g, b] = rgb(c).map((v) => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (a, b) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  // The background a text is drawn on: its own, or the nearest one behind it.
  const background = (e) => {
    for (let n = e; n; n = n.parentElement) {
      const c = getComputedStyle(n).backgroundColor;
      if (!/rgba\(.*, 0\)$/.test(c) && c !== 'transparent') return c;
    }
    return 'rgb(255, 255, 255)';
  };
  const look = (selector) => {
    const e = document.querySelector(selector);
    const text = getComputedStyle(e).color;
    const on = background(e);
    return { text, on, ratio: ratio(text, on), blue: rgb(text)[2] === 255 && rgb(text)[0] === rgb(text)[1] };
  };
  return {
    caption: look('[data-control="Label14"]'),
    given: look('[data-control="Combo4"]'),
    result: look('[data-control="Text1(0)"]'),
    typed: look('[data-control="Combo1"]'),
    page: look('body'),
    dark: matchMedia('(prefers-color-scheme: dark)').matches,
  };
}

export function readsAsTheDesktopMeans(expect, l, dark) {
  expect(l.dark).toBe(dark);
  // The blue of the captions and of the given value: pure blue where it
  // reads, else a blue mixed towards white until it reads well.
  for (const blue of [l.caption, l.given]) {
    expect(blue.blue).toBe(true);
    expect(blue.ratio).toBeGreaterThanOrEqual(4.5);
    if (blue.text !== 'rgb(0, 0, 255)') expect(blue.ratio).toBeGreaterThanOrEqual(7);
  }
  expect(l.caption.text === 'rgb(0, 0, 255)').toBe(!dark);
  // The results: greyed, visibly nearer their background than typed text,
  // and yet reading well.
  expect(l.result.ratio).toBeGreaterThanOrEqual(7);
  expect(l.typed.ratio).toBeGreaterThanOrEqual(1.5 * l.result.ratio - 10);
  expect(l.result.ratio).toBeLessThan(l.typed.ratio);
  expect(l.page.ratio).toBeGreaterThanOrEqual(7);
}
