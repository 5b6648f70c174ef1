// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A browser that Playwright cannot drive, driven over the W3C WebDriver
// protocol (plain HTTP): WPE WebKit's cog through WPEWebDriver, headless,
// an older WebKit (2.38 in Debian 12, about the one of iOS 16). The driver
// and the browser it starts run in a process group of their own, ended
// together.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import net from 'node:net';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
// The keys as WebDriver names them.
const KEYS = { Alt: '\uE00A', ArrowDown: '\uE015', ArrowUp: '\uE013', Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004' };

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

class Session {
  constructor(base, driver, log) {
    this.base = base;
    this.driver = driver;
    this.log = log;
  }

  async command(method, path, body) {
    const response = await fetch(`${this.base}${path}`, {
      method,
      headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(30_000),
    });
    const { value } = JSON.parse(await response.text());
    if (!response.ok) throw new Error(`${method} ${path}: ${value?.error}: ${value?.message}`);
    return value;
  }

  to(path) {
    return `/session/${this.id}${path}`;
  }

  navigate(url) {
    return this.command('POST', this.to('/url'), { url });
  }

  // Runs fn(...args) in the page and gives back what it returns.
  execute(fn, ...args) {
    return this.command('POST', this.to('/execute/sync'), { script: `return (${fn})(...arguments);`, args });
  }

  async element(selector) {
    const found = await this.command('POST', this.to('/element'), { using: 'css selector', value: selector });
    return found[ELEMENT];
  }

  // A click of the mouse at the middle of the element, as a reader's.
  async click(selector) {
    const element = await this.element(selector);
    await this.command('POST', this.to('/actions'), {
      actions: [{
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', duration: 0, origin: { [ELEMENT]: element }, x: 0, y: 0 },
          { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
      }],
    });
  }

  // A key with its modifiers held ('Alt+ArrowDown'), into what has the focus.
  async press(combination) {
    const keys = combination.split('+').map((k) => KEYS[k] ?? k);
    const key = keys.pop();
    const actions = [...keys.map((k) => ({ type: 'keyDown', value: k })), { type: 'keyDown', value: key },
      { type: 'keyUp', value: key }, ...keys.reverse().map((k) => ({ type: 'keyUp', value: k }))];
    await this.command('POST', this.to('/actions'), { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  async close() {
    try {
      if (this.id) await this.command('DELETE', `/session/${this.id}`);
    } finally {
      if (this.driver.exitCode === null && this.driver.signalCode === null) {
        const ended = once(this.driver, 'exit');
        process.kill(-this.driver.pid, 'SIGTERM');
        const late = setTimeout(() => process.kill(-this.driver.pid, 'SIGKILL'), 5000);
        await ended;
        clearTimeout(late);
      }
    }
  }
}

// Starts the driver, and in it a session of the browser with these
// capabilities.
export async function startSession(driver, capabilities) {
  const port = await freePort();
  const child = spawn(driver, [`--port=${port}`], { stdio: ['ignore', 'pipe', 'pipe'], detached: true });
  let log = '';
  for (const stream of [child.stdout, child.stderr]) stream.on('data', (d) => { log = (log + d).slice(-20_000); });
  const session = new Session(`http://127.0.0.1:${port}`, child, () => log);
  try {
    for (let tries = 0; ; tries++) {
      try {
        await session.command('GET', '/status');
        break;
      } catch (error) {
        if (child.exitCode !== null || tries > 200) throw new Error(`${driver} did not start: ${error.message}\n${log}`);
        await new Promise((resolve) => { setTimeout(resolve, 50); });
      }
    }
    const started = await session.command('POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    session.id = started.sessionId;
    session.capabilities = started.capabilities;
    await session.command('POST', session.to('/timeouts'), { pageLoad: 30_000, script: 30_000 });
    return session;
  } catch (error) {
    await session.close();
    throw error;
  }
}
