// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// One way of driving the page in each browser engine that Debian has, for
// the checks that every engine runs (the table of cases, the walk, the
// schemes, a phone's width, offline):
//   chromium  Debian's chromium,        through Playwright (the DevTools protocol)
//   firefox   Debian's firefox-esr,     through puppeteer-core (WebDriver BiDi)
//   webkit    WebKitGTK's MiniBrowser,  through WebKitWebDriver (W3C WebDriver), on a display of its own
//   wpe       WPE WebKit's cog,         through WPEWebDriver (W3C WebDriver), headless
// Every key, click and paste is the engine's own input, as a person's is;
// key names are Playwright's ('Backspace', 'Shift+ArrowLeft', 'Control+A').
// No browser is downloaded: each is the one on this machine.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, request as httpRequest } from 'node:http';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { ELEMENT, WebDriverClient } from './webdriver.mjs';

const require = createRequire(import.meta.url);
const isRoot = process.getuid?.() === 0;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Where the engines' own helpers are made (a locale this machine lacks, a
// library for WPE): under the build folder.
const CACHE = process.env.DORVASK_ENGINE_CACHE ?? join(process.env.DORVASK_WEB_OUTPUT ?? '/tmp', 'engine-cache');

// The program each engine needs, and where it is looked for; a missing one
// makes the engine's checks say so and skip (run.sh).
export function missingFor(engine) {
  const needs = {
    chromium: [process.env.DORVASK_CHROMIUM ?? 'chromium'],
    firefox: [process.env.DORVASK_FIREFOX ?? 'firefox-esr'],
    webkit: ['WebKitWebDriver', 'Xvfb', miniBrowser() ?? 'MiniBrowser'],
    wpe: ['WPEWebDriver', 'cog'],
  }[engine];
  return needs.filter((program) => {
    if (program.startsWith('/')) return !existsSync(program);
    try {
      execFileSync('sh', ['-c', `command -v "${program}"`], { stdio: 'ignore' });
      return false;
    } catch {
      return true;
    }
  });
}

function miniBrowser() {
  for (const lib of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']) {
    if (!existsSync(lib)) continue;
    for (const dir of readdirSync(lib).filter((d) => d.startsWith('webkit2gtk-'))) {
      if (existsSync(join(lib, dir, 'MiniBrowser'))) return join(lib, dir, 'MiniBrowser');
    }
  }
  return null;
}

// What the page says on its console and the errors it throws, for the
// engines whose drivers pass none of it on (both WebKits): it is kept in
// the page and read back.
const RECORDER = `(() => {
  if (window.__pageProblems) return;
  const list = window.__pageProblems = [];
  addEventListener('error', (e) => list.push('page error: ' + e.message));
  addEventListener('unhandledrejection', (e) => list.push('page error: ' + (e.reason && e.reason.message || e.reason)));
  for (const level of ['error', 'warn']) {
    const original = console[level];
    console[level] = function (...args) { list.push('console ' + level + ': ' + args.join(' ')); return original.apply(this, args); };
  }
})();`;

const WD_KEYS = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Escape: '\uE00C', Space: ' ', End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Delete: '\uE017', Meta: '\uE03D',
};

// 'Shift+ArrowLeft' → the modifiers and the key; 'Control+A' is the A key
// without Shift.
function parseKey(combo) {
  const parts = combo.length > 1 ? combo.split(/\+(?!$)/) : [combo];
  let key = parts.pop();
  if (key.length === 1 && /[A-Z]/.test(key) && !parts.includes('Shift')) key = key.toLowerCase();
  return { modifiers: parts, key };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A process and its own children (it runs in a group of its own) ended.
function end(process_, group = false) {
  const signal = (s) => {
    try {
      if (group) process.kill(-process_.pid, s);
      else process_.kill(s);
    } catch { /* gone already */ }
  };
  return new Promise((resolve) => {
    if (!process_ || process_.exitCode !== null || process_.signalCode !== null) {
      if (process_ && group) signal('SIGKILL');
      resolve();
      return;
    }
    const kill = setTimeout(() => signal('SIGKILL'), 3000);
    process_.once('exit', () => {
      clearTimeout(kill);
      if (group) signal('SIGKILL');
      resolve();
    });
    signal('SIGTERM');
  });
}

// An X display of its own (Xvfb picks a free number and says it on fd 3).
async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let said = '';
  xvfb.stderr.on('data', (d) => { said += d; });
  const display = await new Promise((resolve, reject) => {
    let number = '';
    const late = setTimeout(() => reject(new Error(`Xvfb did not start within 10 s: ${said}`)), 10_000);
    xvfb.stdio[3].on('data', (d) => {
      number += d;
      if (number.includes('\n')) {
        clearTimeout(late);
        resolve(`:${number.trim()}`);
      }
    });
    xvfb.once('exit', (code) => {
      clearTimeout(late);
      reject(new Error(`Xvfb ended (${code}): ${said}`));
    });
  });
  return { process: xvfb, display };
}

// The environment in which an engine speaks `locale`: its glibc locale
// (made under the cache where this machine lacks it: WebKit falls back to
// en-US without one).
function localeEnvironment(locale) {
  const [language, country] = locale.split('-');
  const name = `${language}_${(country ?? language).toUpperCase()}`;
  const environment = { ...process.env, LANG: `${name}.UTF-8`, LANGUAGE: name };
  delete environment.LC_ALL;
  delete environment.LC_MESSAGES;
  delete environment.LC_CTYPE;
  let installed = [];
  try {
    installed = execFileSync('locale', ['-a']).toString().toLowerCase().split('\n');
  } catch { /* no locale tool */ }
  if (installed.includes(`${name.toLowerCase()}.utf8`)) return environment;
  const folder = join(CACHE, 'locales', `${name}.UTF-8`);
  if (!existsSync(join(folder, 'LC_CTYPE'))) {
    mkdirSync(join(CACHE, 'locales'), { recursive: true });
    try {
      execFileSync('localedef', ['-i', name, '-f', 'UTF-8', folder], { stdio: 'ignore' });
    } catch { /* what it made is used, if anything */ }
  }
  if (existsSync(join(folder, 'LC_CTYPE'))) environment.LOCPATH = join(CACHE, 'locales');
  return environment;
}

// cog never sets its locale from the environment, so WPE speaks C whatever
// LANG says: a library preloaded into it (and its web process) sets it.
function setlocaleLibrary() {
  const library = join(CACHE, 'setlocale.so');
  if (!existsSync(library)) {
    mkdirSync(CACHE, { recursive: true });
    const source = `${library}.${process.pid}.c`;
    writeFileSync(source, '#include <locale.h>\n__attribute__((constructor)) static void set(void) { setlocale(LC_ALL, ""); }\n');
    execFileSync('cc', ['-shared', '-fPIC', '-O2', '-o', `${library}.${process.pid}`, source]);
    renameSync(`${library}.${process.pid}`, library);
    rmSync(source);
  }
  return library;
}

// Where an engine cannot make its window as narrow as a phone, the page is
// shown in a frame of the phone's size. The frame's page comes from a
// host in front of the page's own, which hands every other request on to
// it: the page in the frame is of the frame's origin, so that it has the
// focus on its first field, and its storage and service worker, as on a
// phone.
const frameHosts = new Map();
async function frameHost(site) {
  if (frameHosts.has(site)) return frameHosts.get(site);
  const target = new URL(site);
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://x');
    if (url.pathname === '/phone-frame') {
      const width = Number(url.searchParams.get('w')) || 360;
      const height = Number(url.searchParams.get('h')) || 740;
      const source = String(url.searchParams.get('src')).replace(/"/g, '&quot;');
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-store' });
      response.end(`<!DOCTYPE html><html><head><meta charset="utf-8"><title>phone</title>
<style>html,body{margin:0}iframe{border:0;display:block}</style></head>
<body><iframe id="phone" onload="window.loaded=(window.loaded||0)+1" width="${width}" height="${height}" src="${source}"></iframe></body></html>`);
      return;
    }
    const forward = httpRequest({ host: target.hostname, port: target.port, method: request.method, path: request.url,
      headers: { ...request.headers, host: target.host } }, (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
    forward.on('error', () => {
      response.writeHead(502);
      response.end();
    });
    request.pipe(forward);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.unref();
  const base = `http://127.0.0.1:${server.address().port}`;
  frameHosts.set(site, base);
  return base;
}

const CHROMIUM_ARGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--disable-features=Translate,OptimizationHints,MediaRouter'];

// Chromium, through the Playwright that the other checks use.
class ChromiumBrowser {
  static async launch(options) {
    const { chromium } = require('@playwright/test');
    const browser = await chromium.launch({ executablePath: process.env.DORVASK_CHROMIUM ?? '/usr/bin/chromium', args: CHROMIUM_ARGS });
    const context = await browser.newContext({
      locale: options.locale, colorScheme: options.colorScheme, viewport: options.viewport,
      hasTouch: options.viewport.width < 600,
    });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const page = await context.newPage();
    return new ChromiumBrowser(browser, page);
  }

  constructor(browser, page) {
    this.engine = 'chromium';
    this.browser = browser;
    this.page = page;
    this.problems = [];
    page.on('console', (m) => {
      if (m.type() === 'error' || m.type() === 'warning') this.problems.push(`console ${m.type()}: ${m.text()}`);
    });
    page.on('pageerror', (e) => this.problems.push(`page error: ${e.message}`));
  }

  get version() { return `Chromium ${this.browser.version()}`; }
  async goto(url) { await this.page.goto(url); }
  async reload() { await this.page.reload(); }
  async evaluate(f, argument) { return this.page.evaluate(f, argument); }
  async press(key) { await this.page.keyboard.press(key); }
  async type(text) { await this.page.keyboard.type(text); }
  async click(selector) { await this.page.locator(selector).click(); }
  async paste(text) {
    await this.page.evaluate((t) => navigator.clipboard.writeText(t), text);
    await this.press('Control+V');
  }
  async takeProblems() { return this.problems.splice(0); }
  async close() { await this.browser.close(); }
}

// Firefox ESR over WebDriver BiDi.
class FirefoxBrowser {
  static async launch(options) {
    const puppeteer = require('puppeteer-core');
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: process.env.DORVASK_FIREFOX ?? '/usr/bin/firefox-esr', headless: true,
      defaultViewport: null, protocolTimeout: 60_000, env: localeEnvironment(options.locale),
      extraPrefsFirefox: {
        'intl.accept_languages': options.locale,
        'intl.regional_prefs.use_os_locales': true,
        // 0 dark, 1 light: what prefers-color-scheme matches in the page.
        'layout.css.prefers-color-scheme.content-override': options.colorScheme === 'dark' ? 0 : 1,
        // A paste from the page's clipboard, as a person's Ctrl+V does it.
        'dom.events.asyncClipboard.readText': true,
        'dom.events.testing.asyncClipboard': true,
        // Scrollbars over the page, as a phone's (and GTK's own) are, not
        // beside it, taking its width.
        'ui.useOverlayScrollbars': 1,
      },
    });
    // Headless Firefox never gives its first tab the focus (no focus
    // events at all); a second one has it.
    const first = await browser.pages();
    const page = await browser.newPage();
    for (const p of first) await p.close();
    await page.bringToFront();
    await page.setViewport(options.viewport);
    return new FirefoxBrowser(browser, page);
  }

  constructor(browser, page) {
    this.engine = 'firefox';
    this.browser = browser;
    this.page = page;
    this.problems = [];
    page.on('console', (m) => {
      if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') this.problems.push(`console ${m.type()}: ${m.text()}`);
    });
    page.on('pageerror', (e) => this.problems.push(`page error: ${e.message ?? e}`));
  }

  get version() { return this.versionText; }
  async goto(url) {
    await this.page.goto(url, { waitUntil: 'load' });
    this.versionText ??= await this.browser.version();
  }
  async reload() { await this.page.reload({ waitUntil: 'load' }); }
  async evaluate(f, argument) { return this.page.evaluate(f, argument); }
  async press(combo) {
    const { modifiers, key } = parseKey(combo);
    for (const m of modifiers) await this.page.keyboard.down(m);
    await this.page.keyboard.press(key);
    for (const m of [...modifiers].reverse()) await this.page.keyboard.up(m);
  }
  async type(text) { await this.page.keyboard.type(text); }
  async click(selector) {
    // Brought into view first, within a list that scrolls too, as a person
    // scrolls to it: the pointer goes to the middle of what it clicks.
    await this.page.evaluate((s) => document.querySelector(s).scrollIntoView({ block: 'nearest', inline: 'nearest' }), selector);
    await this.page.click(selector);
  }
  async paste(text) {
    await this.page.evaluate((t) => navigator.clipboard.writeText(t), text);
    await this.press('Control+V');
  }
  async takeProblems() { return this.problems.splice(0); }
  async close() { await this.browser.close(); }
}

// WebKitGTK and WPE, through their WebDriver.
class WebKitBrowser {
  static async launch(engine, options) {
    const environment = localeEnvironment(options.locale);
    let display = null;
    if (engine === 'webkit') {
      display = await startDisplay();
      environment.DISPLAY = display.display;
      // The dark scheme of GTK, which the page's prefers-color-scheme follows.
      if (options.colorScheme === 'dark') environment.GTK_THEME = 'Adwaita:dark';
    } else {
      delete environment.DISPLAY;
      environment.LD_PRELOAD = [setlocaleLibrary(), environment.LD_PRELOAD].filter(Boolean).join(':');
    }
    const port = await freePort();
    const program = engine === 'webkit' ? 'WebKitWebDriver' : 'WPEWebDriver';
    const driver = spawn(program, [`--port=${port}`], { env: environment, stdio: ['ignore', 'pipe', 'pipe'], detached: true });
    let said = '';
    const keep = (d) => { said = (said + d).slice(-20_000); };
    driver.stdout.on('data', keep);
    driver.stderr.on('data', keep);
    const client = new WebDriverClient(`http://127.0.0.1:${port}`);
    const stop = async () => {
      await end(driver, true);
      if (display) await end(display.process);
    };
    try {
      for (let i = 0; ; i++) {
        try {
          await client.status();
          break;
        } catch {
          if (driver.exitCode !== null || i > 400) throw new Error(`${program} did not start: ${said}`);
          await sleep(25);
        }
      }
      const args = ['--automation'];
      const capabilities = engine === 'webkit'
        ? { 'webkitgtk:browserOptions': { binary: miniBrowser(), args: options.colorScheme === 'dark' ? [...args, '--dark-mode'] : args } }
        : { browserName: 'cog', 'wpe:browserOptions': { binary: 'cog', args: [...args, '--platform=headless'] } };
      await client.newSession(capabilities);
      await client.setTimeouts({ pageLoad: 30_000, script: 30_000 });
    } catch (error) {
      await stop();
      throw error;
    }
    const browser = new WebKitBrowser(engine, client, stop);
    await browser.setViewport(options.viewport);
    return browser;
  }

  constructor(engine, client, stop) {
    this.engine = engine;
    this.client = client;
    this.stop = stop;
    this.frame = null;
    this.url = null;
    this.problems = [];
    this.narrowest = engine === 'webkit' ? 447 : Infinity;  // WPE's window keeps its size
  }

  get version() { return `${this.engine === 'webkit' ? 'WebKitGTK' : 'WPE WebKit'} ${this.client.capabilities.browserVersion}`; }

  async enter() {
    if (this.frame) {
      for (let i = 0; !(await this.client.execute('return !!window.loaded')); i++) {
        if (i > 400) throw new Error('the phone\'s frame did not load');
        await sleep(25);
      }
      await this.client.switchToFrame({ [ELEMENT]: await this.client.findElement('#phone') });
    }
    await this.client.execute(RECORDER);
  }

  async goto(url) {
    await this.collect();
    this.url = url;
    if (this.frame) {
      const page = new URL(url);
      const base = await frameHost(page.origin);
      const inFrame = `${base}${page.pathname}${page.search}`;
      await this.client.navigate(`${base}/phone-frame?w=${this.frame.width}&h=${this.frame.height}&src=${encodeURIComponent(inFrame)}`);
    } else {
      await this.client.navigate(url);
    }
    await this.enter();
  }

  async reload() {
    await this.collect();
    if (this.frame) await this.client.switchToFrame(null);
    await this.client.refresh();
    await this.enter();
  }

  async evaluate(f, argument) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${f.toString()})(arguments[0]))
        .then((v) => done({ ok: true, v: v === undefined ? null : v }), (e) => done({ ok: false, e: String(e) }));`;
    const result = await this.client.executeAsync(script, [argument === undefined ? null : argument]);
    if (!result.ok) throw new Error(`in the page: ${result.e}`);
    return result.v;
  }

  async keys(actions) {
    await this.client.performActions([{ type: 'key', id: 'keyboard', actions }]);
  }

  async press(combo) {
    const { modifiers, key } = parseKey(combo);
    const code = key.length === 1 ? key : WD_KEYS[key];
    if (!code) throw new Error(`a key the driver does not know: ${key}`);
    await this.keys([...modifiers.map((m) => ({ type: 'keyDown', value: WD_KEYS[m] })), { type: 'keyDown', value: code },
      { type: 'keyUp', value: code }, ...[...modifiers].reverse().map((m) => ({ type: 'keyUp', value: WD_KEYS[m] }))]);
  }

  async type(text) {
    await this.keys([...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }]));
  }

  async click(selector) {
    // A pointer goes only where the window shows: an element out of view
    // (of the window, or of a list that scrolls) is scrolled into it
    // first, as a person scrolls to it, and only then, no further than
    // needed (a page that scrolls closes a list that stands open on it).
    await this.client.execute(`const e = document.querySelector(arguments[0]);
      const r = e.getBoundingClientRect();
      const there = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      if (there !== e && !e.contains(there)) e.scrollIntoView({ block: 'nearest', inline: 'nearest' });`, [selector]);
    // And it is clicked once it stands still where the pointer reaches it
    // (a busy engine may lay out a list that has just opened a moment late).
    await waitFor(this, reachable, selector, (v) => v);
    const element = await this.client.findElement(selector);
    await this.client.performActions([{
      type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', duration: 0, origin: { [ELEMENT]: element }, x: 0, y: 0 },
        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
    }]);
  }

  // A real paste: the text is copied by the engine's own Ctrl+C out of a
  // field of the page's, and pasted by its Ctrl+V where the focus was.
  async paste(text) {
    const copied = await this.evaluate((t) => {
      const back = document.activeElement;
      const keep = { start: back?.selectionStart, end: back?.selectionEnd, direction: back?.selectionDirection };
      const field = document.createElement('textarea');
      field.id = 'copy-from';
      field.style.cssText = 'position:fixed;left:0;top:0;width:2px;height:2px;opacity:0';
      field.value = t;
      (document.querySelector('dialog[open]') ?? document.body).append(field);
      field.focus();
      field.select();
      window.pasteBack = { back, keep };
      return document.activeElement === field;
    }, text);
    if (!copied) throw new Error('the text to paste could not be copied');
    await this.press('Control+C');
    await this.evaluate(() => {
      document.getElementById('copy-from').remove();
      const { back, keep } = window.pasteBack;
      back?.focus();
      if (keep.start !== undefined && keep.start !== null) back.setSelectionRange(keep.start, keep.end, keep.direction);
    });
    await this.press('Control+V');
  }

  async setViewport({ width, height }) {
    if (width >= this.narrowest && this.client.capabilities.setWindowRect) {
      const [w, h] = await this.client.execute('return [outerWidth - innerWidth, outerHeight - innerHeight]');
      await this.client.setWindowRect({ width: width + w, height: height + h });
      const [gotWidth, gotHeight] = await this.client.execute('return [innerWidth, innerHeight]');
      if (gotWidth === width && gotHeight === height) {
        if (this.frame && this.url) {
          this.frame = null;
          await this.client.switchToFrame(null);
          await this.goto(this.url);
        }
        this.frame = null;
        return;
      }
    }
    const wasFramed = this.frame !== null;
    this.frame = { width, height };
    if (this.url) {
      if (wasFramed) await this.client.switchToFrame(null);
      await this.goto(this.url);
    }
  }

  async collect() {
    try {
      this.problems.push(...await this.client.execute('return (window.__pageProblems || []).splice(0)'));
    } catch { /* the page has gone */ }
  }

  async takeProblems() {
    await this.collect();
    return this.problems.splice(0);
  }

  async close() {
    try {
      if (this.client.sessionId) await this.client.deleteSession();
    } catch { /* gone already */ }
    await this.stop();
  }
}

// In the page: whether what `selector` names stands still, shown, with
// its middle on top of everything there, as a pointer would reach it.
function reachable(selector) {
  const e = document.querySelector(selector);
  const box = () => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height].join(' '); };
  const before = box();
  return new Promise((done) => setTimeout(() => {
    const r = e.getBoundingClientRect();
    const there = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    done(box() === before && r.width > 0 && r.height > 0 && (there === e || e.contains(there)));
  }, 30));
}

// A browser of `engine` showing nothing yet, in `locale`, with its
// `colorScheme`, and a window (or a frame) of `viewport`'s size.
export async function launch(engine, { locale = 'ru-RU', colorScheme = 'light', viewport = { width: 1024, height: 768 } } = {}) {
  const options = { locale, colorScheme, viewport };
  if (engine === 'chromium') return ChromiumBrowser.launch(options);
  if (engine === 'firefox') return FirefoxBrowser.launch(options);
  if (engine === 'webkit' || engine === 'wpe') return WebKitBrowser.launch(engine, options);
  throw new Error(`an engine the driver does not know: ${engine}`);
}

// Waits until `f`, run in the page, gives what `wanted` accepts; gives
// the last answer either way, so that a check says what it saw.
export async function waitFor(browser, f, argument, wanted, timeout = 5000) {
  const until = Date.now() + timeout;
  for (;;) {
    const got = await browser.evaluate(f, argument);
    if (wanted(got) || Date.now() > until) return got;
    await sleep(20);
  }
}
